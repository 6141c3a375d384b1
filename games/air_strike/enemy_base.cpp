/*
 * Runs a ground base from its creation to its removal, keeping its health in the game record under
 * baseId instead of in the object. Both kinds of rocket contact mark the rocket as used, lower the
 * record and go through SetDamaged, which updates the health bar and, at 0, reports the base and
 * starts its removal. The event raised on arrival brings back the bar of a base damaged earlier
 * and later switches on its effect.
 */
#include "games/air_strike/enemy_base.h"

#include <algorithm>
#include <string>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/enemy_look.h"
#include "games/air_strike/enemy_spawner.h"
#include "games/air_strike/event.h"
#include "games/air_strike/game.h"
#include "games/air_strike/health_bar.h"
#include "games/air_strike/rocket.h"
#include "games/air_strike/ui.h"

namespace Exterminator {

int EnemyBase::health() const {
    return Game::GetState().GetBaseHealth(baseId);
}

void EnemyBase::health(int value) {
    Game::GetState().SetBaseHealth(baseId, value);
}

void EnemyBase::Awake() {
    // The spawner must set nextBaseId before it creates the base, since health is read and written
    // under this id from then on.
    baseId = EnemySpawner::nextBaseId;
    if (engine::SceneObject* fx = GetSceneObject().Find("Effect")) {
        effect = fx->GetHandle();
        fx->SetActive(false);
    }
}

void EnemyBase::Start() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>())
        body = rb->HandleAs<engine::Rigidbody2D>();
    const engine::Handle<EnemyBase> self = HandleAs<EnemyBase>();
    _subscription = Event::Subscribe([self] {
        if (EnemyBase* b = self.Get())
            b->OnDestinationReached();
    });
    // Removes the base without calling onDestroyed, so an old loss is not reported a second time.
    if (health() == 0) { // attacked in an earlier session of this game
        if (engine::Rigidbody2D* rb = body.Get())
            rb->SetSimulated(false);
        SetDestroyed();
    }
}

void EnemyBase::OnDisable() {
    Event::Unsubscribe(_subscription);
    _subscription = 0;
}

void EnemyBase::OnTriggerEnter2D(engine::Collider2D& other) {
    Rocket* rocket = Rocket::Of(other);
    if (engine::Expected(!rocket || rocket->isApplied || health() <= 0))
        return;
    rocket->isApplied = true;
    health(health() - Rocket::FAR_DAMAGE);
    SetDamaged();
}

void EnemyBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Rocket* rocket = Rocket::Of(*collision.collider);
    if (engine::Expected(!rocket || rocket->isApplied || health() <= 0))
        return;
    rocket->isApplied = true;
    // A base takes the near-hit damage from a solid hit too: 20 per rocket whichever contact comes first.
    health(health() - Rocket::CLOSE_DAMAGE + Rocket::FAR_DAMAGE);
    SetDamaged();
}

// Also called with no new damage, to show the bar again. The clamp to 0 matters because
// destruction is tested with == 0. A bar that now serves another object is left alone and a new
// one requested.
void EnemyBase::SetDamaged() {
    Game::PlaySound("BaseHit" + std::to_string(Game::OneOrTwo()), false);
    health(std::max(0, health()));
    const float fraction = static_cast<float>(health()) / static_cast<float>(HEALTH_MAX);
    if (HealthBar* bar = healthBar.Get(); bar && bar->Serves(GetSceneObject())) {
        bar->SetProgress(fraction);
    } else if (UI* hud = UI::GetInstance()) {
        if (HealthBar* made = hud->CreateHealthBar(GetSceneObject(), fraction))
            healthBar = made->HandleAs<HealthBar>();
    }
    if (health() == 0) {
        if (engine::Rigidbody2D* rb = body.Get())
            rb->SetSimulated(false);
        if (onDestroyed)
            onDestroyed(baseId);
        SetDestroyed();
    }
}

void EnemyBase::SetDestroyed() {
    // A second pass would darken the ruin again and schedule another removal.
    if (engine::Expected(_destroying))
        return;
    _destroying = true;
    EnemyLook::RuinAndRemove(*this);
}

// For a record of 60 this shows the bar at 0.6 and takes nothing off.
void EnemyBase::OnDestinationReached() {
    const int h = health();
    if (h > 0 && h < HEALTH_MAX)
        SetDamaged();
    const engine::Handle<EnemyBase> self = HandleAs<EnemyBase>();
    Game::Defer(
        [self] {
            // Checked again because the base may have been destroyed or removed during the 2 s
            // wait.
            EnemyBase* b = self.Get();
            if (engine::Expected(!b || b->health() <= 0))
                return;
            if (engine::SceneObject* fx = b->effect.Get())
                fx->SetActive(true);
        },
        2.f);
}

} // namespace Exterminator
