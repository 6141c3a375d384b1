// EnemyVehicle: a truck, radar, jeep, gun, armoured carrier or tank on the ground. Only solid rocket hits hurt
// it (40 each); at 0 it hands its score to the game and is removed a second later.
#pragma once
#include <functional>

#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Exterminator {

class HealthBar;

class EnemyVehicle : public engine::Component, public engine::ContactListener2D {
public:
    /// Told the score of a destroyed vehicle (set by the game).
    static inline std::function<void(int score)> onDestroyed;

    // Editor values of the vehicle's template.
    int HEALTH_MAX = 40;
    int SCORE = 100;
    bool IS_FLIPPABLE = false;

    int health = 0;
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<HealthBar> healthBar;

    EnemyVehicle() = default;
    EnemyVehicle(int healthMax, int score, bool flippable)
        : HEALTH_MAX(healthMax), SCORE(score), IS_FLIPPABLE(flippable) {}

    void SetDamaged();
    void SetDestroyed();
    /// Faces the other way (local rotation (0, 180, 0)).
    void Flip();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;

private:
    bool _destroying = false;
};

} // namespace Exterminator
