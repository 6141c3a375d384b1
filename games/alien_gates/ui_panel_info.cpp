#include "games/alien_gates/ui_panel_info.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/alien_gates/game.h"

namespace quasoid {

void UIPanelInfo::Awake() {
    engine::SceneObject& o = GetSceneObject();
    if (engine::SceneObject* c = o.Find("text_caption"))
        txtCaption = engine::Handle<engine::ui::Text>(c->GetComponent<engine::ui::Text>());
    if (engine::SceneObject* m = o.Find("text_msg"))
        txtMessage = engine::Handle<engine::ui::Text>(m->GetComponent<engine::ui::Text>());
}

void UIPanelInfo::Start() {
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        panelPos = glm::vec3(rt->anchoredPosition, 0.f);
    Game::PlaySound("Quasoid_UIShowInfoPanel");
}

void UIPanelInfo::SetCaption(const std::string& str) {
    if (engine::ui::Text* t = txtCaption.Get())
        t->text = str;
}

void UIPanelInfo::SetMessage(const std::string& str) {
    if (engine::ui::Text* t = txtMessage.Get())
        t->text = str;
}

void UIPanelInfo::Update() {
    timer += GetWorld().GetTime().DeltaTime();
    auto* rt = GetComponent<engine::ui::RectTransform>();
    const glm::vec3 shown = panelPos + glm::vec3(kSlide, 0.f, 0.f);
    if (timer <= 0.5f) {
        if (rt)
            rt->anchoredPosition = glm::vec2(panelPos + (shown - panelPos) * (2.f * timer));
    } else if (timer < 3.f) {
        if (rt)
            rt->anchoredPosition = glm::vec2(shown);
    } else if (timer < 3.5f) {
        if (!hideSound) {
            hideSound = true;
            Game::PlaySound("Quasoid_UIHideInfoPanel");
        }
        if (auto* g = GetComponent<engine::ui::CanvasGroup>())
            g->alpha = (3.5f - timer) * 2.f;
    } else {
        engine::Destroy(GetSceneObject());
    }
}

} // namespace quasoid
