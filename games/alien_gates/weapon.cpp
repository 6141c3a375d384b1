/*
 * Passes trigger presses to one of two guns and runs a repair shared by both. Each gun keeps its
 * own state and heat, while this class decides whether a press may start fire and advances the
 * guns once a frame. Init has to run before a gun can fire, since Gun gives null until then, and
 * ui has to be set before Init because the guns receive the handle at that moment.
 */
#include "games/alien_gates/weapon.h"

#include <algorithm>
#include <string>

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/laser.h"
#include "games/alien_gates/sound_keys.h"
#include "games/alien_gates/ui.h"

namespace quasoid {
namespace {
engine::Handle<Laser> LaserOf(engine::SceneObject& owner, const char* child) {
    engine::SceneObject* o = owner.Find(child);
    return engine::Handle<Laser>(o ? o->GetComponent<Laser>() : nullptr);
}
} // namespace

void Weapon::Init() {
    leftWeapon = std::make_unique<WeaponOneHand>(LaserOf(GetSceneObject(), "LaserLeft"), ui, true);
    rightWeapon = std::make_unique<WeaponOneHand>(LaserOf(GetSceneObject(), "LaserRight"), ui, false);
}

void Weapon::OnShootingBtnDown(bool left) {
    const std::string& refusal = kShotBrokenSound.Of(left);
    // Checked before the chosen gun, so a repair blocks both triggers, even that of a gun that
    // still works.
    if (IsRepearing()) {
        if (UI* u = ui.Get())
            u->ShowInfoMesage(Base::Localization::Get("repair_in_progress"));
        Game::PlaySound(refusal);
        return;
    }
    WeaponOneHand* gun = Gun(left);
    if (engine::Expected(!gun))
        return;
    if (gun->IsOverheated()) {
        Game::PlaySound(refusal);
    } else if (gun->IsBroken()) {
        if (UI* u = ui.Get())
            u->ShowInfoMesage(Base::Localization::Get("repair_required"));
        Game::PlaySound(refusal);
    } else {
        gun->SetState(State::Shooting);
    }
}

void Weapon::OnShootingBtnUp(bool left) {
    WeaponOneHand* gun = Gun(left);
    // Releasing the trigger must not lift Broken or Overheated, so those states are left alone.
    if (gun && (gun->state == State::Ready || gun->state == State::Shooting))
        gun->SetState(State::Ready);
}

bool Weapon::IsShooting() const {
    return (leftWeapon && leftWeapon->IsShooting()) || (rightWeapon && rightWeapon->IsShooting());
}

void Weapon::Broke(bool left, bool right) {
    if (left && leftWeapon)
        leftWeapon->SetState(State::Broken);
    if (right && rightWeapon)
        rightWeapon->SetState(State::Broken);
}

// A call during a repair starts the ten seconds anew and replaces the earlier callback, which then
// does not run.
void Weapon::StartRepear(std::function<void()> onComplete) {
    onRepearComlpete = std::move(onComplete);
    repearTimer = REPEAR_TIME;
    if (UI* u = ui.Get())
        u->StartRepear();
}

void Weapon::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (leftWeapon)
        leftWeapon->Process(dt);
    if (rightWeapon)
        rightWeapon->Process(dt);
    if (engine::Expected(repearTimer <= 0.f))
        return;
    // Stopping at 0 makes the last reported progress exactly 1; with 7.5 s left it is 1 - 7.5 / 10
    // = 0.25.
    repearTimer = std::max(repearTimer - dt, 0.f);
    if (UI* u = ui.Get())
        u->UpdateRepearTimer(1.f - repearTimer / REPEAR_TIME);
    if (engine::Expected(repearTimer > 0.f))
        return;
    leftWeapon->SetState(State::Ready);
    rightWeapon->SetState(State::Ready);
    if (UI* u = ui.Get())
        u->ShowInfoMesage(Base::Localization::Get("repair_completed"));
    Game::PlaySound(kEndRepearSound);
    // Invoking a copy lets the callback call StartRepear, which assigns onRepearComlpete, without
    // replacing the function being run.
    Base::Extensions::SafeInvoke(std::function<void()>(onRepearComlpete));
}

} // namespace quasoid
