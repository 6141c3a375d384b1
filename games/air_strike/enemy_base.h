// EnemyBase: one of the three ground bases. Its health lives in the game record, so a resumed game leaves out
// bases already attacked. A rocket takes 20 from it whichever of its contacts (the wide trigger or the solid
// core) comes first; at 0 the base reports its id, which becomes the game's turn.
#pragma once
#include <functional>

#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Exterminator {

class HealthBar;

class EnemyBase : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int HEALTH_MAX = 100;
    static constexpr int SCORE = 1000;

    /// Told the id of a base whose health reached 0 (set by the game).
    static inline std::function<void(int baseId)> onDestroyed;

    int baseId = 0;
    /// Shown 2 s after the ground's arrival (the child "Effect" of the template).
    engine::Handle<engine::SceneObject> effect;
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<HealthBar> healthBar;

    /// Reads and writes the game record's health of this base.
    int health() const;
    void health(int value);

    void SetDamaged();
    /// The object goes 1 s later.
    void SetDestroyed();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnDestinationReached();
    int _subscription = 0;
    bool _destroying = false;
};

} // namespace Exterminator
