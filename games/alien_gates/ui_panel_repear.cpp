/*
 * Slides a repair panel in and out and switches its contents between a button and a progress bar.
 * One timer from 0 to 1 holds the slide's position and show gives its direction; Update moves the
 * timer and Place turns it into coordinates. Show and StartRepear run Awake themselves, so the
 * parts they need are looked up by then.
 */
#include "ui_panel_repear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/vector_motion.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

// Guarded by _found because Show and StartRepear call it too; a second run would take a moved
// position as startPos and deactivate the panel again.
void UIPanelRepear::Awake() {
    if (engine::Expected(_found))
        return;
    _found = true;
    engine::SceneObject& o = GetSceneObject();
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        startPos = glm::vec3(rt->anchoredPosition, 0.f);
    if (engine::SceneObject* b = o.Find("btn"))
        repearBtn = engine::Handle<engine::ui::Button>(b->GetComponent<engine::ui::Button>());
    if (engine::SceneObject* c = o.Find("caption_txt"))
        captionTxt = engine::Handle<engine::ui::Text>(c->GetComponent<engine::ui::Text>());
    if (engine::SceneObject* p = o.Find("progress"))
        progressImg = p->GetHandle();
    if (engine::SceneObject* f = o.Find("progress/fill"))
        progressImgFill = engine::Handle<engine::ui::Image>(f->GetComponent<engine::ui::Image>());
    o.SetActive(false);
}

void UIPanelRepear::Show() {
    if (engine::Expected(show))
        return;
    // Has to precede SetActive(true), as the first run of Awake ends by deactivating the object.
    Awake();
    if (engine::ui::Text* t = captionTxt.Get())
        t->text = "НУЖЕН РЕМОНТ";
    GetSceneObject().SetActive(true);
    if (engine::ui::Button* b = repearBtn.Get())
        b->GetSceneObject().SetActive(true);
    if (engine::SceneObject* p = progressImg.Get())
        p->SetActive(false);
    show = true;
    timer = 0.f;
    Place();
}

void UIPanelRepear::StartRepear() {
    Awake();
    if (engine::ui::Text* t = captionTxt.Get())
        t->text = "ИДЕТ РЕМОНТ";
    if (engine::ui::Button* b = repearBtn.Get())
        b->GetSceneObject().SetActive(false);
    if (engine::SceneObject* p = progressImg.Get())
        p->SetActive(true);
}

// Rounds down to whole steps: 0.52 * 22 = 11.44 gives 11 / 22, so the bar stands at 0.5 until the
// next step is reached.
void UIPanelRepear::SetRepearTimer(float value) {
    if (engine::ui::Image* f = progressImgFill.Get())
        f->fillAmount = std::floor(value * kProgressSteps) / kProgressSteps;
}

void UIPanelRepear::Hide() {
    if (engine::Expected(!show))
        return;
    show = false;
    timer = 1.f;
}

void UIPanelRepear::Place() {
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->anchoredPosition =
            glm::vec2(engine::SlerpPosition(startPos, startPos + glm::vec3(0.f, kSlide, 0.f), timer));
}

void UIPanelRepear::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (show && timer < 1.f) {
        timer = std::min(timer + 2.f * dt, 1.f);
        Place();
    } else if (!show && timer > 0.f) {
        // Clamping to exactly 0 makes the equality test below reliable. At 2 units per second a
        // full slide takes half a second.
        timer = std::max(timer - 2.f * dt, 0.f);
        Place();
        if (timer == 0.f)
            GetSceneObject().SetActive(false);
    }
}
