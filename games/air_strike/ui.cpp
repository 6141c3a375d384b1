/*
 * Drives the air-strike HUD: the rocket and score texts, and the health bars placed over targets.
 * Start sets the title, the rocket colour and a zero score, then stocks put-away bars under one
 * parent. CreateHealthBar later takes a bar from that same parent and makes a new one only when
 * none is put away. Each text is reached through a handle that is tested first, so a label that is
 * not set is skipped.
 */
#include "games/air_strike/ui.h"

#include "base/base_behaviour.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/health_bar.h"
#include "games/air_strike/notification.h"

namespace Exterminator {

void UI::Awake() {
    ClaimInstance();
}

void UI::Start() {
    if (engine::ui::Text* title = scoreTitle.Get())
        title->text = Base::Localization::Get("points");
    // Shared by the whole class and white until this line runs, so a count drawn earlier would
    // come out white.
    rocketCountColor = engine::Color{189.f / 255.f, 4.f / 255.f, 20.f / 255.f, 1.f};
    UpdateScoreCounter(0);
    // Bars for as many enemies as are ever damaged at once, made now rather than at the first hit.
    if (healthBarTemplate)
        Base::BaseBehaviour::KeepCopies(healthBarTemplate, healthBars.Get() ? *healthBars.Get() : GetSceneObject(),
                                        kHealthBarCopies, engine::Placement::KeepLocal);
}

void UI::ShowNotification(const std::string& text, int time, std::function<void()> onEnd) {
    Notification::Show(text, time, std::move(onEnd));
}

void UI::UpdateRocketCounter(int count) {
    engine::ui::Text* t = rocketCountText.Get();
    if (engine::Expected(!t))
        return;
    if (count <= 0) {
        t->text = Base::Localization::Get("reload");
        t->fontSize = RELOAD_FONT;
        t->color = engine::Color::White();
    } else {
        t->text = std::to_string(count);
        t->fontSize = ROCKET_COUNT_FONT;
        t->color = rocketCountColor;
    }
}

void UI::UpdateScoreCounter(int score) {
    if (engine::ui::Text* t = scoreCountText.Get())
        t->text = std::to_string(score);
}

HealthBar* UI::CreateHealthBar(engine::SceneObject& owner, float initProgress) {
    if (!healthBarTemplate)
        return nullptr;
    // This must be the same choice of parent as in Start, or the search below would miss the
    // copies kept there.
    engine::SceneObject& parent = healthBars.Get() ? *healthBars.Get() : GetSceneObject();
    // A bar put aside (emptied, or its enemy gone) is shown again; the HUD makes a few when it starts.
    engine::SceneObject* kept = Base::BaseBehaviour::FindPutAway(healthBarTemplate, parent);
    engine::SceneObject& bar =
        kept ? *kept : engine::Instantiate(healthBarTemplate, &parent, engine::Placement::KeepLocal);
    if (engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(owner.GetTransform().Position());
        // The depth is dropped, so the bar lies at z 0 whatever the owner's distance from the
        // camera.
        bar.GetTransform().SetPosition({screen.x, screen.y, 0.f});
    }
    bar.GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    HealthBar* hb = bar.GetComponent<HealthBar>();
    if (hb) {
        // Set before the bar is shown and Begin runs, so a reused bar does not start with its
        // former owner.
        hb->owner = owner.GetHandle();
        hb->initProgress = initProgress;
    }
    if (kept) {
        bar.SetActive(true);
        if (hb) {
            hb->currentProgress = hb->targetProgress = 1.f; // full again, as a new bar
            hb->Begin();
        }
    }
    return hb;
}

} // namespace Exterminator
