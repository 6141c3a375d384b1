/*
 * Turns pointer events on the touch surface into class-wide press data and calls the start and end
 * actions. Down stores the start, drag the offset from it, and up the end and the duration. While
 * isEnabled is false, events change nothing and call nothing, so a press released while the
 * surface is off gets no end action.
 */
#include "games/air_strike/touch_glass.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/guard.h"
#include "engine/scene/world.h"

namespace Exterminator {

void TouchGlass::ResetClassState() {
    isEnabled = false;
    startPosition = endPosition = delta = glm::vec2(0.f);
    startTime = stopTime = 0.0;
    touchDuration = distance = 0.f;
    onTouchStart = nullptr;
    onTouchEnd = nullptr;
}

void TouchGlass::OnDestroy() {
    // The callbacks belong to this scene's fighter and marker.
    onTouchStart = nullptr;
    onTouchEnd = nullptr;
}

double TouchGlass::Now() const {
    return GetWorld().GetTime().UnscaledTime();
}

void TouchGlass::OnPointerDown(engine::ui::PointerEventData& data) {
    if (engine::Expected(!isEnabled))
        return;
    startPosition = data.position;
    startTime = Now();
    if (onTouchStart) {
        const auto action = onTouchStart; // it may replace itself
        action();
    }
}

void TouchGlass::OnDrag(engine::ui::PointerEventData& data) {
    if (engine::Expected(!isEnabled))
        return;
    // A new press does not reset these, so a tap without a drag leaves the previous drag's values.
    delta = startPosition - data.position;
    distance = glm::distance(startPosition, data.position);
}

void TouchGlass::OnPointerUp(engine::ui::PointerEventData& data) {
    if (engine::Expected(!isEnabled))
        return;
    endPosition = data.position;
    stopTime = Now();
    touchDuration = static_cast<float>(stopTime - startTime);
    if (onTouchEnd) {
        const auto action = onTouchEnd; // the release handler clears it while it runs
        action();
    }
}

TouchGlass::Swipe TouchGlass::GetSwipeDirection() {
    // Strictly greater, so a tie such as (5, 5) is read along x and gives Left.
    if (std::abs(delta.y) > std::abs(delta.x)) {
        if (delta.y > 0.f)
            return Swipe::Down;
        return delta.y < 0.f ? Swipe::Up : Swipe::None;
    }
    if (delta.x > 0.f)
        return Swipe::Left;
    return delta.x < 0.f ? Swipe::Right : Swipe::None;
}

} // namespace Exterminator
