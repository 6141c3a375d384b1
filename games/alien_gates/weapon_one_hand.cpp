/*
 * Runs one gun through ready, firing, broken and overheated, and keeps its heat. SetState stores
 * the state and brings the laser, the HUD and the looping shot sound in line with it; Process
 * moves the heat and makes the changes that time brings. Both read warmValue, while the seconds of
 * lock left in warmDelay belong to Process alone.
 */
#include "games/alien_gates/weapon_one_hand.h"

#include <algorithm>

#include "base/localization.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/laser.h"
#include "games/alien_gates/sound_keys.h"
#include "games/alien_gates/ui.h"

namespace quasoid {

void WeaponOneHand::SetState(WeaponState next) {
    state = next;
    Laser* l = laser.Get();
    UI* u = ui.Get();
    switch (next) {
    case WeaponState::Ready:
        if (l)
            l->StopDrawLine();
        if (u) {
            u->ShowWarmText(false, left);
            u->UpdateWarmValue(warmValue / WARM_MAX, left);
        }
        Game::LoopStop(LoopChannel());
        break;
    case WeaponState::Shooting:
        if (l)
            l->StartDrawLine();
        Game::LoopPlay(kShotSound.Of(left), LoopChannel());
        break;
    case WeaponState::Broken:
        if (l) {
            l->StopDrawLine();
            l->HideOverheat();
        }
        Game::LoopStop(LoopChannel());
        break;
    case WeaponState::Overheated:
        if (u)
            u->ShowWarmText(true, left);
        if (l)
            l->ShowOverheat();
        Game::LoopStop(LoopChannel());
        break;
    }
}

void WeaponOneHand::Process(float dt) {
    if (state == WeaponState::Shooting) {
        if (warmValue < WARM_MAX) {
            warmValue = std::min(warmValue + dt, WARM_MAX);
            warmDelay = 0.f;
            // The exact comparison holds because std::min returns WARM_MAX itself: 9.99 + 0.02
            // gives 10, not 10.01.
            if (warmValue == WARM_MAX) {
                warmDelay = 3.f;
                SetState(WeaponState::Overheated);
                if (UI* u = ui.Get())
                    u->ShowInfoMesage(Base::Localization::Get(left ? "left" : "right"),
                                      Base::Localization::Get("weapon_owerheated"));
                Game::PlaySound(kOverheatSound.Of(left));
                if (Laser* l = laser.Get())
                    l->StopDrawLine();
            }
        }
        if (UI* u = ui.Get())
            u->UpdateWarmValue(warmValue / WARM_MAX, left);
        return;
    }
    if (warmDelay > 0.f) {
        warmDelay = std::max(warmDelay - dt, 0.f);
        // A gun broken during the lock stays broken when the lock runs out.
        if (warmDelay == 0.f && state != WeaponState::Broken) {
            SetState(WeaponState::Ready);
            if (Laser* l = laser.Get())
                l->HideOverheat();
        }
    }
    // Waiting for warmDelay keeps an overheated gun hot until its lock ends. The rate then falls
    // from 10 / 6 + 0.4, about 2.07 a second, to 0.4 near empty; the constant part lets the heat
    // reach zero instead of creeping towards it.
    if (warmDelay == 0.f && warmValue > 0.f) {
        warmValue = std::max(warmValue - (warmValue / 6.f + 0.4f) * dt, 0.f);
        if (UI* u = ui.Get())
            u->UpdateWarmValue(warmValue / WARM_MAX, left);
    }
}

} // namespace quasoid
