// The late-update visibility pass: which listening objects some camera sees this frame, compared with last frame,
// delivered after the walk so handlers may change the scene freely.
#include "engine/render/visibility.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool LocalBoxMayReach(const ScreenMap& map, glm::vec2 lo, glm::vec2 hi, float marginPx, const ScreenRect& view) {
    const glm::mat4& m = map.m;
    glm::vec2 smin{0.f}, smax{0.f};
    if (m[0][3] == 0.f && m[1][3] == 0.f && m[3][3] == 1.f && map.nearW <= 1.f) {
        // An affine mapping of the plane (an orthographic view, a canvas): the box's screen bounds are its centre's
        // image widened by the absolute linear part applied to its half size, without mapping each corner.
        const glm::vec2 c = 0.5f * (lo + hi), h = 0.5f * glm::abs(hi - lo);
        const glm::vec2 at =
            glm::vec2(m[0][0] * c.x + m[1][0] * c.y + m[3][0], m[0][1] * c.x + m[1][1] * c.y + m[3][1]) * map.scale +
            map.offset;
        const glm::vec2 reach = glm::vec2(std::abs(m[0][0]) * h.x + std::abs(m[1][0]) * h.y,
                                          std::abs(m[0][1]) * h.x + std::abs(m[1][1]) * h.y) *
                                glm::abs(map.scale);
        smin = at - reach;
        smax = at + reach;
    } else {
        const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p;
            if (!map.Map(corners[i], p))
                return true;
            smin = i == 0 ? p : glm::min(smin, p);
            smax = i == 0 ? p : glm::max(smax, p);
        }
    }
    return smax.x + marginPx >= view.x0 && smin.x - marginPx <= view.x1 && smax.y + marginPx >= view.y0 &&
           smin.y - marginPx <= view.y1;
}

bool CameraSees(const Camera& camera, const Renderer& renderer) {
    if (renderer.renderLayer >= 32 || (camera.cullingMask & (1u << renderer.renderLayer)) == 0)
        return false;
    glm::vec3 lo, hi;
    if (!renderer.WorldBounds(lo, hi))
        return false;
    const bool perspective = camera.projection == Projection::Perspective;
    glm::vec2 vmin(0.f), vmax(0.f);
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const glm::vec3 v = camera.WorldToViewportPoint(corner);
        // A perspective projection of a point behind the camera flips across the screen; such points are unseen.
        if (perspective && v.z <= 0.f)
            continue;
        vmin = any ? glm::min(vmin, glm::vec2(v)) : glm::vec2(v);
        vmax = any ? glm::max(vmax, glm::vec2(v)) : glm::vec2(v);
        any = true;
    }
    return any && vmax.x >= 0.f && vmin.x <= 1.f && vmax.y >= 0.f && vmin.y <= 1.f;
}

bool VisibilityTracker::Listens(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && _listenerOf(*c))
            return true;
    }
    return false;
}

VisibilityTracker::VisibilityTracker() {
    _active.reserve(8);
    _seen.reserve(256);
    _seenNow.reserve(256);
    _changes.reserve(64);
    _calls.reserve(64);
}

void VisibilityTracker::Update(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers) {
    _active.clear();
    for (Camera* c : cameras) {
        if (c->IsActiveAndEnabled())
            _active.push_back(c);
    }
    // An object is seen through any of its renderers; those are all enabled, on active objects.
    _seenNow.clear();
    for (size_t i = 0; i < renderers.size() && !_active.empty(); ++i) {
        const Renderer& r = *renderers[i];
        SceneObject& object = r.GetSceneObject();
        if (!Listens(object))
            continue;
        for (const Camera* camera : _active) {
            if (CameraSees(*camera, r)) {
                _seenNow.push_back({object.Slot(), object.Generation(), object.GetHandle()});
                break;
            }
        }
    }
    std::sort(_seenNow.begin(), _seenNow.end());
    _seenNow.erase(std::unique(_seenNow.begin(), _seenNow.end()), _seenNow.end()); // one entry per object

    // Both lists are sorted: one merge finds the objects that came into view and those that left it.
    _changes.clear();
    size_t a = 0, b = 0;
    while (a < _seen.size() || b < _seenNow.size()) {
        if (b == _seenNow.size() || (a < _seen.size() && _seen[a] < _seenNow[b])) {
            _changes.push_back({_seen[a++].object, false});
        } else if (a == _seen.size() || _seenNow[b] < _seen[a]) {
            _changes.push_back({_seenNow[b++].object, true});
        } else {
            ++a;
            ++b;
        }
    }
    _seen.swap(_seenNow);

    // Snapshot every listener first: a handler may destroy, add or disable components anywhere.
    _calls.clear();
    for (const Change& change : _changes) {
        SceneObject* o = change.object.Get();
        if (!o || !o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->Components()) {
            if (c->Enabled() && !c->IsDestroyed() && _listenerOf(*c))
                _calls.push_back({c->GetHandle(), change.visible});
        }
    }
    for (size_t i = 0; i < _calls.size(); ++i) {
        const Call call = _calls[i];
        Component* c = call.listener.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        VisibilityListener* listener = _listenerOf(*c);
        if (call.visible) {
            listener->OnBecameVisible();
        } else {
            listener->OnBecameInvisible();
        }
    }
}

} // namespace engine
