// Object paths of the scripted driver: object names joined by "/", matched against the end of an object's path
// from its scene root; "A//B" lets any objects stand between A and B (B anywhere below A), so a path need not
// name layout objects; an element may end in [N] to take the N-th (from 0) active sibling of that name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace app {

struct PathElement {
    std::string name;
    int index = -1; // -1: any
    /// The path said "//" before this element: the element before it may be any ancestor, not just the parent.
    bool anyDepth = false;
};

using ObjectPath = std::vector<PathElement>;

/// Nothing for an empty path, an empty element (a leading, trailing or tripled "/"), or a malformed index.
std::optional<ObjectPath> ParsePath(std::string_view text);

/// The first active object, depth-first through the loaded scenes (the survivors' scene first), whose path ends
/// with `path`. Transient pointer.
engine::SceneObject* FindActive(engine::World& world, const ObjectPath& path);
/// Every active object whose path ends with `path`, in the same order (transient pointers; `out` is replaced).
void FindAllActive(engine::World& world, const ObjectPath& path, std::vector<engine::SceneObject*>& out);
/// The same over every live object, active or not (for "gone": no such object at all).
engine::SceneObject* FindAny(engine::World& world, const ObjectPath& path);

} // namespace app
