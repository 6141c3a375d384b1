/*
 * Sizes and places the children of a layout group along one axis, and fits single elements to an
 * aspect ratio. A full pass uses FitOwnSize and then ArrangeChildren, which measures all children
 * afresh and leaves the measures in _stack. FitOwnSizeFromStack and ArrangeOneFromStack reuse that
 * stack for a new child, with ExtendStack first bringing it up to date. Lengths along the stack
 * grow rightwards or downwards from the container's left or top edge, and Place turns them into
 * anchors, size and position with y up.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

// The child's length along the stack: its layout element's preference, or its own size.
float ChildLength(const SceneObject& child, const RectTransform& rt, bool vertical, const UiRegistry& pieces) {
    if (const auto* e = pieces.First<LayoutElement>(child)) {
        const float p = vertical ? e->preferredHeight : e->preferredWidth;
        // A negative preference means none is set; 0 is a real length.
        if (p >= 0.f)
            return p;
    }
    return vertical ? rt.sizeDelta.y : rt.sizeDelta.x;
}

// When this returns true, rt is not null. Inactive, destroyed and ignored children take neither
// length nor spacing.
bool TakesPart(const SceneObject& child, RectTransform*& rt, const UiRegistry& pieces) {
    if (!child.ActiveSelf() || child.IsDestroyed())
        return false;
    rt = pieces.First<RectTransform>(child);
    if (!rt)
        return false;
    const auto* e = pieces.First<LayoutElement>(child);
    return !(e && e->ignoreLayout);
}

} // namespace

float LayoutGroup::PreferredLength() const {
    return PreferredLength(UiRegistry::Of(GetWorld()));
}

float LayoutGroup::PreferredLength(const UiRegistry& pieces) const {
    const SceneObject& self = GetSceneObject();
    float total = PaddingAlong();
    int count = 0;
    for (int i = 0; i < self.ChildCount(); ++i) {
        RectTransform* rt = nullptr;
        const SceneObject& child = self.GetChild(i);
        if (!TakesPart(child, rt, pieces))
            continue;
        total += ChildLength(child, *rt, _vertical, pieces);
        ++count;
    }
    // Spacing goes only between children: three rows of 20 with spacing 5 and padding 10 + 10 give
    // 20 + 60 + 10 = 90.
    if (count > 1)
        total += spacing * static_cast<float>(count - 1);
    return total;
}

namespace {
void SetOwnLength(RectTransform& self, bool vertical, float length) {
    // Only a point-anchored axis can take a size of its own.
    if (vertical) {
        // Size is the anchor span times the parent's size plus sizeDelta, so with the anchors
        // joined sizeDelta is the length itself.
        self.anchorMax.y = self.anchorMin.y;
        self.sizeDelta.y = length;
    } else {
        self.anchorMax.x = self.anchorMin.x;
        self.sizeDelta.x = length;
    }
}
} // namespace

// Has to come before ArrangeChildren, which reads the container's size to align the stack.
void LayoutGroup::FitOwnSize(RectTransform& self, const UiRegistry& pieces) const {
    if (fitContent)
        SetOwnLength(self, _vertical, PreferredLength(pieces));
}

void LayoutGroup::Stack::Clear() {
    children.clear();
    starts.clear();
    lengths.clear();
    used = 0.f;
    count = 0;
    last = -1;
}

void LayoutGroup::Measure(const SceneObject& child, const UiRegistry& pieces) const {
    Stack& s = _stack;
    const int index = static_cast<int>(s.children.size());
    // Added even when the child takes no part, so that indices here match child indices. These
    // pointers are only compared, never followed, so a destroyed child does no harm.
    s.children.push_back(&child);
    RectTransform* rt = nullptr;
    if (!TakesPart(child, rt, pieces)) {
        s.starts.push_back(-1.f);
        s.lengths.push_back(0.f);
        return;
    }
    const float length = ChildLength(child, *rt, _vertical, pieces);
    // Rows of 20 and 30 with spacing 5 start at 0 and 25, and used becomes 55.
    const float start = s.count > 0 ? s.used + spacing : 0.f;
    s.starts.push_back(start);
    s.lengths.push_back(length);
    s.used = start + length;
    ++s.count;
    s.last = index;
}

void LayoutGroup::ExtendStack(const UiRegistry& pieces) const {
    const SceneObject& self = GetSceneObject();
    Stack& s = _stack;
    const int kept = static_cast<int>(s.children.size());
    // One comparison at the end of the kept part, however long the list is: a removal or insertion
    // before it shifts a different child to that index.
    if (kept > self.ChildCount() || (kept > 0 && s.children.back() != &self.GetChild(kept - 1))) {
        s.Clear(); // children went or moved: measure them all once more
    } else if (s.last >= 0) {
        RectTransform* rt = nullptr;
        const SceneObject& last = self.GetChild(s.last);
        if (TakesPart(last, rt, pieces)) {
            const auto at = static_cast<size_t>(s.last);
            // Nothing is stacked after the last child, so its new length changes only used: a row
            // starting at 25 that grows from 30 to 40 moves used from 55 to 65.
            s.lengths[at] = ChildLength(last, *rt, _vertical, pieces);
            s.used = s.starts[at] + s.lengths[at];
        } else {
            // The last child dropped out, so used has to be built again without it and its
            // spacing.
            s.Clear();
        }
    }
    // The size is read again here, so after a Clear this measures from the first child, otherwise
    // only the appended ones.
    for (int i = static_cast<int>(s.children.size()); i < self.ChildCount(); ++i)
        Measure(self.GetChild(i), pieces);
}

float LayoutGroup::StackStart(glm::vec2 size) const {
    // Reads the alignment as a 3 x 3 grid numbered row by row: value 5 is column 2, row 1.
    const int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const float content = PaddingAlong() + _stack.used;
    // Negative when the content is too long. With size 200, content 260 and padding 10 at both
    // ends, end alignment starts at -50, so the overflow is at the start and the end padding
    // holds.
    const float free = (_vertical ? size.y : size.x) - content;
    const int at = _vertical ? row : col;
    return (_vertical ? padding.top : padding.left) + (at == 1 ? 0.5f * free : at == 2 ? free : 0.f);
}

void LayoutGroup::Place(RectTransform& rt, glm::vec2 size, float cursor, float length) const {
    const int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    if (_vertical) {
        // Children hang from the top-left corner; the pivot keeps its meaning.
        const float cross = controlChildCrossSize ? size.x - padding.left - padding.right : rt.sizeDelta.x;
        const float freeX = size.x - padding.left - padding.right - cross;
        // Stretched children leave freeX at 0, so alignment across the stack matters only when
        // controlChildCrossSize is off.
        const float x = padding.left + (col == 1 ? 0.5f * freeX : col == 2 ? freeX : 0.f);
        rt.anchorMin = rt.anchorMax = {0.f, 1.f};
        rt.sizeDelta = {cross, length};
        // The cursor counts down while y points up, hence the minus. A row at 25 of length 30 with
        // pivot y 0.5 gets y = -25 - 15 = -40, its middle.
        rt.anchoredPosition = {x + rt.pivot.x * cross, -cursor - (1.f - rt.pivot.y) * length};
    } else {
        const float cross = controlChildCrossSize ? size.y - padding.top - padding.bottom : rt.sizeDelta.y;
        const float freeY = size.y - padding.top - padding.bottom - cross;
        const float yTop = padding.top + (row == 1 ? 0.5f * freeY : row == 2 ? freeY : 0.f);
        rt.anchorMin = rt.anchorMax = {0.f, 1.f};
        rt.sizeDelta = {length, cross};
        rt.anchoredPosition = {cursor + rt.pivot.x * length, -yTop - (1.f - rt.pivot.y) * cross};
    }
}

void LayoutGroup::ArrangeChildren(const RectTransform& selfRt, const UiRegistry& pieces) const {
    const SceneObject& self = GetSceneObject();
    const glm::vec2 size = selfRt.Size();
    const int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const float content = PreferredLength(pieces);
    // Start of the stack along its axis, measured from the top (vertical) or the left (horizontal).
    float cursor;
    if (_vertical) {
        // Must give the same start as StackStart, or a row placed on its own would jump at the
        // next full pass.
        const float free = size.y - content;
        cursor = padding.top + (row == 1 ? 0.5f * free : row == 2 ? free : 0.f);
    } else {
        const float free = size.x - content;
        cursor = padding.left + (col == 1 ? 0.5f * free : col == 2 ? free : 0.f);
    }
    // Every child is measured afresh; the stack kept for placing new elements starts from these measures.
    _stack.Clear();
    ExtendStack(pieces);
    bool first = true;
    for (int i = 0; i < self.ChildCount(); ++i) {
        const auto at = static_cast<size_t>(i);
        if (_stack.starts[at] < 0.f)
            continue;
        if (!first)
            cursor += spacing;
        first = false;
        // A start of 0 or more means TakesPart found a RectTransform, so the lookup can be
        // dereferenced. Place writes the measured length back, so a child measured by its own size
        // keeps it.
        Place(*pieces.First<RectTransform>(self.GetChild(i)), size, cursor, _stack.lengths[at]);
        cursor += _stack.lengths[at];
    }
}

void LayoutGroup::FitOwnSizeFromStack(RectTransform& self, const UiRegistry& pieces) const {
    if (engine::Expected(!fitContent))
        return;
    ExtendStack(pieces);
    // The same sum as PreferredLength without visiting the children again: padding 20 plus used 70
    // is 90 for three rows of 20 with spacing 5.
    SetOwnLength(self, _vertical, PaddingAlong() + _stack.used);
}

void LayoutGroup::ArrangeOneFromStack(const RectTransform& selfRt, const UiRegistry& pieces,
                                      const SceneObject& child) const {
    ExtendStack(pieces);
    // A new element is the last child, almost always: look from the end.
    for (size_t i = _stack.children.size(); i-- > 0;) {
        if (_stack.children[i] != &child)
            continue;
        if (_stack.starts[i] >= 0.f) {
            const glm::vec2 size = selfRt.Size();
            // Only this child moves. When a longer stack shifts a centred or end-aligned start,
            // its siblings stay where they are until the next full pass.
            Place(*pieces.First<RectTransform>(child), size, StackStart(size) + _stack.starts[i], _stack.lengths[i]);
        }
        return;
    }
}

void AspectRatioFitter::Apply(RectTransform& rt, glm::vec2 parentSize) const {
    if (engine::Expected(aspectRatio <= 0.f))
        return;
    switch (mode) {
    case AspectMode::WidthControlsHeight: {
        // The width the anchors and sizeDelta yield: a full span of a 300 wide parent with
        // sizeDelta -20 is 280, so aspect 2 gives a height of 140.
        const float w = (rt.anchorMax.x - rt.anchorMin.x) * parentSize.x + rt.sizeDelta.x;
        rt.anchorMax.y = rt.anchorMin.y;
        rt.sizeDelta.y = w / aspectRatio;
        break;
    }
    case AspectMode::HeightControlsWidth: {
        const float h = (rt.anchorMax.y - rt.anchorMin.y) * parentSize.y + rt.sizeDelta.y;
        rt.anchorMax.x = rt.anchorMin.x;
        rt.sizeDelta.x = h * aspectRatio;
        break;
    }
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        glm::vec2 size = parentSize;
        const bool wider = parentSize.y > 0.f && parentSize.x / parentSize.y > aspectRatio;
        // Fitting takes the side that limits, enveloping the other one. In a 300 x 100 parent,
        // aspect 2 fits as 200 x 100 and envelops as 300 x 150.
        const bool byHeight = mode == AspectMode::FitInParent ? wider : !wider;
        if (byHeight) {
            size.x = parentSize.y * aspectRatio;
        } else {
            size.y = parentSize.x / aspectRatio;
        }
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {1.f, 1.f};
        // The anchors span the parent, so sizeDelta holds only the difference: -100 in x for the
        // 200 x 100 fit. With pivot x 0 the position is 50, which leaves 50 on each side.
        rt.sizeDelta = size - parentSize;
        rt.anchoredPosition = rt.sizeDelta * (rt.pivot - glm::vec2(0.5f)); // centred whatever the pivot
        break;
    }
    }
}

} // namespace engine::ui
