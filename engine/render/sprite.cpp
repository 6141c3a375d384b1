/*
 * Draws a sprite by mapping each unit-box shape into a local rectangle and handing it to the shape
 * builders, optionally leaving out shapes that cannot touch a given view. The owner measures the
 * extents once with SpriteShapeExtents and passes them to every later draw, where ShapeMayReach
 * widens them by a pixel margin and tests them. DrawSpriteCulled opens and closes its own
 * commands, whereas DrawSpriteShape and DrawSpriteShapesCulled need a triangle command already
 * open.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/render/visibility.h"

namespace engine {
namespace {
// One buffer serves every outline, keeping its capacity between shapes; the next call clears it,
// so a caller must be done with the points by then.
std::vector<glm::vec2>& PointScratch() {
    static std::vector<glm::vec2> v;
    v.clear();
    return v;
}
} // namespace

Color SpriteShapeColor(const SpriteShape& shape, Color tint, bool grey) {
    // The tint is applied before greying, so the hue of the tint is dropped too.
    const Color c = shape.color * tint;
    return grey ? c.Greyed() : c;
}

void DrawSpriteShape(DrawList& list, const ScreenMap& map, const SpriteShape& s, glm::vec2 min, glm::vec2 max,
                     Color tint, bool grey) {
    // Negative on an axis where the caller swapped min and max to flip the sprite; at() then
    // mirrors the points.
    const glm::vec2 size = max - min;
    auto at = [&](glm::vec2 u) { return min + u * size; };
    const Color c = SpriteShapeColor(s, tint, grey);
    const glm::vec2 a = at(s.min), b = at(s.max);
    // Sorted again, since a flipped box would otherwise give the builders a min above its max.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const float shorter = std::min(hi.x - lo.x, hi.y - lo.y);
    switch (s.kind) {
    case ShapeKind::Rect:
        shapes::Rect(list, map, lo, hi, c);
        break;
    case ShapeKind::RoundedRect:
        shapes::RoundedRect(list, map, lo, hi, s.radius * shorter, c);
        break;
    case ShapeKind::Ellipse:
        shapes::Ellipse(list, map, 0.5f * (lo + hi), 0.5f * (hi - lo), c);
        break;
    case ShapeKind::Pie:
        shapes::Pie(list, map, 0.5f * (lo + hi), 0.5f * (hi - lo), s.startDeg, s.sweepDeg, c);
        break;
    case ShapeKind::Ring:
        // The radius is pulled in by half the thickness so the band stays inside the box: a
        // shorter side of 10 with s.radius 0.2 gives radius 4 and thickness 2, a band from 3 to 5.
        shapes::Ring(list, map, 0.5f * (lo + hi), 0.5f * shorter - 0.5f * s.radius * shorter, s.radius * shorter, c);
        break;
    case ShapeKind::Polygon:
    case ShapeKind::Line: {
        auto& pts = PointScratch();
        for (const auto& p : s.points)
            pts.push_back(at(p));
        if (s.kind == ShapeKind::Polygon) {
            shapes::Polygon(list, map, pts, c);
        } else {
            shapes::Polyline(list, map, pts, s.width * size.y, c, c, false);
        }
        break;
    }
    }
}

void SpriteShapeExtents(const Sprite& sprite, std::vector<ShapeExtent>& out) {
    out.clear();
    out.reserve(sprite.shapes.size());
    for (const SpriteShape& s : sprite.shapes) {
        ShapeExtent e{glm::min(s.min, s.max), glm::max(s.min, s.max)};
        // Outlines are drawn from their points and ignore min and max, so only the points count
        // here; without points the box stands in.
        if ((s.kind == ShapeKind::Polygon || s.kind == ShapeKind::Line) && !s.points.empty()) {
            e.lo = e.hi = s.points.front();
            for (const glm::vec2& p : s.points) {
                e.lo = glm::min(e.lo, p);
                e.hi = glm::max(e.hi, p);
            }
        }
        out.push_back(e);
    }
}

namespace {
// The widest a stroke reaches past its centre line on screen: half its width, the smoothing pixel, at the sharpest
// joint the strip allows (its miter is capped at 1 / 0.35), plus a pixel of slack.
float StrokeMarginPx(const ScreenMap& map, glm::vec2 at, float widthLocal) {
    // For example, a width of 0.1 at 100 pixels per unit gives (5 + 1) / 0.35 + 1, about 18
    // pixels. The width may be negative in a flipped box, hence the abs.
    constexpr float kMaxMiter = 1.f / 0.35f;
    return (0.5f * std::abs(widthLocal) * map.PixelsPerUnit(at) + 1.f) * kMaxMiter + 1.f;
}
} // namespace

namespace {
// Whether shape i, drawn into [min, min + size], may reach `view` (its screen box with the smoothing rim, or a
// stroke's reach past its centre line).
bool ShapeMayReach(const ScreenMap& map, const SpriteShape& s, const ShapeExtent& extent, glm::vec2 min, glm::vec2 size,
                   const ScreenRect& view) {
    constexpr float kRimPx = 2.f; // the smoothing rim is one pixel; one more for rounding
    const glm::vec2 a = min + extent.lo * size, b = min + extent.hi * size;
    float margin = kRimPx;
    if (s.kind == ShapeKind::Line && !s.points.empty()) {
        margin = StrokeMarginPx(map, min + s.points.front() * size, s.width * size.y);
    } else if (s.kind == ShapeKind::Ring) {
        // The ring's thickness is a share of the shorter side, so the margin needs the box's size
        // without its flip signs.
        const glm::vec2 box = glm::abs(b - a);
        margin = StrokeMarginPx(map, 0.5f * (a + b), s.radius * std::min(box.x, box.y));
    }
    return LocalBoxMayReach(map, glm::min(a, b), glm::max(a, b), margin, view);
}
} // namespace

bool DrawSpriteShapesCulled(DrawList& list, const ScreenMap& map, const Sprite& sprite,
                            std::span<const ShapeExtent> extents, glm::vec2 min, glm::vec2 max, Color tint, bool grey,
                            const ScreenRect& view, std::vector<size_t>* shapeEnds) {
    if (shapeEnds)
        shapeEnds->clear();
    // Extents pair with shapes by index, so a span of another length, such as an empty one, turns
    // culling off.
    const bool cull = extents.size() == sprite.shapes.size();
    bool all = true;
    for (size_t i = 0; i < sprite.shapes.size(); ++i) {
        if (!cull || ShapeMayReach(map, sprite.shapes[i], extents[i], min, max - min, view))
            DrawSpriteShape(list, map, sprite.shapes[i], min, max, tint, grey);
        else
            all = false;
        // A skipped shape repeats the previous end, which keeps the ends aligned with the shapes:
        // 4 vertices, a skip, then 6 more record 4, 4, 10 in a list that began empty. The counts
        // include whatever the list held before.
        if (shapeEnds)
            shapeEnds->push_back(list.Vertices().size());
    }
    return all;
}

bool SpriteShapesMayReach(const ScreenMap& map, const Sprite& sprite, std::span<const ShapeExtent> extents,
                          glm::vec2 min, glm::vec2 max, const ScreenRect& view) {
    // Mirrors the draw, which without matching extents submits every shape.
    if (extents.size() != sprite.shapes.size())
        return !sprite.shapes.empty();
    for (size_t i = 0; i < extents.size(); ++i) {
        if (ShapeMayReach(map, sprite.shapes[i], extents[i], min, max - min, view))
            return true;
    }
    return false;
}

void DrawSpriteCulled(DrawList& list, SortKey key, const ScreenMap& map, const Sprite& sprite,
                      std::span<const ShapeExtent> extents, glm::vec2 min, glm::vec2 max, Color tint, bool grey,
                      const ScreenRect& view) {
    if (sprite.texture) {
        list.BeginTriangles(key, sprite.texture.get());
        shapes::TexturedRect(list, map, min, max, grey ? tint.Greyed() : tint, {0.f, 0.f}, {1.f, 1.f});
        list.EndTriangles();
        // The shapes get a later sequence number than the texture, so that they are painted over
        // it.
        key.seq = list.NextSeq();
    }
    // A sprite with only a texture ends here and opens no empty command.
    if (engine::Expected(sprite.shapes.empty()))
        return;
    list.BeginTriangles(key);
    DrawSpriteShapesCulled(list, map, sprite, extents, min, max, tint, grey, view);
    list.EndTriangles();
}

void DrawSprite(DrawList& list, SortKey key, const ScreenMap& map, const Sprite& sprite, glm::vec2 min, glm::vec2 max,
                Color tint, bool grey) {
    // Without extents nothing is culled.
    DrawSpriteCulled(list, key, map, sprite, {}, min, max, tint, grey, ScreenRect{});
}

} // namespace engine
