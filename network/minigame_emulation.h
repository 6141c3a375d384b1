// MinigameEmulation: decides a mini-game turn by turn on the device (offline server, training games), writing
// the same per-game `state` layout the server would and ending the game by each kind's rule (both from the rule
// book). Its draws come from a seeded generator of its own, so a run's seed repeats every emulated game.
#pragma once
#include <memory>

#include "catalogue/mini_game_data_container.h"
#include "records/game_turn_entity.h"
#include "rules/random_source.h"

namespace Base::Network {

class MinigameEmulation {
public:
    enum class TrainingMode { Win = 0, Lose = 1, Random = 2 };

    /// `random` decides the turns of Random mode; without one the emulation seeds one of its own from the engine's
    /// generator, which the run's seed fixes.
    explicit MinigameEmulation(std::shared_ptr<const MiniGames::MiniGameDataContainer> gameData = nullptr,
                               std::shared_ptr<rules::RandomSource> random = nullptr);

    /// Holds `gameData`, and `startTurnEntity` as the record to play when one is given (a prepared state).
    void Init(std::shared_ptr<const MiniGames::MiniGameDataContainer> gameData,
              std::shared_ptr<GameTurnEntity> startTurnEntity = nullptr);

    /// Starts counting turns at `startTurn` and returns the record to play: the prepared one unchanged, else a
    /// fresh one with every slot -1 (AlienInvasion: Turns slots, Fighter and Penalty: 3, RelicHunter: 2 x Turns).
    /// Throws std::logic_error when no game data was given.
    std::shared_ptr<GameTurnEntity> Start(int startTurn);

    /// Plays one turn and returns the same record, changed in place. `position`: the base or kick index for
    /// Fighter and Penalty, the door (0 or 1) for RelicHunter, ignored for AlienInvasion. Throws std::logic_error
    /// before Start and std::out_of_range for a slot the record does not have (the record is then unchanged).
    std::shared_ptr<GameTurnEntity> DoTurn(int position, TrainingMode mode);

    /// An empty result: prizes are the caller's business.
    std::shared_ptr<GameResultEntity> End() const;

    /// The turn outcome for `mode`: 1 for Win, 0 for Lose, 0 or 1 with equal chance (from `random`) for Random.
    static int GetTrainingResult(TrainingMode mode, rules::RandomSource& random);

    /// A generator of its own for a device-side world, seeded by one draw of the engine's generator: the world
    /// repeats under the run's seed, whatever else draws from the engine's generator later.
    static std::shared_ptr<rules::RandomSource> SeededFromEngine();

    /// The fresh record's slot count for a game.
    static int SlotCount(const MiniGames::MiniGameDataContainer& gameData);

private:
    std::shared_ptr<const MiniGames::MiniGameDataContainer> _gameData;
    std::shared_ptr<GameTurnEntity> _gameTurnEntity;
    std::shared_ptr<rules::RandomSource> _random;
    int _turn = 0;
    int _turnCount = 0;
};

} // namespace Base::Network
