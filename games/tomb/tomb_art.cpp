/*
 * Builds the tomb's shapes as child objects and supplies the slope and easing helpers. Poly and
 * Strip both go through Outline, which turns points in the parent's units into a placed box with
 * points relative to it, and Outline in turn creates its object through Shape.
 */
#include "games/tomb/tomb_art.h"

#include <algorithm>
#include <limits>

#include "engine/render/drawn_parts.h"

namespace Sapper::Art {

engine::ShapeRenderer& Shape(engine::SceneObject& parent, const std::string& name, engine::ShapeKind kind, glm::vec2 at,
                             glm::vec2 size, Color color, int order) {
    engine::SceneObject& o = parent.CreateChild(name);
    o.GetTransform().SetLocalPosition({at, 0.f});
    return engine::ShowShape(o, kind, size, color, order);
}

namespace {
// Points (1, 2) and (3, 6) give a box at (1, 2) of size (2, 4) and the stored points (0, 0) and
// (1, 1). `points` must not be empty, as the box comes from them.
engine::ShapeRenderer& Outline(engine::SceneObject& parent, const std::string& name, engine::ShapeKind kind,
                               const std::vector<glm::vec2>& points, Color color, int order) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A flat outline has no extent on one axis; the minimum keeps the division below from being by
    // zero.
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(1e-3f));
    engine::ShapeRenderer& r = Shape(parent, name, kind, lo, size, color, order);
    r.pivot = {0.f, 0.f};
    for (glm::vec2 p : points)
        r.points.push_back((p - lo) / size);
    return r;
}
} // namespace

engine::ShapeRenderer& Poly(engine::SceneObject& parent, const std::string& name, const std::vector<glm::vec2>& points,
                            Color color, int order) {
    return Outline(parent, name, engine::ShapeKind::Polygon, points, color, order);
}

engine::ShapeRenderer& Strip(engine::SceneObject& parent, const std::string& name, const std::vector<glm::vec2>& points,
                             float width, Color color, int order) {
    engine::ShapeRenderer& r = Outline(parent, name, engine::ShapeKind::Line, points, color, order);
    // The width is stored as a fraction of the box height: 0.1 on a strip 2 high becomes 0.05.
    r.width = width / r.size.y;
    return r;
}

std::vector<glm::vec2> Band(float x0, float x1, float b0, float b1) {
    // Corners run round the band, lower edge first: Band(0, 2, 1, 3) gives (0, 1), (2, 2), (2, 4),
    // (0, 3).
    return {{x0, 0.5f * x0 + b0}, {x1, 0.5f * x1 + b0}, {x1, 0.5f * x1 + b1}, {x0, 0.5f * x0 + b1}};
}

engine::AnimatorState State(std::string name, float length, bool loop, std::function<void(float)> apply) {
    return {.name = std::move(name), .length = length, .loop = loop, .apply = std::move(apply)};
}

float Smooth(float p) {
    // Progress outside 0..1 is held at the ends, where the curve is flat; 0.25 gives about 0.156.
    p = std::clamp(p, 0.f, 1.f);
    return p * p * (3.f - 2.f * p);
}

} // namespace Sapper::Art
