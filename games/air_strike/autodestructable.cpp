#include "games/air_strike/autodestructable.h"

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Exterminator {
namespace {

/// Whether the renderer's box (size around pivot, in its object's plane) overlaps the camera's viewport.
bool SeenBy(const engine::Camera& camera, const engine::Transform& t, glm::vec2 size, glm::vec2 pivot) {
    const glm::vec2 lo = -pivot * size;
    const glm::vec2 hi = lo + size;
    const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    glm::vec2 vmin(1e30f), vmax(-1e30f);
    for (const glm::vec2& c : corners) {
        const glm::vec3 v = camera.WorldToViewportPoint(t.TransformPoint({c, 0.f}));
        if (v.z <= 0.f)
            return false;
        vmin = glm::min(vmin, glm::vec2(v));
        vmax = glm::max(vmax, glm::vec2(v));
    }
    return vmax.x >= 0.f && vmin.x <= 1.f && vmax.y >= 0.f && vmin.y <= 1.f;
}

} // namespace

bool Autodestructable::IsVisible() const {
    std::vector<engine::ShapeRenderer*> shapes;
    std::vector<engine::SpriteRenderer*> sprites;
    GetSceneObject().GetComponentsInChildren<engine::ShapeRenderer>(shapes);
    GetSceneObject().GetComponentsInChildren<engine::SpriteRenderer>(sprites);
    for (const engine::Camera* camera : engine::RenderService::Of(GetWorld()).Cameras()) {
        auto sees = [camera](const engine::Renderer& r) {
            return r.Enabled() && (camera->cullingMask & (1u << r.renderLayer)) != 0;
        };
        for (const engine::ShapeRenderer* s : shapes) {
            if (sees(*s) && SeenBy(*camera, s->Node(), s->size, s->pivot))
                return true;
        }
        for (const engine::SpriteRenderer* s : sprites) {
            if (sees(*s) && SeenBy(*camera, s->Node(), s->size, s->pivot))
                return true;
        }
    }
    return false;
}

void Autodestructable::Update() {
    // Only a change from seen to unseen counts: a cloud made above the top edge must first come into view.
    const bool visible = IsVisible();
    if (_wasVisible && !visible) {
        engine::Destroy(GetSceneObject());
        return;
    }
    _wasVisible = _wasVisible || visible;
}

} // namespace Exterminator
