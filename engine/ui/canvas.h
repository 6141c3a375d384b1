// Canvas: the root of a screen-space UI drawn over every camera. It scales a reference-resolution layout to the
// screen, and orders itself against other canvases. A nested canvas with overrideSorting draws its subtree at
// its own order (an overlay inside a window tree).
#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine::ui {

enum class ScaleMode {
    /// One canvas unit is scaleFactor pixels.
    ConstantPixelSize,
    /// The reference resolution fits inside the screen: the whole layout stays visible, the longer side grows.
    Expand,
    /// The reference resolution covers the screen: nothing shrinks below its designed size; edges may be cut.
    Shrink,
    /// Blends the width and height ratios by `match` (0: width decides, 1: height decides).
    MatchWidthOrHeight,
};

class Canvas : public UiPiece {
public:
    Canvas() : UiPiece(UiPieceKind::Canvas) {}

    /// Canvases draw in ascending order; later ones over earlier ones (and take input first).
    int32_t sortingOrder = 0;
    /// Nested canvases only: draw the subtree at this canvas's own order.
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::Expand;
    glm::vec2 referenceResolution{1280.f, 720.f};
    float match = 0.5f;
    float scaleFactor = 1.f;
    /// Root canvases only: drawn before every camera, so the world draws over it (a camera picture backdrop).
    bool drawBehindWorld = false;

    /// Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(glm::ivec2 screen) const;
    /// True for a canvas that starts its own drawing order (a root canvas, or a nested one that overrides).
    bool IsOrderRoot() const;

protected:
    void Awake() override;
    void OnEnable() override;
};

/// Fades and blocks a subtree: its alpha multiplies every graphic below; interactable false makes every
/// selectable below non-interactable; blocksRaycasts false makes the subtree invisible to pointer ray casts.
class CanvasGroup : public UiPiece {
public:
    CanvasGroup() : UiPiece(UiPieceKind::Group) {}

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops groups above this one from applying here.
    bool ignoreParentGroups = false;
};

/// Clips the graphics (and ray casts) of its descendants to its own rectangle's screen bounds.
class RectMask : public UiPiece {
public:
    RectMask() : UiPiece(UiPieceKind::Mask) {}
};

/// Sizes that a layout group reads for a child instead of its current size; ignoreLayout takes it out.
class LayoutElement : public UiPiece {
public:
    LayoutElement() : UiPiece(UiPieceKind::Element) {}

    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    bool ignoreLayout = false;
};

} // namespace engine::ui
