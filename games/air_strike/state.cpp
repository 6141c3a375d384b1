#include "games/air_strike/state.h"

#include "games/air_strike/enemy_base.h"

namespace Exterminator {

State::State() {
    baseHealth.fill(EnemyBase::HEALTH_MAX);
}

void State::game(std::vector<int> slots) {
    _game = std::move(slots);
    setGame(_game);
}

void State::setGame(const std::vector<int>& slots) {
    isWin = false;
    isFinished = false;
    score = 0;
    for (int i = 0; i < BASE_COUNT; ++i) {
        // A record shorter than three slots leaves the missing bases standing. Any value but 0 or 1 counts as a
        // base not attacked yet: the record outlives scenes, so keeping the old health would carry the previous
        // game's damage into this one.
        const int slot = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : -1;
        if (slot == 0 || slot == 1) {
            baseHealth[static_cast<size_t>(i)] = 0;
            score += EnemyBase::SCORE;
        } else {
            baseHealth[static_cast<size_t>(i)] = EnemyBase::HEALTH_MAX;
        }
    }
}

void State::SetBaseHealth(int index, int value) {
    if (index >= 0 && index < BASE_COUNT)
        baseHealth[static_cast<size_t>(index)] = value;
}

int State::GetBaseHealth(int index) const {
    return index >= 0 && index < BASE_COUNT ? baseHealth[static_cast<size_t>(index)] : 0;
}

} // namespace Exterminator
