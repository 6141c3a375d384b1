/*
 * Maps a value to fill and handle anchors, and a pointer position back to a value. Changes go
 * through Set, which limits and stores the value, refreshes the anchors and only then notifies.
 * The anchors take effect in the next layout pass, while pointer input is read against the track's
 * rectangle from the last one.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

void Slider::Start() {
    // Brings the initial value into the configured range without telling listeners.
    Set(_value, false);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue)
        return 0.f;
    // Also works for a descending range: from 10 down to 0, a value of 2.5 gives -7.5 / -10 =
    // 0.75.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f));
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    // Compared after clamping and rounding: with wholeNumbers, a drag to 2.6 while 3 is held
    // notifies nobody.
    const bool changed = v != _value;
    _value = v;
    // Runs even for an unchanged value, since the range or direction may have changed. It precedes
    // the event so listeners find the anchors up to date.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1.f - t : 0.f;
        fill->anchorMax[axis] = reversed ? 1.f : t;
        fill->anchorMin[1 - axis] = 0.f;
        fill->anchorMax[1 - axis] = 1.f;
        // With no size difference or offset, the fill matches its anchor box exactly.
        fill->sizeDelta = glm::vec2(0.f);
        fill->anchoredPosition = glm::vec2(0.f);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.f - t : t;
        // Both anchors meet at one point, so the handle's length on this axis is its sizeDelta.
        // The other axis keeps its own layout.
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
        handle->anchoredPosition[axis] = 0.f;
    }
}

// Pointer positions must be measured in the rectangle that the fill's anchors divide, or the fill
// would not end under the pointer.
RectTransform* Slider::Track() const {
    // The fill's parent (the fill area) is the track; else the slider's own rectangle.
    if (RectTransform* fill = fillRect.Get(); fill && fill->GetSceneObject().Parent()) {
        if (auto* t = fill->GetSceneObject().Parent()->GetComponent<RectTransform>())
            return t;
    }
    return GetComponent<RectTransform>();
}

// The inverse of FromPointer, centred across the track. For 2.5 in 0 to 10, right to left, t
// becomes 0.75; on a track from -100 to 100 that is local x = 50.
glm::vec2 Slider::ScreenPointFor(float value) const {
    RectTransform* track = Track();
    if (!track)
        return glm::vec2(0.f);
    float t = maxValue == minValue ? 0.f : std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1.f - t;
    const Rect r = track->LocalRect();
    glm::vec2 local = r.Center();
    if (horizontal) {
        local.x = r.min.x + t * (r.max.x - r.min.x);
    } else {
        local.y = r.min.y + t * (r.max.y - r.min.y);
    }
    return glm::vec2(track->LocalToScreen() * glm::vec4(local, 0.f, 1.f));
}

void Slider::FromPointer(glm::vec2 screen) {
    RectTransform* track = Track();
    // Before a layout pass the rectangle is empty and the matrix is identity, so a screen point
    // could not be placed on the track.
    if (engine::Expected(!track || !track->HasLayout()))
        return;
    const glm::vec2 local = track->ScreenToLocal(screen);
    const Rect r = track->LocalRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float size = r.max[axis] - r.min[axis];
    if (engine::Expected(size <= 0.f))
        return;
    // Pointers beyond either end hold the limit, so a drag may leave the track.
    float t = std::clamp((local[axis] - r.min[axis]) / size, 0.f, 1.f);
    if (reversed)
        t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        FromPointer(e.position);
}

// Empty, but its presence makes the slider the first handler found for the drag, so an enclosing
// scroll view does not take it.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each move, so disabling the slider stops a drag already under way.
    if (IsInteractable())
        FromPointer(e.position);
}

} // namespace engine::ui
