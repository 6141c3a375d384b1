// Player: the alien-gate player's record of one fight: hits taken since the last repair and aliens destroyed.
#pragma once

namespace quasoid {

class Player {
public:
    static constexpr int ENEMY_GOAL = 10;

    int damage = 0;
    int enemyFrag = 0;

    /// Rolls whether an alien shot hits: one draw from 0 to 9, only 0 hits.
    bool Hit();
};

} // namespace quasoid
