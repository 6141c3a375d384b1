// ScrollRect: a scroll view. Its content (hanging from the top of the viewport) moves by dragging and by the
// mouse wheel, clamped to its extent, with a short glide after a flick. The normalised vertical position runs
// from 1 (top) to 0 (bottom).
#pragma once
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ILayoutDriver {
public:
    /// The scrolled content; its placement is driven by this component (anchored to the viewport's top).
    Handle<RectTransform> content;
    /// The visible window; this object's own rectangle when unset.
    Handle<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;
    /// Canvas units per wheel step.
    float scrollSensitivity = 60.f;
    bool inertia = true;
    /// Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    UIEvent<glm::vec2> onValueChanged;

    /// 1 shows the top of the content, 0 the bottom. 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition() const;
    /// Distance the content can move, per axis, as of the last layout.
    glm::vec2 ScrollableLength() const { return _scrollable; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void DriveLayout(RectTransform& driven, glm::vec2 parentSize) override;

protected:
    void Start() override;
    void Update() override;

private:
    RectTransform* Viewport() const;
    glm::vec2 LocalPointer(glm::vec2 screen) const;
    void SetOffset(glm::vec2 offset);

    // How far the content is moved from its rest position: x to the left, y up (towards the bottom rows).
    glm::vec2 _offset{0.f};
    glm::vec2 _scrollable{0.f};
    glm::vec2 _pendingNormalized{-1.f, -1.f};
    glm::vec2 _dragStartOffset{0.f};
    glm::vec2 _dragStartPointer{0.f};
    glm::vec2 _velocity{0.f};
    glm::vec2 _lastOffset{0.f};
    bool _dragging = false;
};

} // namespace engine::ui
