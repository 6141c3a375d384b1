#include "engine/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/scratch.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : _scenes(std::make_unique<SceneManager>(*this)) {
    _previous = g_current;
    g_current = this;
    // Room up front for the objects and components destroyed in one frame, so the first ones in play need none,
    constexpr size_t kDeadPerFrame = 32;
    for (auto* list : {&_deadComponents, &_sweptComponents})
        list->reserve(kDeadPerFrame);
    for (auto* list : {&_deadObjects, &_sweptObjects})
        list->reserve(kDeadPerFrame);
    Scratch<SceneObject*>::Prepare(kDeadPerFrame); // the walks that destroy them
    Scratch<Component*>::Prepare(kDeadPerFrame);
    // and for the routines a scene keeps running at once, each with its Routine made.
    constexpr size_t kRoutinesAtOnce = 32;
    _routines.reserve(kRoutinesAtOnce);
    _spareRoutines.reserve(2 * kRoutinesAtOnce);
    for (size_t i = 0; i < kRoutinesAtOnce; ++i)
        _spareRoutines.push_back(std::make_unique<Routine>());
}

World::~World() {
    _scenes->UnloadAll();
    Sweep();
    _routines.clear();
    _spareRoutines.clear();
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it)
        _services.erase(*it);
    Sweep();
    _scenes.reset();
    g_current = _previous;
}

World* World::Current() {
    return g_current;
}

void World::Step(float dt) {
    g_current = this;
    _time.BeginFrame(dt);
    // The frame order, the one place it is written. Each phase sees what the phases before it did this frame.
    RunSystems(Phase::Input, dt);   // queued input events, then the UI's pointer dispatch
    RunSystems(Phase::Physics, dt); // fixed 2D steps; contacts are buffered inside a step and delivered after it
    RunStarts();                    // after physics, so a component made by a contact handler starts this frame
    RunUpdates();
    RunSystems(Phase::LateUpdate, dt); // what follows Update's moves: effects, the visibility pass
    RunRoutines();                     // routines, and the delayed calls that run on them
    RunSystems(Phase::Tweens, dt);
    _scenes->Process();           // a scene load completes here, after everything above ran on the outgoing scene
    RunQueue();                   // items posted to the main thread
    RunSystems(Phase::Queue, dt); // HTTP completions
    // Deletion comes after everything that walks snapshots of raw pointers, which must stay valid until here.
    Sweep();
    // Drawing comes last, so nothing destroyed this frame is drawn and every pointer taken while building the
    // frame is to a live object.
    RunSystems(Phase::Draw, dt);
}

void World::Advance(float seconds, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

SceneObject& World::CreateObject(std::string name) {
    return _scenes->GetActiveScene().CreateObject(std::move(name));
}

int World::AddSystem(Phase phase, std::function<void(float)> system) {
    const int id = _nextSystemId++;
    _systems.push_back({id, phase, std::move(system)});
    return id;
}

void World::RemoveSystem(int id) {
    for (auto& s : _systems) {
        if (s.id == id)
            s.run = nullptr; // erased lazily: a system may remove itself while running
    }
}

void World::Post(std::function<void()> item) {
    _queue.push_back(std::move(item));
}

SceneObject* World::FindObject(std::string_view path) {
    for (Scene* s : _scenes->LoadedScenes()) {
        if (SceneObject* o = s->Find(path); o && o->ActiveInHierarchy())
            return o;
    }
    return nullptr;
}

void World::RunSystems(Phase phase, float dt) {
    const size_t n = _systems.size();
    for (size_t i = 0; i < n; ++i) {
        if (_systems[i].phase == phase && _systems[i].run) {
            auto run = _systems[i].run; // the vector may grow while it runs
            run(dt);
        }
    }
    std::erase_if(_systems, [](const SystemEntry& s) { return !s.run; });
}

void World::EndBuild() {
    ENGINE_ASSERT(_buildDepth > 0, "pair every EndBuild with a BeginBuild");
    if (engine::Expected(--_buildDepth > 0))
        return;
    auto pending = std::move(_pendingActivation);
    _pendingActivation.clear();
    for (auto& h : pending) {
        Component* c = h.Get();
        if (!c || !c->_object->ActiveInHierarchy())
            continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        if (c->Enabled() && !c->IsDestroyed() && c->_object->ActiveInHierarchy())
            EnableComponent(*c);
    }
}

void World::OnComponentAttached(Component& c) {
    if (Building()) {
        _pendingActivation.push_back(c.GetHandle());
        return;
    }
    if (engine::Expected(!c._object->ActiveInHierarchy()))
        return;
    c._awoken = true;
    c.Awake();
    if (c.Enabled() && !c.IsDestroyed() && c._object->ActiveInHierarchy())
        EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (engine::Expected(c._onEnableCalled || c.IsDestroyed()))
        return;
    c._onEnableCalled = true;
    c.Enlist();
    c.OnEnable();
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStarts.push_back(c.GetHandle());
    }
}

void World::DisableComponent(Component& c) {
    if (engine::Expected(!c._onEnableCalled))
        return;
    c._onEnableCalled = false;
    ++c._routineEpoch;
    c.OnDisable();
    c.Delist();
}

namespace {
void CollectActive(SceneObject& o, std::vector<SceneObject*>& out) {
    if (engine::Expected(!o.ActiveSelf() || o.IsDestroyed()))
        return;
    out.push_back(&o);
    for (int i = 0; i < o.ChildCount(); ++i)
        CollectActive(o.GetChild(i), out);
}
} // namespace

