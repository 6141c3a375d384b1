/*
 * Converts shapes given in local units into unit-box shapes and collects them in the order they
 * will be painted. Boxed kinds go through Boxed, while turned rectangles and stars become point
 * lists for Polygon; each adder returns the sketch, so calls chain. Build copies the collected
 * list, so a sketch can be extended and built again. Both sides of the extent must be non-zero,
 * because every point is divided by them.
 */
#include "engine/render/sketch.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/unit_shapes.h"

namespace engine {

Sketch& Sketch::Boxed(ShapeKind kind, glm::vec2 center, glm::vec2 size, Color color, float radius) {
    _shapes.push_back(shapes::Box(kind, ToUnit(center - 0.5f * size), ToUnit(center + 0.5f * size), color, radius));
    return *this;
}

Sketch& Sketch::Rect(glm::vec2 center, glm::vec2 size, Color color) {
    return Boxed(ShapeKind::Rect, center, size, color);
}

// A 4 by 2 box with radius 0.5 stores 0.25; the 1e-4 floor keeps a side of zero from dividing by
// zero.
Sketch& Sketch::RoundRect(glm::vec2 center, glm::vec2 size, float radius, Color color) {
    // The sprite measures the radius against the shorter side of the shape as drawn.
    return Boxed(ShapeKind::RoundedRect, center, size, color, radius / std::max(1e-4f, std::min(size.x, size.y)));
}

Sketch& Sketch::Ellipse(glm::vec2 center, glm::vec2 size, Color color) {
    return Boxed(ShapeKind::Ellipse, center, size, color);
}

Sketch& Sketch::Ring(glm::vec2 center, float radius, float thickness, Color color) {
    // The box is 2 * radius wide, so radius 2 and thickness 0.5 store 0.125.
    return Boxed(ShapeKind::Ring, center, glm::vec2(2.f * radius), color, thickness / (2.f * radius));
}

Sketch& Sketch::Polygon(std::vector<glm::vec2> points, Color color) {
    for (auto& p : points)
        p = ToUnit(p);
    _shapes.push_back(shapes::Poly(std::move(points), color));
    return *this;
}

Sketch& Sketch::Line(std::vector<glm::vec2> points, float width, Color color) {
    for (auto& p : points)
        p = ToUnit(p);
    // Divided by the height because DrawSpriteShape multiplies the width by the box height again.
    _shapes.push_back(shapes::Strip(std::move(points), width / _extent.y, color));
    return *this;
}

Sketch& Sketch::TurnedRect(glm::vec2 center, glm::vec2 size, float degrees, Color color) {
    const float a = glm::radians(degrees);
    const glm::vec2 ux(std::cos(a), std::sin(a)), uy(-std::sin(a), std::cos(a));
    const glm::vec2 hx = ux * (0.5f * size.x), hy = uy * (0.5f * size.y);
    return Polygon({center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy}, color);
}

Sketch& Sketch::Star(glm::vec2 center, float radius, Color color) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Even corners are tips and odd ones notches, 36 degrees apart from 90.
        const float r = (i % 2 == 0) ? radius : radius * 0.42f;
        const float a = glm::radians(90.f + 36.f * static_cast<float>(i));
        pts.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(pts), color);
}

SpritePtr Sketch::Build(std::string name) const {
    return MakeSprite(std::move(name), _shapes, _extent.x / _extent.y);
}

} // namespace engine
