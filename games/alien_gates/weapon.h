// Weapon: the player's two guns, fired by holding the trigger buttons, and the ten-second repair that fixes them.
#pragma once
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "games/alien_gates/weapon_one_hand.h"

namespace quasoid {

class UI;

class Weapon : public engine::Component {
public:
    using State = WeaponState;
    static constexpr float REPEAR_TIME = 10.f;

    engine::Handle<UI> ui;
    std::unique_ptr<WeaponOneHand> leftWeapon;
    std::unique_ptr<WeaponOneHand> rightWeapon;
    float repearTimer = 0.f;
    std::function<void()> onRepearComlpete;

    /// Makes the two guns from the lasers of the children "LaserLeft" and "LaserRight".
    void Init();
    void OnShootingBtnDown(bool left);
    void OnShootingBtnUp(bool left);
    bool IsShooting() const;
    bool IsRepearing() const { return repearTimer > 0.f; }
    void Broke(bool left, bool right);
    /// Starts (or restarts) a repair; onComplete runs when it ends.
    void StartRepear(std::function<void()> onComplete);

protected:
    void Update() override;

private:
    WeaponOneHand* Gun(bool left) const { return left ? leftWeapon.get() : rightWeapon.get(); }
};

} // namespace quasoid
