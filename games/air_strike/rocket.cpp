#include "games/air_strike/rocket.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "base/base_behaviour.h"
#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/explosion.h"
#include "games/air_strike/game.h"
#include "games/air_strike/ground_shaker.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

Rocket* Rocket::Of(engine::Collider2D& collider) {
    if (auto* r = collider.GetComponent<Rocket>())
        return r;
    if (engine::Rigidbody2D* rb = collider.AttachedRigidbody())
        return rb->GetComponent<Rocket>();
    return nullptr;
}

void Rocket::Awake() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
        body = rb->HandleAs<engine::Rigidbody2D>();
        rb->SetSimulated(false); // a loaded rocket cannot hit anything
    }
    if (auto* t = GetSceneObject().GetComponentInChildren<engine::TrailRenderer>(true)) {
        trail = t->HandleAs<engine::TrailRenderer>();
        t->SetEnabled(false);
    }
}

void Rocket::Launch(glm::vec3 target) {
    if (engine::Expected(_launched))
        return;
    _launched = true;
    // In flight the rocket belongs to no mount: the plane may move (or leave) while it flies.
    Node().SetParent(nullptr, true);
    if (engine::TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->SetEnabled(true);
    }
    // The blasts are made while the finger lifts, not when the rocket comes down.
    if (explosionTemplate && Game::GROUND.Get())
        Base::BaseBehaviour::KeepCopies(explosionTemplate, *Game::GROUND.Get(), kExplosionCopies);
    start = Node().Position();
    destination = target;
    const glm::vec3 d = destination - start;
    // The picture points up: turn the nose towards the target.
    Node().Rotate({0.f, 0.f, glm::degrees(std::atan2(d.y, d.x)) - 90.f});
    const engine::Handle<Rocket> self = HandleAs<Rocket>();
    ProgressiveTask::Execute(
        [self](float p) {
            if (Rocket* r = self.Get())
                r->OnProgress(p);
        },
        FLIGHT_TIME,
        [self] {
            if (Rocket* r = self.Get())
                r->GetSceneObject().SetActive(false); // spent: the next reload loads it again
        });
    Game::PlaySound("RocketLaunch", false);
}

void Rocket::Reload() {
    _launched = false;
    _exploded = false;
    isApplied = false;
    if (engine::SceneObject* sprite = GetSceneObject().Find("Sprite"))
        sprite->SetActive(true);
    if (engine::TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->SetEnabled(false);
    }
    if (engine::Rigidbody2D* rb = body.Get())
        rb->SetSimulated(false);
}

void Rocket::OnProgress(float p) {
    Node().SetPosition(glm::mix(start, destination, p));
    if (p >= ARMED_PROGRESS) {
        if (engine::Rigidbody2D* rb = body.Get(); rb && !rb->Simulated())
            rb->SetSimulated(true);
    }
    if (p >= 1.f)
        Explode();
}

void Rocket::Explode() {
    if (engine::Expected(_exploded))
        return;
    _exploded = true;
    // The picture goes; the trail stays until the object is put away.
    if (engine::SceneObject* sprite = GetSceneObject().Find("Sprite"))
        sprite->SetActive(false);
    // Explosions that are over wait inactive under the ground and are used again.
    engine::SceneObject* boom = nullptr;
    if (explosionTemplate && Game::GROUND.Get()) {
        boom = &Base::BaseBehaviour::ReuseOrInstantiate(explosionTemplate, *Game::GROUND.Get(), destination);
    } else if (explosionTemplate) {
        boom = &engine::Instantiate(explosionTemplate, nullptr);
        boom->GetTransform().SetPosition(destination);
    }
    if (Explosion* blast = boom ? boom->GetComponent<Explosion>() : nullptr)
        blast->Blast();
    GroundShaker::Shake();
}

} // namespace Exterminator
