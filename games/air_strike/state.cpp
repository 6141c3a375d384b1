#include "games/air_strike/state.h"

#include "games/air_strike/enemy_base.h"

namespace Exterminator {

namespace {
constexpr int kNotAttacked = -1;
}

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
        // A record shorter than three slots leaves the missing bases standing. A value the record does not
        // define leaves the base's health as it was; every game scene starts from a fresh record, so no damage
        // of an earlier game survives into this one.
        const int slot = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : kNotAttacked;
        if (slot == 0 || slot == 1) {
            baseHealth[static_cast<size_t>(i)] = 0;
            score += EnemyBase::SCORE;
        } else if (slot == kNotAttacked) {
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
