/*
 * Pointer drags, wheel steps and a decaying glide velocity all feed one offset, which the layout
 * pass turns into the content's placement. Handlers and Update change it through SetOffset,
 * clamped to the extent measured in the last pass. DriveLayout then measures the extent anew,
 * applies any waiting normalised position, moves the content and tells listeners. Nothing moves on
 * screen until that pass runs.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::ui {

void ScrollRect::Start() {
    if (!GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
    if (RectTransform* c = content.Get())
        c->drivenBy = GetHandle();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::VerticalNormalizedPosition() const {
    // A request not yet applied is reported as the position, so reading straight after setting
    // gives the new value. Negative means none is waiting.
    if (_pendingNormalized.y >= 0.f)
        return _pendingNormalized.y;
    // Inverted because offset 0 is the top: an offset of 100 out of 400 gives 0.75.
    return _scrollable.y > 0.f ? 1.f - std::clamp(_offset.y / _scrollable.y, 0.f, 1.f) : 1.f;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    // Held until DriveLayout, since the extent may change with the content's next layout. The
    // clamp keeps a request apart from the -1 marker.
    _pendingNormalized.y = std::clamp(v, 0.f, 1.f);
    _velocity.y = 0.f;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    if (_pendingNormalized.x >= 0.f)
        return _pendingNormalized.x;
    return _scrollable.x > 0.f ? std::clamp(_offset.x / _scrollable.x, 0.f, 1.f) : 0.f;
}

void ScrollRect::DriveLayout(RectTransform& c, glm::vec2 parentSize) {
    RectTransform* vp = Viewport();
    const glm::vec2 view = vp && vp->HasLayout() ? vp->Size() : parentSize;
    // Same size formula as RectTransform::ApplyLayout, needed here because the content is placed
    // only after this call.
    const glm::vec2 size = (c.anchorMax - c.anchorMin) * parentSize + c.sizeDelta;
    _scrollable = glm::max(size - view, glm::vec2(0.f));
    if (_pendingNormalized.y >= 0.f) {
        // With 400 to scroll, a request of 0.25 becomes an offset of 300.
        _offset.y = (1.f - _pendingNormalized.y) * _scrollable.y;
        _pendingNormalized.y = -1.f;
    }
    if (_pendingNormalized.x >= 0.f) {
        _offset.x = _pendingNormalized.x * _scrollable.x;
        _pendingNormalized.x = -1.f;
    }
    // The extent may have shrunk since the offset was set: 300 becomes 200 when only 200 remain.
    _offset = glm::clamp(_offset, glm::vec2(0.f), _scrollable);
    // Content hangs from the viewport's top-left corner; the offset slides it up and to the left.
    c.anchorMin.y = c.anchorMax.y = 1.f;
    c.pivot.y = 1.f;
    c.anchoredPosition.y = _offset.y;
    if (horizontal) {
        c.anchorMin.x = c.anchorMax.x = 0.f;
        c.pivot.x = 0.f;
        c.anchoredPosition.x = -_offset.x;
    }
    // Compares with the offset last announced, so a pass that moves nothing stays silent. Requests
    // were cleared above, so the getters report the applied offset.
    if (_offset != _lastOffset) {
        _lastOffset = _offset;
        onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
    }
}

// Measured in the viewport, which stays put while the content slides, and in local units, so
// canvas scale does not alter drag distance.
glm::vec2 ScrollRect::LocalPointer(glm::vec2 screen) const {
    RectTransform* vp = Viewport();
    return vp ? vp->ScreenToLocal(screen) : screen;
}

void ScrollRect::SetOffset(glm::vec2 offset) {
    if (!vertical)
        offset.y = _offset.y;
    if (!horizontal)
        offset.x = _offset.x;
    _offset = glm::clamp(offset, glm::vec2(0.f), _scrollable);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    _dragging = true;
    _velocity = glm::vec2(0.f);
    // OnDrag works from this fixed start instead of adding up steps, so movement lost to clamping
    // at an end does not shift the content against the pointer.
    _dragStartOffset = _offset;
    _dragStartPointer = LocalPointer(e.position);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (engine::Expected(!_dragging))
        return;
    const glm::vec2 moved = LocalPointer(e.position) - _dragStartPointer;
    const glm::vec2 before = _offset;
    // Dragging up reveals lower rows; dragging left reveals the right part.
    SetOffset(_dragStartOffset + glm::vec2(-moved.x, moved.y));
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    // Averages the old velocity with the newest: from rest, 8 units in 0.016 s is 500 a second,
    // stored as 250. The clamped offset is used, so pushing against an end lets the speed fade.
    if (dt > 0.f)
        _velocity = glm::mix(_velocity, (_offset - before) / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    _velocity = glm::vec2(0.f);
    // A wheel step of -1 at sensitivity 60 adds 60 to the offset, towards the bottom rows.
    SetOffset(_offset + glm::vec2(e.scrollDelta.x, -e.scrollDelta.y) * scrollSensitivity);
}

void ScrollRect::Update() {
    if (RectTransform* c = content.Get())
        c->drivenBy = GetHandle(); // content may be assigned after Start
    if (engine::Expected(_dragging || !inertia))
        return;
    if (glm::length(_velocity) < 1.f) {
        _velocity = glm::vec2(0.f);
        return;
    }
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    SetOffset(_offset + _velocity * dt);
    // Raising the rate to dt makes the decay independent of frame rate: two half-second steps slow
    // the glide as much as one full second.
    _velocity *= std::pow(decelerationRate, dt);
    if (_offset.y <= 0.f || _offset.y >= _scrollable.y)
        _velocity.y = 0.f;
    if (_offset.x <= 0.f || _offset.x >= _scrollable.x)
        _velocity.x = 0.f;
}

} // namespace engine::ui
