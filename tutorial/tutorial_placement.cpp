#include "tutorial/tutorial_placement.h"

#include "engine/ui/rect_transform.h"

namespace Tutorial {

ScreenPlace RectToScreenSpace(const engine::ui::RectTransform& element) {
    if (!element.HasLayout())
        return {};
    // PixelScale is the canvas scale times every element scale on the way down: the element's overall scale.
    const float scale = element.PixelScale();
    return ScreenPlace{element.ScreenCenter(), element.Size() * scale};
}

ScreenPlace RectToScreenSpace(const engine::ScreenRect& rect) {
    return ScreenPlace{{0.5f * (rect.x0 + rect.x1), 0.5f * (rect.y0 + rect.y1)},
                       {rect.x1 - rect.x0, rect.y1 - rect.y0}};
}

void PlaceOver(engine::SceneObject& panel, const ScreenPlace& place) {
    auto* rect = panel.GetComponent<engine::ui::RectTransform>();
    engine::SceneObject* parent = panel.Parent();
    auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect && parentRect && parentRect->HasLayout()) {
        const float parentScale = parentRect->PixelScale() > 0.f ? parentRect->PixelScale() : 1.f;
        // ScreenToLocal answers relative to the parent's pivot, so anchor the panel there.
        rect->anchorMin = rect->anchorMax = parentRect->pivot;
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = parentRect->ScreenToLocal(place.position);
        rect->sizeDelta = place.size / parentScale;
    }
    panel.SetActive(true);
}

} // namespace Tutorial
