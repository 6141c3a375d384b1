/*
 * Gives a waking canvas a rectangle and places it at once when no canvas is above it, turns a
 * screen size into a scale, and tells which canvases start a drawing order.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_service.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
    if (!UiRegistry::Of(GetWorld()).UnderCanvas(GetSceneObject()))
        UiService::Of(GetWorld()).PlaceRootNow(*this);
}

void Canvas::OnEnable() {
    UiService::Of(GetWorld());
}

float Canvas::ScaleFor(glm::ivec2 screen) const {
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    const float rx = referenceResolution.x > 0 ? w / referenceResolution.x : 1.f;
    const float ry = referenceResolution.y > 0 ? h / referenceResolution.y : 1.f;
    switch (scaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor > 0.f ? scaleFactor : 1.f;
    case ScaleMode::Expand:
        return std::min(rx, ry);
    case ScaleMode::Shrink:
        return std::max(rx, ry);
    case ScaleMode::MatchWidthOrHeight: {
        const float t = std::clamp(match, 0.f, 1.f);
        // Blends the logarithms, so opposite ratios balance out: 2 and 0.5 at match 0.5 give 1,
        // where a plain average would give 1.25.
        return std::exp2(std::log2(rx) * (1.f - t) + std::log2(ry) * t);
    }
    }
    return 1.f;
}

bool Canvas::IsOrderRoot() const {
    return overrideSorting || !UiRegistry::Of(GetWorld()).UnderCanvas(GetSceneObject());
}

} // namespace engine::ui
