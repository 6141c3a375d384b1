// TrailRenderer: point sampling and ageing, and a ribbon whose width and colour follow each point's age.
#include "engine/fx/trail_renderer.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/fx/effects_service.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Room reserved when a trail is enabled (a rocket leaving, a ball kicked), so the flight itself allocates nothing.
constexpr size_t kReservedPoints = 64;
} // namespace

void TrailRenderer::OnEnable() {
    // Sample runs only for registered trails, so this call is what makes points appear. The three
    // drawing buffers get one slot more than the points because Draw may append the live head.
    EffectsService::Of(GetWorld()).AddTrail(*this);
    _points.reserve(kReservedPoints);
    _screen.reserve(kReservedPoints + 1);
    _halfWidth.reserve(kReservedPoints + 1);
    _colors.reserve(kReservedPoints + 1);
}

void TrailRenderer::OnDisable() {
    // The service is looked up without assuming it exists; with none there is nothing to
    // unregister from.
    if (auto* fx = GetWorld().FindService<EffectsService>())
        fx->RemoveTrail(*this);
}

void TrailRenderer::Sample() {
    const double now = GetWorld().GetTime().TimeSinceStart();
    // Points are stored in order of birth, so the scan can stop at the first one still young
    // enough.
    while (_first < _points.size() && now - _points[_first].born >= static_cast<double>(time) - 1e-6)
        ++_first;
    // Compacts when no live point is left, or when the next push would grow the vector while aged
    // points still fill its front. With capacity 64, size 64 and _first 10, the 54 live points
    // move down and no allocation follows.
    if (_first == _points.size() || (_first > 0 && _points.size() == _points.capacity())) {
        _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(_first));
        _first = 0;
    }
    const glm::vec3 head = Node().Position();
    const bool hadHead = _hasLastHead;
    const glm::vec3 lastHead = _lastHead;
    // Recorded even while not emitting, so a trail switched on again starts from the previous
    // sample's position.
    _lastHead = head;
    _hasLastHead = true;
    if (engine::Expected(!emitting))
        return;
    if (_points.empty()) {
        // A trail starts where the object set off from, once it has moved; one standing still leaves nothing.
        if (engine::Expected(!hadHead || glm::distance(lastHead, head) < minVertexDistance))
            return;
        _points.push_back({lastHead, now});
    }
    // Also runs right after the starting point was added, so a first move of 0.2 with a spacing of
    // 0.05 leaves two points, both born now. One sample adds no points in between, however far the
    // object went.
    if (glm::distance(_points.back().position, head) >= minVertexDistance)
        _points.push_back({head, now});
}

void TrailRenderer::Draw(DrawContext& ctx) {
    // A positive time also protects the division by it below.
    if (engine::Expected(_first == _points.size() || time <= 0.f))
        return;
    const double now = GetWorld().GetTime().TimeSinceStart();
    const ScreenMap map = ctx.MapFor(glm::mat4(1.f));
    const glm::vec3 up = ctx.camera.Node().Up();
    _screen.clear();
    _halfWidth.clear();
    _colors.clear();
    auto add = [&](glm::vec3 p, float age) {
        glm::vec2 s, s2;
        // Mapping a second point one unit along the camera's up gives the pixels per world unit at
        // this depth. A point that cannot be mapped is left out of all three buffers, keeping
        // their indices aligned.
        if (engine::Expected(!map.Map(p, s) || !map.Map(p + up, s2)))
            return;
        const float t = std::clamp(age / time, 0.f, 1.f);
        _screen.push_back(s);
        // With widths 0.2 to 0, half the time gone and 100 pixels per unit, this gives 0.5 * 0.1 *
        // 100 = 5 pixels.
        _halfWidth.push_back(0.5f * (startWidth + (endWidth - startWidth) * t) * glm::length(s2 - s));
        _colors.push_back(Color::Lerp(startColor, endColor, t));
    };
    for (size_t i = _first; i < _points.size(); ++i)
        add(_points[i].position, static_cast<float>(now - _points[i].born));
    const glm::vec3 head = Node().Position();
    if (emitting && glm::distance(_points.back().position, head) > 1e-6f)
        add(head, 0.f);
    if (engine::Expected(_screen.size() < 2))
        return;

    ctx.list.BeginTriangles(ctx.Key(*this, ctx.Depth(head)));
    glm::vec2 lastNormal(0.f, 1.f);
    const size_t n = _screen.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 d = _screen[std::min(i + 1, n - 1)] - _screen[i > 0 ? i - 1 : 0];
        const float len = glm::length(d);
        // Where the neighbours nearly coincide on screen there is no usable direction, so the
        // previous normal carries on.
        const glm::vec2 normal = len > 1e-4f ? glm::vec2(-d.y, d.x) / len : lastNormal;
        lastNormal = normal;
        ctx.list.AddVertex(_screen[i] + normal * _halfWidth[i], _colors[i]);
        ctx.list.AddVertex(_screen[i] - normal * _halfWidth[i], _colors[i]);
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, a is 0 and the quad becomes
            // triangles 0, 1, 2 and 1, 3, 2.
            const auto a = static_cast<uint32_t>(2 * (i - 1));
            ctx.list.AddTriangle(a, a + 1, a + 2);
            ctx.list.AddTriangle(a + 1, a + 3, a + 2);
        }
    }
    ctx.list.EndTriangles();
}

} // namespace engine
