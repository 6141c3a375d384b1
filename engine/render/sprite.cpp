#include "engine/render/sprite.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {
namespace {
std::vector<glm::vec2>& PointScratch() {
    static std::vector<glm::vec2> v;
    v.clear();
    return v;
}
} // namespace

void DrawSpriteShape(DrawList& list, const ScreenMap& map, const SpriteShape& s, glm::vec2 min, glm::vec2 max,
                     Color tint, bool grey) {
    const glm::vec2 size = max - min;
    auto at = [&](glm::vec2 u) { return min + u * size; };
    Color c = s.color * tint;
    if (grey)
        c = c.Greyed();
    const glm::vec2 a = at(s.min), b = at(s.max);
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

void DrawSprite(DrawList& list, SortKey key, const ScreenMap& map, const Sprite& sprite, glm::vec2 min, glm::vec2 max,
                Color tint, bool grey) {
    if (sprite.texture) {
        list.BeginTriangles(key, sprite.texture.get());
        shapes::TexturedRect(list, map, min, max, grey ? tint.Greyed() : tint, {0.f, 0.f}, {1.f, 1.f});
        list.EndTriangles();
        key.seq = list.NextSeq();
    }
    if (sprite.shapes.empty())
        return;
    list.BeginTriangles(key);
    for (const auto& s : sprite.shapes)
        DrawSpriteShape(list, map, s, min, max, tint, grey);
    list.EndTriangles();
}

} // namespace engine
