// Component: behaviour attached to a scene object, owned by it. Hooks run in the order
// Awake, OnEnable, Start (once, before the first Update), Update, OnDisable, OnDestroy.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/scene/handle.h"
#include "engine/time/recycled_blocks.h"
#include "engine/time/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

/// Names a running routine so that it can be stopped; harmless once the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    ~Component() override = default;

    // Components come and go in play (one added to a pooled object each time it is used): their memory is kept
    // on free lists by size, the dynamic type's size reaching delete through the virtual destructor.
    static void* operator new(std::size_t size) { return detail::RecycledBlocks<Component>::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        detail::RecycledBlocks<Component>::Release(p, size);
    }

    /// Valid while the component lives.
    SceneObject& GetSceneObject() const { return *_object; }
    Transform& Node() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    /// Disabling runs OnDisable and stops the component's routines; enabling runs OnEnable (and Start, if due).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Runs the routine's body up to its first wait now; it then resumes in the routine phase of later frames.
    /// It stops, without continuing, when this component is destroyed or disabled, or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);

    template <class T> T* GetComponent() const;
    Handle<Component> GetHandle() { return Handle<Component>(this); }
    template <class T> Handle<T> HandleAs() { return Handle<T>(static_cast<T*>(this)); }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    // Bookkeeping for engine base classes that a service keeps lists of, apart from the hooks above so that a
    // subclass overriding those need not call up; game code leaves them alone.
    // While enabled (cameras, renderers): Enlist runs just before OnEnable, Delist just after OnDisable.
    virtual void Enlist() {}
    virtual void Delist() {}
    // While it exists (the UI pieces, which layout reads enabled or not): Join runs right after the component is
    // added to its object, before its Awake; Leave when it is destroyed, before its memory goes.
    virtual void Join() {}
    virtual void Leave() {}

    friend class SceneObject;
    friend class World;
    friend void Destroy(Component&);
    friend void Destroy(SceneObject&);

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    /// Bumped on every disable; routines started under an older epoch are dropped.
    uint32_t _routineEpoch = 0;
};

/// Marks the component destroyed now (hooks run, handles go null); memory is freed at the end of the frame.
void Destroy(Component& component);

} // namespace engine
