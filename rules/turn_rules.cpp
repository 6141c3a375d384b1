/*
 * Turns an outcome into entries of a record's `state` and decides when the game is over. The kind
 * of game picks the slot: the turn number for AlienInvasion, the position for Fighter and Penalty,
 * both for RelicHunter. PlayTurn checks that slots exist but not whether the game is finished or a
 * slot already written; TurnAllowed answers that and has to be asked first.
 */
#include "rules/turn_rules.h"

#include <stdexcept>
#include <string>

namespace rules {

namespace {

void CheckSlot(const GameTurnEntity& record, long index) {
    if (index < 0 || index >= static_cast<long>(record.state.size()))
        throw std::out_of_range("turn: slot " + std::to_string(index) + " of a state with " +
                                std::to_string(record.state.size()) + " entries");
}

} // namespace

int SlotCount(MinigameType type, int turns) {
    switch (type) {
    case MinigameType::AlienInvasion:
        return turns;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        return 3;
    case MinigameType::RelicHunter:
        return turns * 2;
    }
    return 0;
}

int DrawOutcome(RandomSource& random) {
    return random.Below(2) == 1 ? GameTurnEntity::kWon : GameTurnEntity::kLost;
}

void CheckTurnSlots(MinigameType type, int turn, int position, const GameTurnEntity& record) {
    switch (type) {
    case MinigameType::AlienInvasion:
        // The position plays no part in the slot here: turn 1 uses slot 0, and turn 0 gives -1,
        // which is refused.
        CheckSlot(record, turn - 1L);
        break;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        CheckSlot(record, position);
        break;
    case MinigameType::RelicHunter:
        // Any other door would mark both doors of the pair alike, which no reader of the state expects.
        if (position != 0 && position != 1)
            throw std::out_of_range("turn: door " + std::to_string(position) + " of a tomb step (0 or 1)");
        // One step writes both entries, so both must exist; checking just one could let the other
        // land outside `state`.
        CheckSlot(record, GameTurnEntity::RelicHunterEntry(turn - 1, 0));
        CheckSlot(record, GameTurnEntity::RelicHunterEntry(turn - 1, 1));
        break;
    }
}

void PlayTurn(MinigameType type, int turnCount, int turn, int position, int outcome, GameTurnEntity& record) {
    // Every slot is checked before anything changes, so a refused turn leaves the record as it was.
    CheckTurnSlots(type, turn, position, record);
    // An earlier offer belongs to the walk as it stood before this turn, so it must not outlive
    // it.
    record.bonusPrize = 0;
    const int r = outcome;
    switch (type) {
    case MinigameType::AlienInvasion:
        record.state[static_cast<size_t>(turn - 1)] = r;
        break;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        record.state[static_cast<size_t>(position)] = r;
        break;
    case MinigameType::RelicHunter:
        // The chosen door of this step gets the outcome, the other one the opposite.
        record.state[static_cast<size_t>(GameTurnEntity::RelicHunterEntry(turn - 1, 0))] = position == 0 ? r : 1 - r;
        // For door 1 and a won outcome, door 1's entry gets 1 and door 0's gets 0. `1 - r` is the
        // opposite only while the outcomes are 0 and 1.
        record.state[static_cast<size_t>(GameTurnEntity::RelicHunterEntry(turn - 1, 1))] = position == 1 ? r : 1 - r;
        break;
    }

    record.finished = turn >= turnCount;
    switch (type) {
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        record.finished = record.finished || r == GameTurnEntity::kWon; // the first won turn ends the series
        break;
    case MinigameType::RelicHunter:
        record.finished = record.finished || r == GameTurnEntity::kLost; // the first wrong door ends the walk
        break;
    // No outcome cuts this kind short; it runs until `turnCount`.
    case MinigameType::AlienInvasion:
        break;
    }
}

bool TurnAllowed(MinigameType type, const GameTurnEntity& record, int position) {
    if (record.finished)
        return false;
    switch (type) {
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        return position >= 0 && position < static_cast<int>(record.state.size()) &&
               record.state[static_cast<size_t>(position)] == GameTurnEntity::kNotPlayed;
    case MinigameType::RelicHunter:
    case MinigameType::AlienInvasion:
        // Here the position is one of two choices and not a slot index, so `state` is not
        // consulted.
        return position == 0 || position == 1;
    }
    return false;
}

int TombStepsPlayed(const GameTurnEntity& record) {
    int steps = 0;
    // Comparing `i + 1` keeps an empty state from underflowing and passes over an unpaired last
    // entry.
    for (size_t i = 0; i + 1 < record.state.size(); i += 2) {
        if (record.state[i] == GameTurnEntity::kNotPlayed || record.state[i + 1] == GameTurnEntity::kNotPlayed)
            break;
        ++steps;
    }
    return steps;
}

} // namespace rules
