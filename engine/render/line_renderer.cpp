/*
 * Builds one triangle command per draw from the points, sorted as a whole by the depth of their
 * mean world position.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/guard.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/scene_object.h"

namespace engine {

void LineRenderer::Draw(DrawContext& ctx) {
    if (engine::Expected(positions.size() < 2))
        return;
    const glm::mat4 model = useWorldSpace ? glm::mat4(1.f) : Node().WorldMatrix();
    // Works on a copy, so closing the loop leaves positions unchanged.
    _scratch.assign(positions.begin(), positions.end());
    if (loop)
        _scratch.push_back(positions.front());
    // A closed loop counts its first point twice: x of 0, 3 and 6 gives 9 / 4 = 2.25.
    glm::vec3 mid{0.f};
    for (const auto& p : _scratch)
        mid += glm::vec3(model * glm::vec4(p, 1.f));
    mid /= static_cast<float>(_scratch.size());
    ctx.list.BeginTriangles(ctx.Key(*this, ctx.Depth(mid)));
    shapes::Polyline3D(ctx.list, ctx.MapFor(model), _scratch, width, startColor, endColor);
    ctx.list.EndTriangles();
}

} // namespace engine
