// Scenes registered by name with a builder; loading replaces every loaded scene but the survivors.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/async_operation.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) != 0; }

    /// Starts loading; the load completes in a later frame. Progress climbs to 0.9 and stops there while the
    /// operation's allowSceneActivation is false. On activation the outgoing scenes are unloaded (their
    /// OnDisable/OnDestroy run) before the incoming scene is built and made active, before its objects' Start.
    /// An unknown name logs an error and gives an operation that completes as failed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// The scene that new objects go to.
    Scene& GetActiveScene();
    /// Loaded scenes, the survivors' scene first.
    std::vector<Scene*> LoadedScenes() const;
    /// Calls fn(Scene&) for each loaded scene in LoadedScenes() order, without building a list (per-frame walks).
    template <class Fn> void ForEachLoadedScene(Fn&& fn) const {
        fn(*_persistent);
        for (size_t i = 0; i < _scenes.size(); ++i)
            fn(*_scenes[i]);
    }
    /// Moves a root object to the scene that survives loads.
    void DontDestroyOnLoad(SceneObject& object);
    bool IsLoading() const { return !_pending.empty(); }

    /// Drives pending loads; called once a frame by the world.
    void Process();
    /// Unloads everything, survivors included (world shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int64_t requestFrame;
    };
    void Activate(Pending& pending);

    World& _world;
    std::map<std::string, SceneBuilder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<Scene>> _unloaded; // kept until their objects are swept
    Scene* _active = nullptr;
    std::vector<Pending> _pending;
};

} // namespace engine
