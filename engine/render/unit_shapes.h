// The shapes of a drawn sprite, made straight in its unit box ((0,0) bottom left, (1,1) top right): what a small
// icon drawn on a unit grid wants. A picture laid out in its own units uses Sketch, which ends in these.
#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"

namespace engine::shapes {

// The vocabulary a drawing needs, so `using namespace engine::shapes` is all a file of icons asks for.
using engine::Color;
using engine::ShapeKind;
using engine::SpriteShape;
/// The shapes of one sprite, back to front.
using Shapes = std::vector<SpriteShape>;

/// `radius`: a RoundedRect's corner, or a Ring's thickness, as a fraction of the box's shorter side.
inline SpriteShape Box(ShapeKind kind, glm::vec2 min, glm::vec2 max, Color color, float radius = 0.f) {
    SpriteShape s;
    s.kind = kind;
    s.min = min;
    s.max = max;
    s.color = color;
    s.radius = radius;
    return s;
}
/// `radii`: half the width and half the height.
inline SpriteShape Oval(glm::vec2 centre, glm::vec2 radii, Color color) {
    return Box(ShapeKind::Ellipse, centre - radii, centre + radii, color);
}
inline SpriteShape Poly(std::vector<glm::vec2> points, Color color) {
    SpriteShape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return s;
}
/// `width`: a fraction of the box's height.
inline SpriteShape Strip(std::vector<glm::vec2> points, float width, Color color) {
    SpriteShape s;
    s.kind = ShapeKind::Line;
    s.points = std::move(points);
    s.width = width;
    s.color = color;
    return s;
}

} // namespace engine::shapes
