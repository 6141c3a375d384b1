/*
 * Creates root objects owned by the scene and resolves slash-separated paths from them.
 */
#include "engine/scene/scene.h"

namespace engine {

SceneObject& Scene::CreateObject(std::string name) {
    auto obj = std::make_unique<SceneObject>(_world, this, nullptr, std::move(name));
    SceneObject& ref = *obj;
    _roots.push_back(std::move(obj));
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : _roots) {
        if (r->IsDestroyed() || r->Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        // For "a/b/c" the root "a" searches for "b/c"; if that fails, a later root also named "a"
        // is tried.
        if (SceneObject* found = r->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace engine
