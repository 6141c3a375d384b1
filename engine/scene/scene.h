// A loaded scene: a name and its root objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Scene {
public:
    Scene(World& world, std::string name) : _world(world), _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    World& GetWorld() const { return _world; }
    SceneObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    /// A root by name or a "root/child" path, inactive objects included.
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    friend void Destroy(SceneObject&);
    World& _world;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace engine