void World::ActivateTree(SceneObject& root) {
    Scratch<SceneObject*> walk;
    std::vector<SceneObject*>& objects = walk.items;
    CollectActive(root, objects);
    for (SceneObject* o : objects) {
        Scratch<Handle<Component>> held;
        std::vector<Handle<Component>>& comps = held.items;
        for (auto& c : o->Components())
            comps.push_back(c->GetHandle());
        if (Building()) {
            _pendingActivation.insert(_pendingActivation.end(), comps.begin(), comps.end());
            continue;
        }
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c || !o->ActiveInHierarchy())
                continue;
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
            }
            if (c->Enabled() && o->ActiveInHierarchy())
                EnableComponent(*c);
        }
    }
}

void World::DeactivateTree(SceneObject& root) {
    Scratch<SceneObject*> walk;
    std::vector<SceneObject*>& objects = walk.items;
    objects.push_back(&root);
    for (int i = 0; i < root.ChildCount(); ++i)
        CollectActive(root.GetChild(i), objects);
    for (SceneObject* o : objects) {
        Scratch<Handle<Component>> held;
        std::vector<Handle<Component>>& comps = held.items;
        for (auto& c : o->Components())
            comps.push_back(c->GetHandle());
        for (auto& h : comps) {
            if (Component* c = h.Get())
                DisableComponent(*c);
        }
    }
}

void World::Bury(std::unique_ptr<SceneObject> object) {
    _deadObjects.push_back(std::move(object));
}
void World::Bury(std::unique_ptr<Component> component) {
    _deadComponents.push_back(std::move(component));
}

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("A routine cannot start on an inactive component of '" + owner.GetSceneObject().Name() + "'");
        return {};
    }
    const uint64_t id = _nextRoutineId++;
    std::unique_ptr<Routine> owned;
    if (_spareRoutines.empty()) {
        owned = std::make_unique<Routine>(std::move(routine));
    } else {
        owned = std::move(_spareRoutines.back());
        _spareRoutines.pop_back();
        *owned = std::move(routine);
    }
    Routine* raw = owned.get();
    _routines.push_back({id, owner.GetHandle(), owner._routineEpoch, std::move(owned)});
    try {
        raw->Begin(_time);
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
        StopRoutine({id});
    }
    return {id};
}

void World::StopRoutine(RoutineHandle routine) {
    for (auto& e : _routines) {
        if (e.id == routine.id)
            e.owner.Reset(); // dropped at the end of the routine phase, never mid-resume
    }
}

void World::StopRoutines(const Component& owner) {
    for (auto& e : _routines) {
        if (e.owner.Get() == &owner)
            e.owner.Reset();
    }
}

void World::RunStarts() {
    _startingNow.swap(_pendingStarts);
    for (auto& h : _startingNow) {
        Component* c = h.Get();
        if (!c)
            continue;
        c->_startQueued = false;
        if (c->_started || !c->IsActiveAndEnabled())
            continue; // queued again by its next OnEnable
        c->_started = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            Log::Error(std::string("Start failed: ") + e.what());
        }
    }
    _startingNow.clear();
}

void World::CollectUpdates(SceneObject& o) {
    if (engine::Expected(!o.ActiveSelf() || o.IsDestroyed()))
        return;
    for (auto& c : o.Components()) {
        if (c->_started && c->Enabled() && !c->IsDestroyed())
            _updateSnapshot.push_back(c.get());
    }
    for (int i = 0; i < o.ChildCount(); ++i)
        CollectUpdates(o.GetChild(i));
}

void World::RunUpdates() {
    _updateSnapshot.clear();
    // No list of scenes is built: a steady frame allocates nothing.
    _scenes->ForEachLoadedScene([this](Scene& s) {
        for (auto& r : s.Roots())
            CollectUpdates(*r);
    });
    for (Component* c : _updateSnapshot) {
        if (!c->IsActiveAndEnabled())
            continue; // deactivated or destroyed earlier in this walk
        try {
            c->Update();
        } catch (const std::exception& e) {
            Log::Error(std::string("Update failed: ") + e.what());
        }
    }
}

void World::RunRoutines() {
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        Component* owner = _routines[i].owner.Get();
        Routine* r = _routines[i].routine.get();
        if (!owner || !r || r->Done())
            continue;
        if (owner->_routineEpoch != _routines[i].epoch || !owner->IsActiveAndEnabled()) {
            _routines[i].owner.Reset();
            continue;
        }
        try {
            r->Tick(_time); // may start routines (the vector grows) or stop any, this one included
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
            _routines[i].owner.Reset();
        }
    }
    // Ended routines keep their Routine for the next StartRoutine; their frames go back to the frame lists.
    const size_t spareFrom = _spareRoutines.size();
    size_t kept = 0;
    for (auto& e : _routines) {
        if (!e.owner || !e.routine || e.routine->Done()) {
            if (e.routine)
                _spareRoutines.push_back(std::move(e.routine));
        } else {
            if (&_routines[kept] != &e)
                _routines[kept] = std::move(e);
            ++kept;
        }
    }
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(kept), _routines.end());
    for (size_t i = spareFrom; i < _spareRoutines.size(); ++i)
        *_spareRoutines[i] = Routine(); // ends the frame: its locals may stop or start routines
}

void World::RunQueue() {
    _delivering.swap(_queue);
    for (auto& item : _delivering) {
        if (!item)
            continue;
        try {
            item();
        } catch (const std::exception& e) {
            Log::Error(std::string("Queued call failed: ") + e.what());
        }
    }
    _delivering.clear();
}

void World::Sweep() {
    // Swapped with kept buffers rather than moved out, so that destroying in a steady frame allocates nothing; a
    // destructor that buries more fills the emptied lists for the next round.
    while (!_deadComponents.empty() || !_deadObjects.empty()) {
        _sweptComponents.swap(_deadComponents);
        _sweptComponents.clear();
        _sweptObjects.swap(_deadObjects);
        _sweptObjects.clear();
    }
}

} // namespace engine
