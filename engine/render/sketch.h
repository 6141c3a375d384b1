// Sketch: a picture laid out in the units of the object it will cover (origin at the centre, y up, `extent` wide
// and high) instead of the sprite's unit box, so art reads like a plan with measurements.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/picture.h"
#include "engine/render/sprite.h"

namespace engine {

class Sketch {
public:
    explicit Sketch(glm::vec2 extent) : _extent(extent) {}

    glm::vec2 Extent() const { return _extent; }
    Sketch& Rect(glm::vec2 center, glm::vec2 size, Color color);
    /// `radius`: the corner radius in local units.
    Sketch& RoundRect(glm::vec2 center, glm::vec2 size, float radius, Color color);
    /// `share`: the corner radius as a share of the shorter side (0.5 rounds the short ends right off), for parts
    /// whose roundness stays when they are resized.
    Sketch& Rounded(glm::vec2 center, glm::vec2 size, float share, Color color) {
        return Boxed(ShapeKind::RoundedRect, center, size, color, share);
    }
    Sketch& Ellipse(glm::vec2 center, glm::vec2 size, Color color);
    Sketch& Circle(glm::vec2 center, float radius, Color color) {
        return Ellipse(center, {2 * radius, 2 * radius}, color);
    }
    /// A ring of outer radius `radius` and the given thickness, in local units.
    Sketch& Ring(glm::vec2 center, float radius, float thickness, Color color);
    Sketch& Polygon(std::vector<glm::vec2> points, Color color);
    /// A line strip of constant width, in local units.
    Sketch& Line(std::vector<glm::vec2> points, float width, Color color);
    /// A rectangle turned by degrees about its centre (drawn as a polygon).
    Sketch& TurnedRect(glm::vec2 center, glm::vec2 size, float degrees, Color color);
    /// A five-pointed star, one point straight up.
    Sketch& Star(glm::vec2 center, float radius, Color color);

    SpritePtr Build(std::string name) const;
    /// The sprite with the extent it is drawn into.
    Picture Done(std::string name) const { return {Build(std::move(name)), _extent}; }

private:
    glm::vec2 ToUnit(glm::vec2 p) const { return p / _extent + glm::vec2(0.5f); }
    Sketch& Boxed(ShapeKind kind, glm::vec2 center, glm::vec2 size, Color color, float radius = 0.f);
    glm::vec2 _extent;
    std::vector<SpriteShape> _shapes;
};

} // namespace engine
