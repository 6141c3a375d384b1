// The state of one of the player's guns.
#pragma once
#include <cstdint>

namespace quasoid {

enum class WeaponState : int32_t { Ready = 0, Shooting = 1, Broken = 2, Overheated = 3 };

} // namespace quasoid
