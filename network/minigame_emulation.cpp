/*
 * Plays a game's turns on the device, without a server. Start sets the turn counter and creates
 * the record if there is none; each DoTurn then plays one turn into that same record, which
 * callers share through the returned pointer. The rules functions decide which slots a turn may
 * fill, and the training mode decides the outcome.
 */
#include "network/minigame_emulation.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "network/offline_network_controller.h"
#include "rules/turn_rules.h"

namespace Base::Network {

MinigameEmulation::MinigameEmulation(std::shared_ptr<const MiniGames::MiniGameDataContainer> gameData,
                                     std::shared_ptr<rules::RandomSource> random)
    : _gameData(std::move(gameData)), _random(random ? std::move(random) : SeededFromEngine()) {}

std::shared_ptr<rules::RandomSource> MinigameEmulation::SeededFromEngine() {
    // Two 16-bit draws: the engine's whole-number range stops short of 32 bits.
    const auto high = static_cast<uint32_t>(engine::Random::Range(0, 1 << 16));
    const auto low = static_cast<uint32_t>(engine::Random::Range(0, 1 << 16));
    // The first draw fills the upper half of the seed: 1 and 2 give 65538.
    return std::make_shared<rules::SeededRandom>(high << 16 | low);
}

void MinigameEmulation::Init(std::shared_ptr<const MiniGames::MiniGameDataContainer> gameData,
                             std::shared_ptr<GameTurnEntity> startTurnEntity) {
    _gameData = std::move(gameData);
    // A null record keeps the one already held, so a game in progress survives a change of data.
    if (startTurnEntity) {
        _gameTurnEntity = std::move(startTurnEntity);
    }
}

int MinigameEmulation::SlotCount(const MiniGames::MiniGameDataContainer& gameData) {
    return rules::SlotCount(gameData.Type, gameData.Turns);
}

std::shared_ptr<GameTurnEntity> MinigameEmulation::Start(int startTurn) {
    if (!_gameData) {
        throw std::logic_error("MinigameEmulation::Start: no game data; give it to the constructor or Init");
    }
    // Counts turns already played: with 2, the next DoTurn plays turn 3. An existing record is
    // returned as it stands, not cleared.
    _turn = startTurn;
    _turnCount = _gameData->Turns;
    if (!_gameTurnEntity) {
        _gameTurnEntity = OfflineNetworkController::GetStartTurnEntity(SlotCount(*_gameData));
    }
    return _gameTurnEntity;
}

int MinigameEmulation::GetTrainingResult(TrainingMode mode, rules::RandomSource& random) {
    switch (mode) {
    case TrainingMode::Win:
        return GameTurnEntity::kWon;
    case TrainingMode::Lose:
        return GameTurnEntity::kLost;
    case TrainingMode::Random:
        break;
    }
    return rules::DrawOutcome(random);
}

std::shared_ptr<GameTurnEntity> MinigameEmulation::DoTurn(int position, TrainingMode mode) {
    if (!_gameTurnEntity || !_gameData) {
        throw std::logic_error("MinigameEmulation::DoTurn: call Start first");
    }
    const int t = _turn + 1;
    // The outcome is drawn only for a turn the record can take: a refused one changes nothing, the draws included.
    rules::CheckTurnSlots(_gameData->Type, t, position, *_gameTurnEntity);
    rules::PlayTurn(_gameData->Type, _turnCount, t, position, GetTrainingResult(mode, *_random), *_gameTurnEntity);
    // Advanced only after the turn is written, so a refused turn can be tried again under the same
    // number.
    _turn = t;
    _gameTurnEntity->PrintState();
    return _gameTurnEntity;
}

std::shared_ptr<GameResultEntity> MinigameEmulation::End() const {
    // The result is a default one and does not depend on the slots played.
    return std::make_shared<GameResultEntity>();
}

} // namespace Base::Network
