/*
 * Runs a ground vehicle whose health lives in the object itself and starts full each time. A solid
 * rocket hit leads through SetDamaged to the health bar and, at 0, to the score report and the
 * delayed removal.
 */
#include "games/air_strike/enemy_vehicle.h"

#include <algorithm>
#include <string>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/enemy_look.h"
#include "games/air_strike/game.h"
#include "games/air_strike/health_bar.h"
#include "games/air_strike/rocket.h"
#include "games/air_strike/ui.h"

namespace Exterminator {

void EnemyVehicle::Start() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>())
        body = rb->HandleAs<engine::Rigidbody2D>();
    health = HEALTH_MAX;
    if (IS_FLIPPABLE && Game::TrueOrFalse())
        Flip();
}

// Half a turn about the vertical axis mirrors left and right: local x 0.3 ends up at -0.3, while y
// stays.
void EnemyVehicle::Flip() {
    Node().SetLocalEulerAngles({0.f, 180.f, 0.f});
}

void EnemyVehicle::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Rocket* rocket = Rocket::Of(*collision.collider);
    if (engine::Expected(!rocket || rocket->isApplied || health <= 0))
        return;
    // Marks the rocket as spent, so its further contacts hurt nothing else.
    rocket->isApplied = true;
    health -= Rocket::CLOSE_DAMAGE;
    SetDamaged();
}

void EnemyVehicle::SetDamaged() {
    Game::PlaySound("VehicleHit" + std::to_string(Game::OneOrTwo()), false);
    // With a maximum of 100, hits of 40 leave 60, 20 and then -20, which becomes 0 so that the
    // test below succeeds.
    health = std::max(0, health);
    const float fraction = HEALTH_MAX > 0 ? static_cast<float>(health) / static_cast<float>(HEALTH_MAX) : 0.f;
    if (HealthBar* bar = healthBar.Get(); bar && bar->Serves(GetSceneObject())) {
        bar->SetProgress(fraction);
    } else if (UI* hud = UI::GetInstance()) {
        if (HealthBar* made = hud->CreateHealthBar(GetSceneObject(), fraction))
            healthBar = made->HandleAs<HealthBar>();
    }
    if (health == 0) {
        // Takes the wreck out of the physics for the second it remains visible.
        if (engine::Rigidbody2D* rb = body.Get())
            rb->SetSimulated(false);
        if (onDestroyed)
            onDestroyed(SCORE);
        SetDestroyed();
    }
}

void EnemyVehicle::SetDestroyed() {
    if (engine::Expected(_destroying))
        return;
    _destroying = true;
    EnemyLook::RuinAndRemove(*this);
}

} // namespace Exterminator
