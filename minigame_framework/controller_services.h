// A mini-game's doors in a real scene: turns through the scene's mini-game controller, sounds through
// the audio controller. Both look the controller up on every call, so they never hold a dead one.
#pragma once
#include "minigame_framework/turn_service.h"

namespace Base::MiniGames {

class ControllerTurnService : public TurnService {
public:
    std::shared_ptr<Network::GameTurnEntity> StartGame(bool showProgresses) override;
    /// Without a controller the turn fails through onError.
    void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) override;
    void EndGame() override;
    void FailTurn(const std::string& why) override;
    void BackToMainMenu() override;
    void ShowExitWindow() override;
};

class AudioSoundOutput : public SoundOutput {
public:
    void SoundPlay(const std::string& key) override;
    void LoopPlay(const std::string& key, int source) override;
    void LoopStop(int source) override;
};

} // namespace Base::MiniGames
