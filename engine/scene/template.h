// Templates: named descriptions that build a fresh object tree on every instantiation, so references made
// inside a copy always point inside that copy. Templates with resource paths live in a table.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/scene_object.h"

namespace engine {

struct Template {
    std::string name;
    /// Fills the new root (already named `name`): children, components, placement.
    std::function<void(SceneObject& root)> build;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<void(SceneObject&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

enum class Placement {
    /// The copy keeps the placement the template gives it, as seen in the world.
    KeepWorld,
    /// The copy takes the template's placement as its local placement under the parent.
    KeepLocal,
};

/// Builds a copy named exactly as the template, under `parent` (null: a root of the active scene). Awake and
/// OnEnable of the copy's components run inside this call, after the whole tree exists.
SceneObject& Instantiate(const TemplatePtr& source, SceneObject* parent, Placement placement = Placement::KeepWorld);
/// Copies a live object through the template it was built from, then takes over its local placement.
/// Null when the object was not built from a template.
SceneObject* Instantiate(const SceneObject& source, SceneObject* parent);

/// Resource-path table ("Game/prefabs/wall").
class Templates {
public:
    static void Register(const std::string& path, TemplatePtr t);
    /// Null for an unknown path.
    static TemplatePtr Load(const std::string& path);
};

} // namespace engine
