// RectTransform: the UI layout of an object: anchors in its parent's rectangle, offsets, pivot and size. The
// layout pass turns it into a rectangle and a local-to-screen matrix, and writes the object's Transform local
// position (the pivot relative to the parent's pivot), so the Transform's world position of a UI element is its
// pivot in screen pixels. Moving the Transform (a tween, a script) moves the element: the layout adopts it.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_registry.h"

namespace engine::ui {

class RectTransform;

/// A component that sets another element's layout during the pass, just before that element is placed (a scroll
/// view positions its content this way, once the content's own size is known).
class ILayoutDriver {
public:
    virtual ~ILayoutDriver() = default;
    virtual void DriveLayout(RectTransform& driven, glm::vec2 parentSize) = 0;
};

/// A local rectangle: min and max corners relative to the pivot.
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return 0.5f * (min + max); }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public UiPiece {
public:
    RectTransform() : UiPiece(UiPieceKind::Rect) {}

    /// Normalised corners of the anchor box in the parent's rectangle (0,0 bottom left, 1,1 top right).
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    /// Pivot offset from the anchor reference point (the pivot's place in the anchor box).
    glm::vec2 anchoredPosition{0.f, 0.f};
    /// Size minus the anchor box's size (the plain size when both anchors are one point).
    glm::vec2 sizeDelta{100.f, 100.f};
    /// Normalised point of the own rectangle that the position names (and rotation and scale turn about).
    glm::vec2 pivot{0.5f, 0.5f};

    /// Offsets of the lower-left and upper-right corners from the anchor box's corners.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    /// Shorthands: a fixed-size box at one anchor point; a box stretched to the parent with edge insets.
    void SetAnchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint);
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    void SetSize(glm::vec2 size);

    /// Copies anchors, pivot, offsets and the Transform's local position, rotation and scale from another
    /// element (a window copied from a template keeps its designed layout under any UI root).
    void CopyLayoutFrom(const RectTransform& source);

    // Results of the last layout pass (the UI service runs one before input dispatch and before drawing).
    /// The own rectangle in local units, relative to the pivot.
    const Rect& LocalRect() const { return _rect; }
    glm::vec2 Size() const { return _rect.Size(); }
    const glm::mat4& LocalToScreen() const { return _toScreen; }
    /// Axis-aligned screen bounds of the rectangle (pixels, origin bottom left).
    ScreenRect ScreenBounds() const;
    glm::vec2 ScreenCenter() const;
    /// Screen point -> local units relative to the pivot.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    /// Screen pixels per local unit along x (the canvas scale times any element scale).
    float PixelScale() const;
    bool HasLayout() const { return _laidOut; }

    /// The component (an ILayoutDriver) that drives this element's placement, if any.
    Handle<Component> drivenBy;

    // Layout pass (UI service only).
    void ApplyLayout(const Rect& parentRect, const glm::mat4& parentToScreen);

protected:
    void Awake() override;

private:
    Rect _rect;
    glm::mat4 _toScreen{1.f};
    glm::vec2 _written{0.f};
    bool _laidOut = false;
};

} // namespace engine::ui
