// Rocket: one rocket of the fighter's load. It rides on its mount point with its body off, flies to its target
// along an eased straight path in half a second, can hit things only at the very end of the flight, explodes at
// the target point and shakes the ground. Each rocket deals damage at most once (isApplied).
#pragma once
#include <glm/vec3.hpp>

#include "engine/fx/trail_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/template.h"

namespace Exterminator {

class Rocket : public engine::Component {
public:
    static constexpr float FLIGHT_TIME = 0.5f;
    static constexpr int CLOSE_DAMAGE = 40;
    static constexpr int FAR_DAMAGE = 20;
    /// Progress from which the body takes part in the simulation.
    static constexpr float ARMED_PROGRESS = 0.95f;
    /// Explosions kept under the ground for rockets to use again (more than can be in the air at once).
    static constexpr int kExplosionCopies = 6;

    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<engine::TrailRenderer> trail;
    glm::vec3 start{0.f};
    glm::vec3 destination{0.f};
    engine::TemplatePtr explosionTemplate;
    /// An enemy has taken this rocket's damage (set by the enemy).
    bool isApplied = false;

    /// The rocket a contact came from: on the collider's object or on its body's object; null for anything else.
    static Rocket* Of(engine::Collider2D& collider);

    void Launch(glm::vec3 target);
    void Explode();
    /// A rocket that has flown is put away inactive; this makes it a loaded rocket again (picture back, trail
    /// cleared, body off), for the fighter's next reload.
    void Reload();
    /// Flown and put away, waiting for a reload.
    bool IsSpent() const { return _exploded && !GetSceneObject().ActiveSelf(); }
    bool IsLaunched() const { return _launched; }
    bool HasExploded() const { return _exploded; }

protected:
    void Awake() override;

private:
    void OnProgress(float p);
    bool _launched = false;
    bool _exploded = false;
};

} // namespace Exterminator
