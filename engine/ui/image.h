// Image: a UI rectangle filled with a colour, a shape (rounded rectangle, ellipse) or a shape-built sprite, and
// optionally only partly filled (progress bars, timers) horizontally, vertically or radially.
#pragma once
#include "engine/render/kept_triangles.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_tessellation.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageShape { Rect, RoundedRect, Ellipse };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    /// When set, drawn instead of the shape (tinted by color).
    SpritePtr sprite;
    ImageShape shape = ImageShape::Rect;
    /// RoundedRect corner radius in canvas units.
    float cornerRadius = 12.f;
    /// Keep the sprite's aspect inside the rectangle.
    bool preserveAspect = false;

    /// fillAmount only changes the drawing when type is Filled.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;

    void DrawUi(UiDrawContext& context, const RectTransform& rect) override;
    bool HitLocal(glm::vec2 local, const RectTransform& rect) const override;

private:
    // What shapes the kept triangles of a plain shape or a radial fill.
    struct Look {
        enum class Kind : uint8_t { Rect, RoundedRect, Ellipse, Pie } kind = Kind::Rect;
        Rect box;
        float radius = 0.f, startDeg = 0.f, sweepDeg = 0.f;
        Color color;
        bool operator==(const Look& o) const;
    };
    void DrawShape(UiDrawContext& context, const ScreenMap& map, Rect box, Color c);
    void DrawLook(UiDrawContext& context, const ScreenMap& map, const Look& look);

    SpriteTessellation _spriteTriangles;
    KeptTriangles _kept;
    Look _look;
};

/// RawImage: a UI rectangle showing a texture (a camera picture, a generated picture).
class RawImage : public Graphic {
public:
    TexturePtr texture;
    /// Part of the texture shown: x, y, width, height in 0..1 with y up from the bottom of the picture; a negative
    /// height (0, 1, 1, -1) shows it upside down.
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};

    void DrawUi(UiDrawContext& context, const RectTransform& rect) override;
};

} // namespace engine::ui
