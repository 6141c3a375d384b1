/*
 * Turns press, drag and release events into one stored drag vector and decides at the release
 * whether it was a swipe. A press fixes the start point, each drag event recomputes delta from it,
 * and the release compares that delta with the pixel threshold before running the swipe callback.
 * Direction and curve are read from the same static delta, so they can be asked for inside the
 * callback or later, until another drag or a reset overwrites it.
 */
#include "games/penalty/touch_glass.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/guard.h"
#include "engine/render/render_service.h"
#include "engine/scene/world.h"

namespace Penalty {

void TouchGlass::ResetClassState() {
    isEnabled = false;
    startPosition = endPosition = delta = glm::vec2(0.f);
    startTime = stopTime = 0.0;
    touchDuration = distance = 0.f;
    onTouchStart = nullptr;
    onSwipe = nullptr;
}

glm::vec2 TouchGlass::ResponsivenessFor(glm::ivec2 screen) {
    // Integer division drops the remainder before scaling: at sensitivity 1, 1080 x 1920 gives 10
    // and 19 pixels, and a side under 100 pixels gives 0.
    return {static_cast<float>(screen.x / 100) * swipeSensitivity,
            static_cast<float>(screen.y / 100) * swipeSensitivity};
}

void TouchGlass::Start() {
    responsiveness = ResponsivenessFor(engine::RenderService::Of(GetWorld()).ScreenSize());
}

void TouchGlass::OnDestroy() {
    // The callbacks belong to this scene's game.
    onTouchStart = nullptr;
    onSwipe = nullptr;
    isEnabled = false;
}

double TouchGlass::Now() const {
    return GetWorld().GetTime().UnscaledTime();
}

void TouchGlass::Run(const std::function<void()>& action) {
    if (engine::Expected(!action))
        return;
    const auto copy = action;
    copy();
}

void TouchGlass::OnPointerDown(engine::ui::PointerEventData& data) {
    if (engine::Expected(!isEnabled))
        return;
    startPosition = data.position;
    startTime = Now();
    Run(onTouchStart);
}

void TouchGlass::OnDrag(engine::ui::PointerEventData& data) {
    if (engine::Expected(!isEnabled))
        return;
    delta = startPosition - data.position;
    distance = glm::distance(startPosition, data.position);
}

void TouchGlass::OnPointerUp(engine::ui::PointerEventData& data) {
    if (engine::Expected(!isEnabled))
        return;
    endPosition = data.position;
    stopTime = Now();
    touchDuration = static_cast<float>(stopTime - startTime);
    // A release is dropped only when both axes fall short, so reaching the threshold exactly on
    // one axis is enough. The test reads delta from the last drag event, not endPosition.
    if (engine::Expected(std::abs(delta.x) < responsiveness.x && std::abs(delta.y) < responsiveness.y))
        return;
    Run(onSwipe);
}

TouchGlass::Swipe TouchGlass::GetSwipeDirection() {
    if (std::abs(delta.y) > std::abs(delta.x)) {
        if (delta.y > 0.f)
            return Swipe::Down;
        return delta.y < 0.f ? Swipe::Up : Swipe::None;
    }
    if (delta.x > 0.f)
        return Swipe::Left;
    return delta.x < 0.f ? Swipe::Right : Swipe::None;
}

glm::vec2 TouchGlass::Curve() {
    return {std::abs(delta.x) > 1.5f * responsiveness.x ? delta.x : 0.f,
            std::abs(delta.y) > 1.5f * responsiveness.y ? delta.y : 0.f};
}

} // namespace Penalty
