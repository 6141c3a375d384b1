// VisibilityListener: the hooks a component mixes in to hear when its object comes into or leaves the view of
// every camera; VisibilityTracker: the per-frame pass that decides it from renderer bounds, without drawing; and the
// screen test by which drawing leaves out what cannot reach the view.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/handle.h"
#include "engine/scene/remembered_cast.h"

namespace engine {

class Camera;
class Renderer;
class SceneObject;

/// Mix into a component (class Cloud : public Component, public VisibilityListener). An object is seen while some
/// active, enabled renderer on it overlaps the view of some active, enabled camera whose culling mask has the
/// renderer's layer. Each enabled listener on an active object hears the change from seen by no camera to seen
/// (OnBecameVisible) and back (OnBecameInvisible), after the late-update pass; a handler may destroy objects.
/// An object is not seen until its first pass, so the first frame in view calls OnBecameVisible.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

/// Whether the local box [lo, hi], mapped to the screen and grown there by `marginPx`, may reach `view`. A box with
/// a corner behind the viewer counts as reaching it: the shape code decides those.
bool LocalBoxMayReach(const ScreenMap& map, glm::vec2 lo, glm::vec2 hi, float marginPx, const ScreenRect& view);

/// Whether a renderer's world bounds overlap what the camera sees: for an orthographic camera its world
/// rectangle, for a perspective one the viewport, from the bounds' corners in front of the camera.
bool CameraSees(const Camera& camera, const Renderer& renderer);

/// Owned by the render service, which runs Update in the late-update phase with its cameras and enabled renderers.
/// Only objects that carry a listener are tracked.
class VisibilityTracker {
public:
    /// Made with room for a busy scene's listeners, so their first time seen together is not mid-game.
    VisibilityTracker();
    void Update(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers);

private:
    struct Entry {
        uint32_t slot;
        uint32_t generation;
        Handle<SceneObject> object;
        bool operator<(const Entry& o) const { return slot != o.slot ? slot < o.slot : generation < o.generation; }
        bool operator==(const Entry& o) const { return slot == o.slot && generation == o.generation; }
    };
    struct Change {
        Handle<SceneObject> object;
        bool visible;
    };
    struct Call {
        Handle<Component> listener;
        bool visible;
    };
    bool Listens(const SceneObject& object);

    RememberedCast<VisibilityListener> _listenerOf;
    std::vector<Camera*> _active;
    std::vector<Entry> _seen, _seenNow;
    std::vector<Change> _changes;
    std::vector<Call> _calls;
};

} // namespace engine
