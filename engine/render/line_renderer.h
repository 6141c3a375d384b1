// LineRenderer: a strip through points, in world space or the object's local space, with a width in world units
// and a colour running from start to end. Effects (trails, two-point lines) build on it.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    /// When false, positions are in the object's local space.
    bool useWorldSpace = true;
    float width = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;

    void SetPosition(size_t index, glm::vec3 p) {
        if (index < positions.size())
            positions[index] = p;
    }
    void Draw(DrawContext& context) override;

private:
    std::vector<glm::vec3> _scratch;
};

} // namespace engine
