// Layout containers: VerticalLayoutGroup / HorizontalLayoutGroup stack their active children with padding and
// spacing (a list of rows), optionally stretching them across and fitting their own length to the content.
// AspectRatioFitter keeps an element at a width/height ratio. Both act during the UI layout pass.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine::ui {

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class LayoutGroup : public UiPiece {
public:
    Padding padding;
    float spacing = 0.f;
    /// Where the stack sits when it is smaller than the container; upper left by default.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Stretch children across the container (minus padding).
    bool controlChildCrossSize = true;
    /// Set the container's own length along the stack to the content (rows + spacing + padding).
    bool fitContent = false;

    /// Length of the content along the stack, in local units.
    float PreferredLength() const;

    // Layout pass (UI service only).
    void FitOwnSize(RectTransform& self, const UiRegistry& pieces) const;
    void ArrangeChildren(const RectTransform& self, const UiRegistry& pieces) const;

protected:
    explicit LayoutGroup(bool vertical) : UiPiece(UiPieceKind::Layout), _vertical(vertical) {}

private:
    float PreferredLength(const UiRegistry& pieces) const;

    bool _vertical;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter : public UiPiece {
public:
    AspectRatioFitter() : UiPiece(UiPieceKind::Fitter) {}

    AspectMode mode = AspectMode::FitInParent;
    /// Width / height.
    float aspectRatio = 1.f;

    // Layout pass (UI service only).
    void Apply(RectTransform& self, glm::vec2 parentSize) const;
};

} // namespace engine::ui
