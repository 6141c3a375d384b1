// ObjectPool: copies of one template made in advance under a parent and kept inactive. A copy is in use while it
// is active and back in the pool once it is deactivated; the pool never destroys or re-creates copies.
#pragma once
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/template.h"

namespace engine {

/// The first of the copies that still exists and is not active (put away), or null.
SceneObject* FirstInactive(const std::vector<Handle<SceneObject>>& copies);

class ObjectPool {
public:
    /// Makes `count` copies of the template at the parent's origin, unrotated, each deactivated at once. A null
    /// template makes null entries, so taking from the pool finds nothing.
    void Fill(const TemplatePtr& source, SceneObject& parent, int count);
    /// The first copy that is not active, or null when every copy is in use (or the pool is empty).
    SceneObject* TakeInactive() const;
    /// Copies currently active.
    int ActiveCount() const;
    int Size() const { return static_cast<int>(_copies.size()); }
    const std::vector<Handle<SceneObject>>& Copies() const { return _copies; }

private:
    std::vector<Handle<SceneObject>> _copies;
};

} // namespace engine
