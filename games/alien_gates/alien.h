// Alien: added to a pooled alien ship each time a gate lets one out. It flies from the gate towards the player
// through six scattered waypoints, stops at four of them to fire, and teleports away unless shot down first.
#pragma once
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/fx/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace quasoid {

class Alien : public engine::Component {
public:
    enum class State : int32_t { MoveToPoint = 0, Attack = 1, Teleport = 2, Destroy = 3, Destroyed = 4 };

    std::array<glm::vec3, 6> points{};
    int currentPoint = 0;
    float stateTime = 0.f;
    engine::Handle<engine::ParticleSystem> shotFxLeft;
    engine::Handle<engine::ParticleSystem> shotFxRight;
    int health = 40;
    float scale = 3.f;
    State state = State::MoveToPoint;

    /// A shot at `point`: true when it destroyed the alien. Teleporting or exploding aliens ignore shots.
    bool Hit(glm::vec3 point);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(State next);
    void Guns(bool on);
    void TurnTowards(glm::vec3 direction, float maxRadians);
    void RemoveSelf(float delay);
};

} // namespace quasoid
