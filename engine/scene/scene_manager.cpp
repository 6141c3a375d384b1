/*
 * Loads scenes by running registered builders, one queued request at a time, and owns the scenes
 * in between. LoadSceneAsync only queues; Process, called once a frame, advances the front request
 * and hands it to Activate, which destroys the outgoing scenes before building the new one. The
 * persistent scene sits outside _scenes, so loads leave alone the roots that DontDestroyOnLoad
 * moves there, and outgoing scenes wait in _unloaded until a later Process.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

SceneManager::SceneManager(World& world)
    : _world(world), _persistent(std::make_unique<Scene>(world, "DontDestroyOnLoad")) {
    // An empty scene from the start keeps _active valid before the first load.
    _scenes.push_back(std::make_unique<Scene>(world, "Untitled"));
    _active = _scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered; nothing was loaded");
        op->Complete(true);
        return op;
    }
    _pending.push_back({name, op, _world.GetTime().FrameCount()});
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return *_active;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(_scenes.size() + 1);
    out.push_back(_persistent.get());
    for (const auto& s : _scenes)
        out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    if (root->Parent()) {
        Log::Warning("DontDestroyOnLoad works on root objects; keeping the root of '" + object.Name() + "'");
        while (root->Parent())
            root = root->Parent();
    }
    Scene* from = root->GetScene();
    if (engine::Expected(from == _persistent.get()))
        return;
    auto& roots = from->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; });
    if (engine::Expected(it == roots.end()))
        return;
    auto owned = std::move(*it);
    roots.erase(it);
    // Only a root's _scene counts, since GetScene climbs to the root, so the descendants need no
    // change.
    owned->_scene = _persistent.get();
    _persistent->_roots.push_back(std::move(owned));
    _world.TreeReordered();
}

void SceneManager::Process() {
    _unloaded.clear(); // their objects were freed by last frame's sweep
    if (engine::Expected(_pending.empty()))
        return;
    Pending& p = _pending.front();
    if (engine::Expected(_world.GetTime().FrameCount() <= p.requestFrame))
        return; // a load never completes inside the call
    // From 0, a request made in frame 10 reaches 0.45 in frame 11 and 0.9 in frame 12, where it
    // may activate.
    p.op->progress = std::min(0.9f, p.op->progress + 0.45f);
    if (engine::Expected(p.op->progress < 0.9f || !p.op->allowSceneActivation))
        return;
    // Taken off the queue before activation, because hooks and builders may call LoadSceneAsync
    // and grow _pending, which would leave p dangling.
    Pending taken = std::move(p);
    _pending.erase(_pending.begin());
    Activate(taken);
}

void SceneManager::Activate(Pending& pending) {
    // Outgoing scenes unload first, so their OnDisable/OnDestroy run before the incoming Awake.
    for (auto& scene : _scenes) {
        // Destroy removes each root from scene->_roots, so the walk needs its own copy.
        std::vector<SceneObject*> roots;
        for (auto& r : scene->_roots)
            roots.push_back(r.get());
        for (SceneObject* r : roots)
            Destroy(*r);
        _unloaded.push_back(std::move(scene));
    }
    _scenes.clear();
    _scenes.push_back(std::make_unique<Scene>(_world, pending.name));
    Scene& scene = *_scenes.back();
    _active = &scene;
    _world.BeginBuild();
    _builders[pending.name](scene);
    _world.EndBuild();
    pending.op->Complete();
}

void SceneManager::UnloadAll() {
    _pending.clear();
    // The scenes themselves stay, so _active remains valid; only their roots go.
    for (Scene* scene : LoadedScenes()) {
        std::vector<SceneObject*> roots;
        for (auto& r : scene->_roots)
            roots.push_back(r.get());
        for (SceneObject* r : roots)
            Destroy(*r);
    }
}

} // namespace engine
