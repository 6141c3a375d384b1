// Layout containers: VerticalLayoutGroup / HorizontalLayoutGroup stack their active children with padding and
// spacing (a list of rows), optionally stretching them across and fitting their own length to the content.
// AspectRatioFitter keeps an element at a width/height ratio. Both act during the UI layout pass.
#pragma once
#include <vector>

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

    // Placing one new element at once (UI service only). Both read the stack the last arrangement kept, extended
    // by the children appended since, each measured once (and the last one before them again, as a row is often
    // sized right after it is made), so building a list of n rows costs n steps, not n * n. What they give is what
    // a pass would give while the rows arranged before kept their sizes; the next pass arranges every row anew.
    void FitOwnSizeFromStack(RectTransform& self, const UiRegistry& pieces) const;
    void ArrangeOneFromStack(const RectTransform& self, const UiRegistry& pieces, const SceneObject& child) const;

protected:
    explicit LayoutGroup(bool vertical) : UiPiece(UiPieceKind::Layout), _vertical(vertical) {}

private:
    // The children as last measured, by index: where each starts along the stack (from the first one's start) and
    // its length; a start below 0 marks a child that takes no part.
    struct Stack {
        std::vector<const SceneObject*> children;
        std::vector<float> starts, lengths;
        float used = 0.f; // the lengths and the spacing between them
        int count = 0;    // children that take part
        int last = -1;    // index of the last one that takes part
        void Clear();
    };
    float PreferredLength(const UiRegistry& pieces) const;
    /// Brings the stack up to the current children; starts afresh when children went or moved since.
    void ExtendStack(const UiRegistry& pieces) const;
    void Measure(const SceneObject& child, const UiRegistry& pieces) const;
    float StackStart(glm::vec2 size) const;
    float PaddingAlong() const { return _vertical ? padding.top + padding.bottom : padding.left + padding.right; }
    void Place(RectTransform& rt, glm::vec2 size, float cursor, float length) const;

    bool _vertical;
    mutable Stack _stack;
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
