/*
 * Turns a press on the sky into OnShootingBtnDown and OnShootingBtnUp calls on the weapon,
 * remembering between frames whether a press is held and by which gun.
 */
#include "games/alien_gates/sky_trigger.h"

#include "engine/core/guard.h"
#include "engine/device/gyroscope.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_service.h"
#include "games/alien_gates/weapon.h"

namespace quasoid {
namespace {
bool CanFire(const WeaponOneHand* gun) {
    return gun && !gun->IsBroken() && !gun->IsOverheated();
}
} // namespace

void SkyTrigger::Update() {
    Weapon* w = weapon.Get();
    if (!w || !w->GetSceneObject().ActiveInHierarchy() ||
        engine::Gyroscope::Instance().GetSource() != engine::Gyroscope::Source::Desktop) {
        _held = false;
        return;
    }
    engine::Input& input = engine::Input::Of(GetWorld());
    if (input.PressedThisFrame() && !engine::ui::UiService::Of(GetWorld()).Events().IsPointerOverUi(input.Position())) {
        _held = true;
        // The right gun is chosen only when it can fire and the left cannot; with both locked the
        // press still goes to the left.
        _left = CanFire(w->leftWeapon.get()) || !CanFire(w->rightWeapon.get());
        w->OnShootingBtnDown(_left);
        return;
    }
    if (engine::Expected(!_held))
        return;
    if (!input.IsPressed()) {
        _held = false;
        // After a handover _left may name a different gun from the one the press began with.
        w->OnShootingBtnUp(_left);
        return;
    }
    // The held gun locked up (overheated or broken): the other one takes over when it can fire and no repair runs.
    WeaponOneHand* held = _left ? w->leftWeapon.get() : w->rightWeapon.get();
    WeaponOneHand* other = _left ? w->rightWeapon.get() : w->leftWeapon.get();
    if (held && !held->IsShooting() && CanFire(other) && !w->IsRepearing()) {
        // The release comes before _left flips, so it reaches the gun that was held and the new
        // press reaches the one taking over.
        w->OnShootingBtnUp(_left);
        _left = !_left;
        w->OnShootingBtnDown(_left);
    }
}

} // namespace quasoid
