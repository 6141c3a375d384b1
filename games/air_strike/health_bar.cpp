#include "games/air_strike/health_bar.h"

#include <algorithm>
#include <vector>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/air_strike/fill_bar.h"

namespace Exterminator {

void HealthBar::SetProgress(float progress) {
    targetProgress = std::max(0.f, progress);
}

void HealthBar::Awake() {
    progressBar = FindFillImage(GetSceneObject());
}

void HealthBar::Start() {
    Begin();
}

void HealthBar::Begin() {
    // A hit may have lowered the target before this first frame; the bar never rises.
    SetProgress(std::min(initProgress, targetProgress));
    if (engine::ui::Image* bar = progressBar.Get())
        bar->fillAmount = currentProgress;
    Follow();
}

void HealthBar::Update() {
    if (currentProgress <= 0.f || !owner) {
        GetSceneObject().SetActive(false); // put aside for the next damaged enemy
        return;
    }
    if (currentProgress > targetProgress) {
        // Drains to the target, never past it, and never fills back up.
        currentProgress = std::max(targetProgress, currentProgress - GetWorld().GetTime().DeltaTime());
        if (engine::ui::Image* bar = progressBar.Get())
            bar->fillAmount = currentProgress;
    }
    Follow();
}

void HealthBar::Follow() {
    engine::SceneObject* o = owner.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (engine::Expected(!o || !camera))
        return;
    const glm::vec3 screen = camera->WorldToScreenPoint(o->GetTransform().Position());
    Node().SetPosition({screen.x, screen.y, 0.f});
}

} // namespace Exterminator
