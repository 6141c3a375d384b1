/*
 * Decides each turn on the device by writing 0 or 1 into a record that is shared with the caller
 * and changed in place. Start must come before DoTurn, as it sets the turn counter and the turn
 * limit and creates the record if none was prepared. DoTurn first checks every slot it will write,
 * then draws the result, stores it and works out whether the game is over.
 */
#include "network/minigame_emulation.h"

#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "network/offline_network_controller.h"

namespace Base::Network {

namespace {

// The index is signed so that a negative position is caught here instead of turning into a huge
// unsigned one. With three entries, 0 to 2 pass, while -1 and 3 throw.
void CheckSlot(const GameTurnEntity& record, long index) {
    if (index < 0 || index >= static_cast<long>(record.state.size())) {
        throw std::out_of_range("MinigameEmulation::DoTurn: slot " + std::to_string(index) + " of a state with " +
                                std::to_string(record.state.size()) + " entries");
    }
}

} // namespace

// A null startTurnEntity leaves the record already held in place, and Start makes a fresh one only
// when none is held.
void MinigameEmulation::Init(std::shared_ptr<const MiniGames::MiniGameDataContainer> gameData,
                             std::shared_ptr<GameTurnEntity> startTurnEntity) {
    _gameData = std::move(gameData);
    if (startTurnEntity) {
        _gameTurnEntity = std::move(startTurnEntity);
    }
}

int MinigameEmulation::SlotCount(const MiniGames::MiniGameDataContainer& gameData) {
    switch (gameData.Type) {
    case MinigameType::AlienInvasion:
        return gameData.Turns;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        return 3;
    case MinigameType::RelicHunter:
        // Two entries per step, one for each door: 3 turns give 6 slots.
        return gameData.Turns * 2;
    }
    return 0;
}

std::shared_ptr<GameTurnEntity> MinigameEmulation::Start(int startTurn) {
    if (!_gameData) {
        throw std::logic_error("MinigameEmulation::Start: no game data; give it to the constructor or Init");
    }
    // Counts the turns already played. DoTurn works on _turn + 1, so startTurn 0 makes the first
    // turn number 1, and in AlienInvasion startTurn 2 makes the next turn write slot 2.
    _turn = startTurn;
    _turnCount = _gameData->Turns;
    if (!_gameTurnEntity) {
        _gameTurnEntity = OfflineNetworkController::GetStartTurnEntity(SlotCount(*_gameData));
    }
    return _gameTurnEntity;
}

int MinigameEmulation::GetTrainingResult(TrainingMode mode) {
    switch (mode) {
    case TrainingMode::Win:
        return GameTurnEntity::kWon;
    case TrainingMode::Lose:
        return GameTurnEntity::kLost;
    case TrainingMode::Random:
        break;
    }
    // The upper bound is exclusive, so this yields 0 or 1.
    return engine::Random::Range(0, 2);
}

std::shared_ptr<GameTurnEntity> MinigameEmulation::DoTurn(int position, TrainingMode mode) {
    if (!_gameTurnEntity || !_gameData) {
        throw std::logic_error("MinigameEmulation::DoTurn: call Start first");
    }
    GameTurnEntity& record = *_gameTurnEntity;
    // Held in a local until the checks have passed; a refused turn therefore does not use up one
    // of the game's turns.
    const int t = _turn + 1;
    const MinigameType type = _gameData->Type;

    // Every slot is checked before anything changes, so a refused turn leaves the record as it was.
    switch (type) {
    case MinigameType::AlienInvasion:
        CheckSlot(record, t - 1L);
        break;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        CheckSlot(record, position);
        break;
    case MinigameType::RelicHunter:
        // Any other door would mark both doors of the pair alike, which no reader of the state expects.
        if (position != 0 && position != 1) {
            throw std::out_of_range("MinigameEmulation::DoTurn: door " + std::to_string(position) +
                                    " of a tomb step (0 or 1)");
        }
        // Both entries are checked because both are written below. Checking just the chosen door
        // could leave a half-written pair behind.
        CheckSlot(record, GameTurnEntity::RelicHunterEntry(t - 1, 0));
        CheckSlot(record, GameTurnEntity::RelicHunterEntry(t - 1, 1));
        break;
    }

    const int r = GetTrainingResult(mode);
    _turn = t;
    record.bonusPrize = 0;
    switch (type) {
    case MinigameType::AlienInvasion:
        record.state[static_cast<size_t>(t - 1)] = r;
        break;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        record.state[static_cast<size_t>(position)] = r;
        break;
    // With r = 1 and position 0 the pair becomes 1 and 0; with r = 0 and position 0 it becomes 0
    // and 1. Exactly one door of a played step is the right one.
    case MinigameType::RelicHunter:
        // The chosen door of step t-1 gets r, the other one the opposite.
        record.state[static_cast<size_t>(GameTurnEntity::RelicHunterEntry(t - 1, 0))] = position == 0 ? r : 1 - r;
        record.state[static_cast<size_t>(GameTurnEntity::RelicHunterEntry(t - 1, 1))] = position == 1 ? r : 1 - r;
        break;
    }

    // Worked out anew on every turn, so an old value in a prepared record does not last. With a
    // limit of 3, turns 1 and 2 leave it false and turn 3 sets it. The switch below can only end a
    // game sooner, and AlienInvasion has no such early end.
    record.finished = t >= _turnCount;
    switch (type) {
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        record.finished = record.finished || r == GameTurnEntity::kWon; // the first won turn ends the series
        break;
    case MinigameType::RelicHunter:
        record.finished = record.finished || r == GameTurnEntity::kLost; // the first wrong door ends the walk
        break;
    case MinigameType::AlienInvasion:
        break;
    }
    record.PrintState();
    return _gameTurnEntity;
}

std::shared_ptr<GameResultEntity> MinigameEmulation::End() const {
    return std::make_shared<GameResultEntity>();
}

} // namespace Base::Network
