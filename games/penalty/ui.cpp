/*
 * Keeps a finger hint hovering over a world point. While the hint is active, each frame projects
 * the point to the screen and converts it to canvas units; showing and hiding only toggle the
 * object's active flag, which Update checks first.
 */
#include "games/penalty/ui.h"

#include <cmath>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Penalty {

void UI::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    HideFinger();
}

void UI::Update() {
    engine::SceneObject* f = finger.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (engine::Expected(!f || !f->ActiveSelf() || !camera))
        return;
    auto* rt = f->GetComponent<engine::ui::RectTransform>();
    if (engine::Unexpected(!rt, "the finger hint has no RectTransform"))
        return;
    const glm::vec3 screen = camera->WorldToScreenPoint(fingerTarget);
    const float bob = 18.f * std::sin(static_cast<float>(GetWorld().GetTime().TimeSinceStart()) * 5.f);
    // The projection is in screen pixels but anchoredPosition is in canvas units, hence the
    // division. The offset is added afterwards, so the finger floats 42 to 78 units above the
    // point whatever the scale.
    rt->anchoredPosition = glm::vec2(screen.x, screen.y) / GetScaleFactor() + glm::vec2(0.f, 60.f + bob);
}

float UI::GetScaleFactor() const {
    const auto* canvas = GetSceneObject().GetComponentInParent<engine::ui::Canvas>();
    // Without a parent canvas, one pixel counts as one unit.
    if (!canvas)
        return 1.f;
    return canvas->ScaleFor(engine::RenderService::Of(GetWorld()).ScreenSize());
}

void UI::ShowFinger() {
    if (engine::SceneObject* f = finger.Get())
        f->SetActive(true);
}

void UI::HideFinger() {
    if (engine::SceneObject* f = finger.Get())
        f->SetActive(false);
}

bool UI::IsFingerShown() const {
    const engine::SceneObject* f = finger.Get();
    return f && f->ActiveSelf();
}

} // namespace Penalty
