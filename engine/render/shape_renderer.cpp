#include "engine/render/shape_renderer.h"

#include "engine/scene/scene_object.h"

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
        DrawSprite(ctx.list, key, map, *sprite, min, max, color, grey);
        return;
    }
    ctx.list.BeginTriangles(key);
    shapes::Rect(ctx.list, map, glm::min(min, max), glm::max(min, max), grey ? color.Greyed() : color);
    ctx.list.EndTriangles();
}

} // namespace engine
