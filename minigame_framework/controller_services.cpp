/*
 * Forwards a mini-game's turn and sound calls to the scene's controller and the audio controller.
 * The services keep no state: each turn call looks the controller up again, and a missing one is
 * logged and the call dropped, or answered with null or onError where the caller expects a reply.
 */
#include "minigame_framework/controller_services.h"

#include "audio/audio_controller.h"
#include "engine/core/log.h"
#include "minigame_framework/mini_game_controller.h"

namespace Base::MiniGames {

namespace {
// Returns null after logging the name of the call, so callers need only test the pointer.
MiniGameController* Controller(const char* call) {
    MiniGameController* c = MiniGameController::Instance();
    if (!c)
        engine::Log::Warning(std::string("Mini-game: no mini-game controller for ") + call);
    return c;
}
} // namespace

// Callers must handle null: it means no controller, or a controller that had no opening record.
std::shared_ptr<Network::GameTurnEntity> ControllerTurnService::StartGame(bool showProgresses) {
    MiniGameController* c = Controller("StartGame");
    return c ? c->StartGame(showProgresses) : nullptr;
}

void ControllerTurnService::DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) {
    if (MiniGameController* c = Controller("DoTurn")) {
        c->DoTurn(position, std::move(onComplete), std::move(onError));
    } else if (onError) {
        onError();
    }
}

void ControllerTurnService::EndGame() {
    if (MiniGameController* c = Controller("EndGame"))
        c->EndGame();
}

void ControllerTurnService::FailTurn(const std::string& why) {
    // Logged before the lookup, so the reason is kept even without a controller; the controller's
    // own FailTurn is not given it.
    engine::Log::Error("Mini-game: failed turn: " + why);
    if (MiniGameController* c = Controller("FailTurn"))
        c->FailTurn();
}

void ControllerTurnService::BackToMainMenu() {
    if (MiniGameController* c = Controller("BackToMainMenu"))
        c->BackToMainMenu();
}

void ControllerTurnService::ShowExitWindow() {
    if (MiniGameController* c = Controller("ShowExitWindow"))
        c->ShowExitWindow();
}

void AudioSoundOutput::SoundPlay(const std::string& key) {
    Audio::AudioController::SoundPlay(key, false);
}

void AudioSoundOutput::LoopPlay(const std::string& key, int source) {
    Audio::AudioController::LoopPlay(key, source);
}

void AudioSoundOutput::LoopStop(int source) {
    Audio::AudioController::LoopStop(static_cast<int32_t>(source));
}

} // namespace Base::MiniGames
