#include "engine/render/shape_renderer.h"

#include <glm/common.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

std::shared_ptr<Sprite> ShapeRenderer::OneShapeSprite() {
    // Made with the renderer rather than at its first draw, which may come in the middle of a game.
    auto sprite = std::make_shared<Sprite>();
    sprite->shapes.resize(1);
    return sprite;
}

// A renderer out of view is first drawn when it scrolls in, and a hidden one when it is shown, in the middle of a
// game; its outline is copied into the sprite when it starts or is shown, so that first draw does not allocate.
void ShapeRenderer::OnEnable() {
    Renderer::OnEnable();
    SyncShape();
}

void ShapeRenderer::Start() {
    Renderer::Start();
    SyncShape();
}

void ShapeRenderer::SyncShape() {
    SpriteShape& s = _sprite->shapes.front();
    if (s.kind != kind || s.radius != radius || s.startDeg != startDeg || s.sweepDeg != sweepDeg || s.width != width ||
        s.points != points) {
        s.kind = kind;
        s.radius = radius;
        s.startDeg = startDeg;
        s.sweepDeg = sweepDeg;
        s.width = width;
        s.points.assign(points.begin(), points.end()); // capacity is kept, so steady frames do not allocate
        _tessellation.SpriteChanged();
    }
}

void ShapeRenderer::Draw(DrawContext& ctx) {
    SyncShape();
    const Transform& t = Node();
    // The shape stays white and the colour tints it, so a colour that changes does not measure the shape again.
    const glm::vec2 min = -pivot * size, max = min + size;
    _tessellation.Draw(ctx.list, ctx.Key(*this, ctx.Depth(t.Position())), ctx.MapFor(t.WorldMatrix()), _sprite, min,
                       max, color, false, ctx.list.View());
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
        _tessellation.KeepAsPicture(keepAsPicture);
        _tessellation.Draw(ctx.list, key, map, sprite, min, max, color, grey, ctx.list.View());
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
