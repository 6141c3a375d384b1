#include "engine/render/shape_renderer.h"

#include <glm/common.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void ShapeRenderer::Draw(DrawContext& ctx) {
    const Transform& t = Node();
    const glm::mat4 model = t.WorldMatrix();
    _shape.kind = kind;
    _shape.color = color;
    _shape.radius = radius;
    _shape.startDeg = startDeg;
    _shape.sweepDeg = sweepDeg;
    _shape.width = width;
    _shape.points.assign(points.begin(), points.end()); // capacity is kept, so steady frames do not allocate
    const glm::vec2 min = -pivot * size, max = min + size;
    ctx.list.BeginTriangles(ctx.Key(*this, ctx.Depth(t.Position())));
    DrawSpriteShape(ctx.list, ctx.MapFor(model), _shape, min, max, Color::White(), false);
    ctx.list.EndTriangles();
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    const Transform& t = Node();
    const glm::mat4 model = t.WorldMatrix();
    glm::vec2 min = -pivot * size, max = min + size;
    if (flipX)
        std::swap(min.x, max.x);
    if (flipY)
        std::swap(min.y, max.y);
    const ScreenMap map = ctx.MapFor(model);
    const SortKey key = ctx.Key(*this, ctx.Depth(t.Position()));
    if (sprite) {
        const ScreenRect view = ctx.list.HasClip() ? ctx.list.Clip()
                                                   : ScreenRect{0.f, 0.f, static_cast<float>(ctx.list.Width()),
                                                                static_cast<float>(ctx.list.Height())};
        _tessellation.Draw(ctx.list, key, map, sprite, min, max, color, grey, view);
        return;
    }
    ctx.list.BeginTriangles(key);
    shapes::Rect(ctx.list, map, glm::min(min, max), glm::max(min, max), grey ? color.Greyed() : color);
    ctx.list.EndTriangles();
}

void BoxWorldBounds(const Transform& t, glm::vec2 size, glm::vec2 pivot, glm::vec3& min, glm::vec3& max) {
    const glm::vec2 lo = -pivot * size;
    const glm::vec2 hi = lo + size;
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    min = max = t.TransformPoint({corners[0], 0.f});
    for (int i = 1; i < 4; ++i) {
        const glm::vec3 w = t.TransformPoint({corners[i], 0.f});
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

bool ShapeRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    BoxWorldBounds(Node(), size, pivot, min, max);
    return true;
}

bool SpriteRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const {
    BoxWorldBounds(Node(), size, pivot, min, max);
    return true;
}

} // namespace engine
