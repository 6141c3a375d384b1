// Shorthands for the shapes of the menu's drawn pictures (icons, collection items, badges, chests), in the
// sprite's unit box.
#pragma once
#include <utility>
#include <vector>

#include "engine/render/sprite.h"

namespace UI::SpriteShapes {

// Sets the corner-based fields only; points and width keep their SpriteShape defaults. Corners are
// fractions of the sprite's unit box.
inline engine::SpriteShape Box(engine::ShapeKind kind, glm::vec2 min, glm::vec2 max, engine::Color color,
                               float radius = 0.f) {
    engine::SpriteShape s;
    s.kind = kind;
    s.min = min;
    s.max = max;
    s.color = color;
    s.radius = radius;
    return s;
}
// Turns centre and radii into corners: centre {0.5, 0.5} with radii {0.25, 0.1} gives min {0.25,
// 0.4} and max {0.75, 0.6}.
inline engine::SpriteShape Oval(glm::vec2 centre, glm::vec2 radii, engine::Color color) {
    return Box(engine::ShapeKind::Ellipse, centre - radii, centre + radii, color);
}
// Takes the points by value and moves them on, so a temporary list is not copied.
inline engine::SpriteShape Poly(std::vector<glm::vec2> points, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return s;
}
// Uses points and width instead of the min and max corners.
inline engine::SpriteShape Strip(std::vector<glm::vec2> points, float width, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Line;
    s.points = std::move(points);
    s.width = width;
    s.color = color;
    return s;
}

} // namespace UI::SpriteShapes
