/*
 * Takes one message through its life by a single timer: slide in until 0.5 s, stay until 3 s, fade
 * until 3.5 s, then deactivate. Start prepares the first showing and ShowAgain each later one. UI
 * finds the inactive panel and uses it for the next message.
 */
#include "games/alien_gates/ui_panel_info.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/sound_keys.h"

namespace quasoid {

void UIPanelInfo::Awake() {
    engine::SceneObject& o = GetSceneObject();
    if (engine::SceneObject* c = o.Find("text_caption"))
        txtCaption = engine::Handle<engine::ui::Text>(c->GetComponent<engine::ui::Text>());
    if (engine::SceneObject* m = o.Find("text_msg"))
        txtMessage = engine::Handle<engine::ui::Text>(m->GetComponent<engine::ui::Text>());
}

// Records the resting position before the first slide. ShowAgain needs it later to put the panel
// back.
void UIPanelInfo::Start() {
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        panelPos = glm::vec3(rt->anchoredPosition, 0.f);
    Game::PlaySound(kShowInfoPanelSound);
}

void UIPanelInfo::SetCaption(const std::string& str) {
    if (engine::ui::Text* t = txtCaption.Get())
        t->text = str;
}

void UIPanelInfo::SetMessage(const std::string& head, const std::string& tail) {
    if (engine::ui::Text* t = txtMessage.Get())
        t->text.assign(head).append(tail); // in place: a panel shown again keeps its text's storage
}

// Undoes what the last run left behind: the elapsed timer, the used sound flag, the shift by
// kSlide and the faded alpha. Activation is left to the caller.
void UIPanelInfo::ShowAgain() {
    timer = 0.f;
    hideSound = false;
    if (auto* rt = GetComponent<engine::ui::RectTransform>())
        rt->anchoredPosition = glm::vec2(panelPos);
    if (auto* g = GetComponent<engine::ui::CanvasGroup>())
        g->alpha = 1.f;
    Game::PlaySound(kShowInfoPanelSound);
}

void UIPanelInfo::Update() {
    timer += GetWorld().GetTime().DeltaTime();
    auto* rt = GetComponent<engine::ui::RectTransform>();
    const glm::vec3 shown = panelPos + glm::vec3(kSlide, 0.f, 0.f);
    if (timer <= 0.5f) {
        // At 0.25 s the factor is 0.5, so the panel is 260 units in.
        if (rt)
            rt->anchoredPosition = glm::vec2(panelPos + (shown - panelPos) * (2.f * timer));
    } else if (timer < 3.f) {
        // The last sliding frame usually falls short of 0.5 s, so the end position is set exactly
        // here.
        if (rt)
            rt->anchoredPosition = glm::vec2(shown);
    } else if (timer < 3.5f) {
        // The fade spans many frames; the flag limits the sound to one per showing.
        if (!hideSound) {
            hideSound = true;
            Game::PlaySound(kHideInfoPanelSound);
        }
        if (auto* g = GetComponent<engine::ui::CanvasGroup>())
            g->alpha = (3.5f - timer) * 2.f;
    } else {
        GetSceneObject().SetActive(false);
    }
}

} // namespace quasoid
