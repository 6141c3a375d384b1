// Graphic: the base of UI components that draw in their RectTransform's rectangle (Image, RawImage, Text) and
// that pointer ray casts can hit. Subclasses draw through DrawUi during the canvas pass.
#pragma once
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/shape_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine::ui {

/// Transient state of one canvas pass, valid inside DrawUi only.
struct UiDrawContext {
    DrawList& list;
    int32_t layer;
    /// Product of the CanvasGroup alphas above the graphic.
    float alpha = 1.f;
    SortKey NextKey() { return {layer, 0, 0.f, list.NextSeq()}; }
};

class Graphic : public UiPiece {
public:
    Graphic() : UiPiece(UiPieceKind::Graphic) {}

    Color color = Color::White();
    /// Pointer ray casts hit this graphic (and so the objects above it receive its events).
    bool raycastTarget = true;
    /// Draws without hue (a locked or unavailable look).
    bool grey = false;

    /// Multiplied into the colour by a Selectable's state (normal, pressed, disabled).
    void SetTint(Color tint) { _tint = tint; }
    Color Tint() const { return _tint; }
    /// Colour after tint, group alpha and grey.
    Color EffectiveColor(const UiDrawContext& context) const;
    static ScreenMap MapOf(const RectTransform& rect) { return ScreenMap{rect.LocalToScreen()}; }

    virtual void DrawUi(UiDrawContext& context, const RectTransform& rect) = 0;
    /// Whether a point in local units (relative to the pivot) hits the graphic; the rectangle by default.
    virtual bool HitLocal(glm::vec2 local, const RectTransform& rect) const { return rect.LocalRect().Contains(local); }

protected:
    void Awake() override;

private:
    Color _tint = Color::White();
};

} // namespace engine::ui
