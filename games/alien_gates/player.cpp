/*
 * Decides by a one-in-ten draw whether an alien shot hits.
 */
#include "games/alien_gates/player.h"

#include "engine/core/random.h"

namespace quasoid {

bool Player::Hit() {
    return engine::Random::Range(0, 10) == 0;
}

} // namespace quasoid
