// The two doors a mini-game uses to the rest of the client: the turn protocol (normally the scene's mini-game
// controller) and sound output (normally the audio controller). A game's logic needs only these two interfaces,
// so its tests put fakes behind them and never link the controller.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "records/game_turn_entity.h"

namespace Base::MiniGames {

class TurnService {
public:
    using TurnCallback = std::function<void(std::shared_ptr<Network::GameTurnEntity>)>;
    virtual ~TurnService() = default;

    /// The record the game starts from (all -1 for a new game; played slots for a resumed one). May be null.
    virtual std::shared_ptr<Network::GameTurnEntity> StartGame(bool showProgresses) = 0;
    /// Exactly one of the callbacks may come back, now (training) or in a later frame; or none, when the service
    /// handles the failure itself.
    virtual void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) = 0;
    virtual void EndGame() = 0;
    /// The game cannot follow the record it was given: the service's own failed-turn path takes over (the
    /// controller warns and leads back to the menu). By default only logged, for doors with no such path.
    virtual void FailTurn(const std::string& why) { engine::Log::Error("Mini-game: failed turn: " + why); }
    virtual void BackToMainMenu() = 0;
    virtual void ShowExitWindow() = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// A one-shot sound by its full key ("Fighter_GroundHit").
    virtual void SoundPlay(const std::string& key) = 0;
    /// A loop on a loop channel (-1: the first free one).
    virtual void LoopPlay(const std::string& key, int source) = 0;
    /// Stops whatever loop plays on that loop channel; a door without loops ignores it.
    virtual void LoopStop(int source) { (void)source; }
};

} // namespace Base::MiniGames
