// SceneSingleton<T, BaseT>: a scene component with a static Instance. A later duplicate destroys its own object in
// Awake; Instance is cleared when its object goes, so it never points into an unloaded scene. BaseT is the
// component class it derives from (Component, or a subclass of it whose own Awake and OnDestroy still run).
#pragma once
#include <type_traits>

#include "engine/scene/scene_object.h"

namespace engine {

template <class T, class BaseT = Component> class SceneSingleton : public BaseT {
    static_assert(std::is_base_of_v<Component, BaseT>, "a scene singleton is a component");

public:
    /// Null while no instance lives.
    static T* Instance() { return static_cast<T*>(_instance); }

protected:
    /// The first one wins: returns false when this is a duplicate (its object is then being destroyed; do no
    /// further set-up).
    bool ClaimInstance() {
        if (_instance && _instance != this) {
            Destroy(this->GetSceneObject());
            return false;
        }
        _instance = this;
        return true;
    }
    /// The latest one wins (a scene's controller replaces the last scene's).
    void TakeInstance() { _instance = this; }
    /// Stops being the instance before the object goes (nothing happens when another one is).
    void ReleaseInstance() {
        if (_instance == this)
            _instance = nullptr;
    }
    /// The base's Awake runs first, so a duplicate has been set up as far as its base goes when it is destroyed,
    /// and the base's OnDestroy always has an Awake to undo. A class with another rule overrides Awake, calls its
    /// BaseT's Awake itself and claims with the call that states its rule.
    void Awake() override {
        BaseT::Awake();
        ClaimInstance();
    }
    void OnDestroy() override {
        if (_instance == this)
            _instance = nullptr;
        BaseT::OnDestroy();
    }
    ~SceneSingleton() override {
        if (_instance == this)
            _instance = nullptr;
    }

private:
    // Held as the base type: comparing in the destructor must not downcast a half-destroyed object.
    static inline SceneSingleton* _instance = nullptr;
};

} // namespace engine
