// Sketch: draws a sprite in the units of the object it will cover (origin at the centre, y up) instead of the
// sprite's unit box, so the air-strike art reads like a plan with measurements.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"

namespace Exterminator {

class Sketch {
public:
    /// The covered box: width and height in local units.
    explicit Sketch(glm::vec2 extent) : _extent(extent) {}

    glm::vec2 Extent() const { return _extent; }
    Sketch& Rect(glm::vec2 center, glm::vec2 size, engine::Color color);
    /// radius: corner radius in local units.
    Sketch& RoundRect(glm::vec2 center, glm::vec2 size, float radius, engine::Color color);
    Sketch& Ellipse(glm::vec2 center, glm::vec2 size, engine::Color color);
    Sketch& Circle(glm::vec2 center, float radius, engine::Color color) {
        return Ellipse(center, {2 * radius, 2 * radius}, color);
    }
    /// A ring of outer radius `radius` and the given thickness, in local units.
    Sketch& Ring(glm::vec2 center, float radius, float thickness, engine::Color color);
    Sketch& Polygon(std::vector<glm::vec2> points, engine::Color color);
    /// A line strip of constant width, in local units.
    Sketch& Line(std::vector<glm::vec2> points, float width, engine::Color color);
    /// A rectangle turned by degrees about its centre (drawn as a polygon).
    Sketch& TurnedRect(glm::vec2 center, glm::vec2 size, float degrees, engine::Color color);
    /// A five-pointed star.
    Sketch& Star(glm::vec2 center, float radius, engine::Color color);

    engine::SpritePtr Build(std::string name) const;

private:
    glm::vec2 ToUnit(glm::vec2 p) const { return p / _extent + glm::vec2(0.5f); }
    glm::vec2 _extent;
    std::vector<engine::SpriteShape> _shapes;
};

} // namespace Exterminator
