#include "engine/ui/rect_transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_service.h"

namespace engine::ui {

void RectTransform::Awake() {
    // The Transform's position as it is now is the baseline: later changes to it are adopted as moves.
    _written = glm::vec2(Node().LocalPosition());
    // Under a parent that has a layout, place the element at once: its Transform position is then meaningful
    // right after creation (copying it to another element, starting a move from it), as the next full pass
    // (with layout groups and fitters) would place it.
    if (GetSceneObject().Parent())
        UiService::Of(GetWorld()).LayoutBranch(*this);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 delta = v - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 delta = v - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::SetAnchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSize(glm::vec2 size) {
    // Keeps the anchor box: the difference goes into sizeDelta.
    const glm::vec2 current = _laidOut ? _rect.Size() : sizeDelta;
    sizeDelta += size - current;
}

void RectTransform::CopyLayoutFrom(const RectTransform& s) {
    anchorMin = s.anchorMin;
    anchorMax = s.anchorMax;
    pivot = s.pivot;
    anchoredPosition = s.anchoredPosition;
    sizeDelta = s.sizeDelta;
    Transform& to = Node();
    const Transform& from = s.Node();
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // The position follows from the copied offsets; take it over as the baseline so it is not read as a move.
    to.SetLocalPosition(from.LocalPosition());
    _written = glm::vec2(from.LocalPosition());
    if (s._written != glm::vec2(from.LocalPosition()))
        anchoredPosition += glm::vec2(from.LocalPosition()) - s._written;
}

void RectTransform::ApplyLayout(const Rect& parent, const glm::mat4& parentToScreen) {
    Transform& t = Node();
    const glm::vec3 local = t.LocalPosition();
    // Someone moved the Transform since the last pass: take the move into the anchored position.
    const glm::vec2 moved = glm::vec2(local) - _written;
    if (moved.x != 0.f || moved.y != 0.f)
        anchoredPosition += moved;

    const glm::vec2 psize = parent.Size();
    const glm::vec2 boxMin = parent.min + anchorMin * psize;
    const glm::vec2 boxMax = parent.min + anchorMax * psize;
    const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
    const glm::vec2 pivotPos = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    _rect.min = -pivot * size;
    _rect.max = _rect.min + size;

    t.SetLocalPosition({pivotPos, local.z});
    _written = pivotPos;
    _toScreen = parentToScreen * glm::translate(glm::mat4(1.f), glm::vec3(pivotPos, local.z)) *
                glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.f), t.LocalScale());
    _laidOut = true;
}

ScreenRect RectTransform::ScreenBounds() const {
    const glm::vec2 c[4] = {_rect.min, {_rect.max.x, _rect.min.y}, _rect.max, {_rect.min.x, _rect.max.y}};
    ScreenRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const auto& p : c) {
        const glm::vec4 s = _toScreen * glm::vec4(p, 0.f, 1.f);
        r.x0 = std::min(r.x0, s.x);
        r.y0 = std::min(r.y0, s.y);
        r.x1 = std::max(r.x1, s.x);
        r.y1 = std::max(r.y1, s.y);
    }
    return r;
}

glm::vec2 RectTransform::ScreenCenter() const {
    return glm::vec2(_toScreen * glm::vec4(_rect.Center(), 0.f, 1.f));
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return glm::vec2(glm::inverse(_toScreen) * glm::vec4(screen, 0.f, 1.f));
}

float RectTransform::PixelScale() const {
    return glm::length(glm::vec3(_toScreen[0]));
}

} // namespace engine::ui
