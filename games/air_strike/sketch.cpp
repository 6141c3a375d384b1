/*
 * Collects shapes drawn in local units and hands them to one sprite in call order. Each drawing
 * call maps its points to the 0..1 box through ToUnit, so neither side of the extent may be zero.
 * TurnedRect and Star only compute corners and leave the rest to Polygon.
 */
#include "games/air_strike/sketch.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace Exterminator {

Sketch& Sketch::Rect(glm::vec2 center, glm::vec2 size, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Rect;
    // With an extent of 4 by 2, a centre of (1, 0) and a size of (2, 1), min becomes (0.5, 0.25)
    // and max (1, 0.75).
    s.min = ToUnit(center - 0.5f * size);
    s.max = ToUnit(center + 0.5f * size);
    s.color = color;
    _shapes.push_back(std::move(s));
    return *this;
}

Sketch& Sketch::RoundRect(glm::vec2 center, glm::vec2 size, float radius, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::RoundedRect;
    s.min = ToUnit(center - 0.5f * size);
    s.max = ToUnit(center + 0.5f * size);
    // The sprite measures the radius against the shorter side of the shape as drawn.
    s.radius = radius / std::max(1e-4f, std::min(size.x, size.y));
    s.color = color;
    _shapes.push_back(std::move(s));
    return *this;
}

Sketch& Sketch::Ellipse(glm::vec2 center, glm::vec2 size, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Ellipse;
    s.min = ToUnit(center - 0.5f * size);
    s.max = ToUnit(center + 0.5f * size);
    s.color = color;
    _shapes.push_back(std::move(s));
    return *this;
}

Sketch& Sketch::Ring(glm::vec2 center, float radius, float thickness, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Ring;
    s.min = ToUnit(center - glm::vec2(radius));
    s.max = ToUnit(center + glm::vec2(radius));
    // Thickness as a share of the outer diameter: radius 1 and thickness 0.2 give 0.1. The radius
    // must not be zero.
    s.radius = thickness / (2.f * radius);
    s.color = color;
    _shapes.push_back(std::move(s));
    return *this;
}

Sketch& Sketch::Polygon(std::vector<glm::vec2> points, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Polygon;
    for (auto& p : points)
        p = ToUnit(p);
    s.points = std::move(points);
    s.color = color;
    _shapes.push_back(std::move(s));
    return *this;
}

Sketch& Sketch::Line(std::vector<glm::vec2> points, float width, engine::Color color) {
    engine::SpriteShape s;
    s.kind = engine::ShapeKind::Line;
    for (auto& p : points)
        p = ToUnit(p);
    s.points = std::move(points);
    // Measured against the box height alone: a width of 0.1 in a box 2 high gives 0.05.
    s.width = width / _extent.y;
    s.color = color;
    _shapes.push_back(std::move(s));
    return *this;
}

Sketch& Sketch::TurnedRect(glm::vec2 center, glm::vec2 size, float degrees, engine::Color color) {
    const float a = glm::radians(degrees);
    // The rectangle's own axes after the turn; a positive angle turns it counter-clockwise, since
    // y is up.
    const glm::vec2 ux(std::cos(a), std::sin(a)), uy(-std::sin(a), std::cos(a));
    const glm::vec2 hx = ux * (0.5f * size.x), hy = uy * (0.5f * size.y);
    return Polygon({center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy}, color);
}

Sketch& Sketch::Star(glm::vec2 center, float radius, engine::Color color) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones at 0.42 of it, 36 degrees apart,
        // starting at the top.
        const float r = (i % 2 == 0) ? radius : radius * 0.42f;
        const float a = glm::radians(90.f + 36.f * static_cast<float>(i));
        pts.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(pts), color);
}

engine::SpritePtr Sketch::Build(std::string name) const {
    // The unit box has lost the proportions, so the aspect ratio goes along: 4 by 2 gives 2.
    return engine::MakeSprite(std::move(name), _shapes, _extent.x / _extent.y);
}

} // namespace Exterminator
