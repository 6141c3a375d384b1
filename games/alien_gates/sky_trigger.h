// SkyTrigger: without a gyroscope sensor (a mouse, or a finger on a device that has none) the player aims by
// pressing the sky, so the press fires too: it holds a gun that can fire (the left first), and when that gun
// overheats or breaks while the press goes on, the other one takes over if it is ready. A press on the HUD is the
// HUD's. Each gun keeps its own heat, lock and repair.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace quasoid {

class Weapon;

class SkyTrigger : public engine::Component {
public:
    engine::Handle<Weapon> weapon;

protected:
    void Update() override;

private:
    bool _held = false; // a press on the sky goes on
    bool _left = true;  // the gun it holds is the left one
};

} // namespace quasoid
