// SceneSingleton<T>: a scene component with a static Instance. A later duplicate destroys its own object in
// Awake; Instance is cleared when its object goes, so it never points into an unloaded scene.
#pragma once
#include "engine/scene/scene_object.h"

namespace engine {

template <class T> class SceneSingleton : public Component {
public:
    /// Null while no instance lives.
    static T* Instance() { return static_cast<T*>(_instance); }

protected:
    /// Returns false when this is a duplicate (its object is then being destroyed; do no further set-up).
    bool ClaimInstance() {
        if (_instance && _instance != this) {
            Destroy(GetSceneObject());
            return false;
        }
        _instance = this;
        return true;
    }
    void Awake() override { ClaimInstance(); }
    void OnDestroy() override {
        if (_instance == this)
            _instance = nullptr;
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
