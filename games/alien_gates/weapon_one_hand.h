// WeaponOneHand: one gun's state machine and heat. Ten seconds of continuous fire overheat it for a three-second
// lock; it cools faster the hotter it is.
#pragma once
#include "engine/scene/handle.h"
#include "games/alien_gates/weapon_state.h"

namespace quasoid {

class Laser;
class UI;

class WeaponOneHand {
public:
    static constexpr float WARM_MAX = 10.f;

    WeaponOneHand(engine::Handle<Laser> laser, engine::Handle<UI> ui, bool left) : laser(laser), ui(ui), left(left) {}

    engine::Handle<Laser> laser;
    WeaponState state = WeaponState::Ready;
    engine::Handle<UI> ui;
    bool left;
    float warmValue = 0.f;
    float warmDelay = 0.f;

    bool IsBroken() const { return state == WeaponState::Broken; }
    bool IsShooting() const { return state == WeaponState::Shooting; }
    bool IsOverheated() const { return state == WeaponState::Overheated; }
    void SetState(WeaponState next);
    /// One frame of heat and cooling, dt seconds of game time.
    void Process(float dt);

private:
    int LoopChannel() const { return left ? 1 : 2; }
};

} // namespace quasoid
