// World: the frame loop, the scene manager, routines, and per-world services. One world is current at a time.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace engine {

/// Frame phases that modules above the scene layer plug into, listed in frame order (World::Step runs them).
enum class Phase { Input, Physics, LateUpdate, Tweens, Queue, Draw };

/// A per-world service (tween runner, physics, audio...). Destroyed after every scene has unloaded.
class Service {
public:
    virtual ~Service() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being stepped; null when none exists.
    static World* Current();

    /// One frame of dt seconds (unscaled), in the engine's frame order (see the definition). Headless runs use a
    /// fixed 1/60 s.
    void Step(float dt);
    /// Steps whole frames of dt until the given unscaled time has passed.
    void Advance(float seconds, float dt = 1.f / 60.f);

    Time& GetTime() { return _time; }
    SceneManager& Scenes() { return *_scenes; }
    /// A new root object in the active scene.
    SceneObject& CreateObject(std::string name);

    int AddSystem(Phase phase, std::function<void(float dt)> system);
    void RemoveSystem(int id);
    /// Runs on the main thread in the queue phase of the next frame; items posted while delivering wait a frame.
    void Post(std::function<void()> item);

    template <class T> T& GetService() {
        auto it = _services.find(typeid(T));
        if (it == _services.end()) {
            auto owned = std::make_unique<T>(*this);
            T& ref = *owned;
            _serviceOrder.push_back(typeid(T));
            _services.emplace(typeid(T), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T> T* FindService() {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// First component of that type in the loaded scenes (active objects only unless asked).
    template <class T> T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* s : _scenes->LoadedScenes()) {
            for (const auto& root : s->Roots()) {
                if (root->IsDestroyed())
                    continue;
                if (T* t = root->GetComponentInChildren<T>(includeInactive))
                    return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : _scenes->LoadedScenes()) {
            for (const auto& root : s->Roots()) {
                if (!root->IsDestroyed())
                    root->GetComponentsInChildren<T>(out, includeInactive);
            }
        }
        return out;
    }
    /// An active object by "a/b/c" path from a scene root, in any loaded scene.
    SceneObject* FindObject(std::string_view path);

    /// Changes whenever objects already in the tree change their order in a depth-first walk of the loaded scenes
    /// (re-parenting, sibling order, a move to the surviving scene). Objects coming or going do not count: a service
    /// that keeps its components in tree order hears of those from the components themselves.
    uint64_t TreeVersion() const { return _treeVersion; }
    /// Scene layer only.
    void TreeReordered() { ++_treeVersion; }

    /// While a build is open, new components wait; closing the outermost build runs their Awake/OnEnable in
    /// creation order, so a template's components see the whole tree in Awake.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool Building() const { return _buildDepth > 0; }

    // Internal to the scene layer.
    void OnComponentAttached(Component& c);
    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopRoutines(const Component& owner);

private:
    struct RoutineEntry {
        uint64_t id;
        Handle<Component> owner;
        uint32_t epoch;
        std::unique_ptr<Routine> routine;
    };
    struct SystemEntry {
        int id;
        Phase phase;
        std::function<void(float)> run;
    };
    void RunSystems(Phase phase, float dt);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunQueue();
    void Sweep();
    void CollectUpdates(SceneObject& o);

    Time _time;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<SystemEntry> _systems;
    int _nextSystemId = 1;
    std::vector<std::function<void()>> _queue, _delivering;
    std::vector<Handle<Component>> _pendingStarts, _startingNow;
    std::vector<Component*> _updateSnapshot;
    std::vector<RoutineEntry> _routines;
    std::vector<std::unique_ptr<Routine>> _spareRoutines; // empty, kept for the next routine started
    uint64_t _nextRoutineId = 1;
    int _buildDepth = 0;
    uint64_t _treeVersion = 0;
    std::vector<Handle<Component>> _pendingActivation;
    std::vector<std::unique_ptr<SceneObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    std::vector<std::unique_ptr<SceneObject>> _sweptObjects; // the kept buffers Sweep empties the lists into
    std::vector<std::unique_ptr<Component>> _sweptComponents;
    std::map<std::type_index, std::unique_ptr<Service>> _services;
    std::vector<std::type_index> _serviceOrder;
    World* _previous = nullptr;
};

/// The current world's clock.
inline Time& GetTime() {
    return World::Current()->GetTime();
}

} // namespace engine
