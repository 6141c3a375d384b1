/*
 * Reads outcomes out of the flat slot array of a game in progress. Result turns the game kind and
 * position into an index, and SlotAt checks that index, so a bad one throws instead of reading
 * outside the array. FirstUnplayed tells how far play has got, for the lookups that depend on it.
 */
#include "records/game_turn_entity.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace Base::Network {

namespace {

// The index is signed so that a negative one is caught here, before the cast to size_t would turn
// it into a huge value.
int SlotAt(const std::vector<int>& state, long index) {
    if (index < 0 || index >= static_cast<long>(state.size())) {
        throw std::out_of_range("GameTurnEntity::Result: slot " + std::to_string(index) + " of a state with " +
                                std::to_string(state.size()) + " entries");
    }
    return state[static_cast<size_t>(index)];
}

// Index of the first unplayed slot, or the size when every slot was played.
long FirstUnplayed(const std::vector<int>& state) {
    return std::find(state.begin(), state.end(), GameTurnEntity::kNotPlayed) - state.begin();
}

} // namespace

int GameTurnEntity::Result(MinigameType type, int position) const {
    switch (type) {
    case MinigameType::AlienInvasion:
        return SlotAt(state, 0);
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        return SlotAt(state, position);
    case MinigameType::RelicHunter: {
        if (state.empty()) {
            return 0;
        }
        // The pair just played is the one ending at the last played entry.
        const long pairStart = FirstUnplayed(state) - 2;
        // For {0, 1, -1, -1} the first unplayed index is 2, so the pair starts at 0: position 0
        // reads entry 1, position 1 reads entry 0.
        return SlotAt(state, pairStart + RelicHunterEntry(0, position));
    }
    }
    throw std::invalid_argument("GameTurnEntity::Result: no game kind " + std::to_string(static_cast<int>(type)));
}

int GameTurnEntity::GetLastResult() const {
    if (state.empty()) {
        return 0;
    }
    if (state.back() != kNotPlayed) {
        return state.back();
    }
    long firstUnplayed = FirstUnplayed(state);
    return firstUnplayed == 0 ? 0 : state[static_cast<size_t>(firstUnplayed - 1)];
}

void GameTurnEntity::PrintState() const {
    engine::Log::Info(engine::json::EncodeJson(*this));
}

} // namespace Base::Network
