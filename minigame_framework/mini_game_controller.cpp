/*
 * Runs a mini-game scene from its opening window to its result. Start finds the game's data by
 * scene name and settles whether the game is training or paid, and StartGame, DoTurn and EndGame
 * branch on that: training is answered by the local emulation inside the call, paid play by the
 * session host through callbacks. One busy flag covers turn and end requests, so only one runs at
 * a time. Failures meet in NetworkError, whose warning leads back to the menu. Callbacks hold a
 * handle instead of a plain pointer, because the scene may be gone when they run.
 */
#include "minigame_framework/mini_game_controller.h"

#include "engine/core/guard.h"
#include "minigame_framework/mini_game_host.h"

#include "audio/audio_controller.h"
#include "base/analytics_controller.h"
#include "base/client_settings.h"
#include "base/extensions.h"
#include "base/localization.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/arrivals.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "panels/waiting_panel.h"
#include "ui_kit/debug_panel.h"
#include "ui_kit/game_info_window.h"
#include "ui_kit/game_result_window.h"
#include "ui_kit/reward_ledger.h"
#include "ui_kit/warning_window.h"

namespace Base::MiniGames {

using Network::GameTurnEntity;
using Network::MinigameType;

void MiniGameController::Awake() {
    TakeInstance(); // the controller of the scene just loaded replaces the last scene's
    // Windows and panels are created under this object. Without an assigned root the canvas found
    // in the world serves; if there is none either, the root stays null and no window is made.
    _uiRoot = GameUIRoot;
    if (!_uiRoot) {
        if (auto* canvas = GetWorld().FindObjectOfType<engine::ui::Canvas>())
            _uiRoot = &canvas->GetSceneObject();
    }
}

void MiniGameController::OnDestroy() {
    ReleaseInstance();
}

// The order matters: the game data comes first because everything after it reads it, then the
// choice between training and paid play, and only then the check for a finished turn, which
// depends on that choice.
void MiniGameController::Start() {
    engine::World& world = GetWorld();
    _currentGameData = GetMiniGameData(world.Scenes().GetActiveScene().Name());
    if (!_currentGameData) {
        engine::Log::Error("No game data names the scene '" + world.Scenes().GetActiveScene().Name() +
                           "'; the game cannot run");
        return;
    }
    const std::string gameId(Network::MinigameTypeName(_currentGameData->Type));
    AnalyticsController::Instance().ReportScreen(
        AnalyticsController::Prefixed(AnalyticsController::kScreenGameStart, gameId));
    if (!world.FindObjectOfType<Audio::AudioController>(true) && AudioControllerTemplate) {
        auto& audio = engine::Instantiate(AudioControllerTemplate, nullptr);
        if (auto* controller = audio.GetComponent<Audio::AudioController>())
            controller->Init();
    }
    // The host is null when the scene was started on its own; only then may the test record stand
    // in as the current turn.
    MiniGameHost* gs = MiniGameHost::Current();
    if (!gs && UseTestTurn)
        _curentTurnResult = TestTurnData;
    if (gs)
        CurrentTrainingMode = Network::MinigameEmulation::TrainingMode::Random;
    const auto ticket = gs ? gs->PlayedTicket() : nullptr;
    // A game is paid only with a ticket whose rateId is above 0: rateId 3 is paid, while rateId 0
    // or no ticket at all is training.
    _isItTraining = !ticket || ticket->rateId <= 0;
    // A paid game implies a ticket, and the ticket came from the host, so gs cannot be null here.
    if (!_isItTraining)
        _curentTurnResult = gs->OpeningTurn();
    // The opening turn may already be finished. There is nothing left to play then, so the result
    // is fetched at once and neither the music nor the info window starts.
    if (_curentTurnResult && _curentTurnResult->finished) {
        EndGame();
        return;
    }
    Audio::AudioController::MusicPlay(_currentGameData->GameSceneName);
    if (!_gameInfoWindow && GameInfoWindow && _uiRoot) {
        _gameInfoWindow = InstantiateUIObject<::UI::Minigames::GameInfoWindow>(GameInfoWindow, _uiRoot);
    }
    // Stays 0 without a host, or when the catalogue does not know the played game.
    int level = 0;
    if (gs) {
        if (auto game = MiniGamesSystem::Instance().GetGame(gs->PlayedGameId()))
            level = game->level;
    }
    if (_gameInfoWindow) {
        // The start button is pressed in a later frame, so the action is looked up through the
        // handle then; a StartGameAction assigned after this point still counts.
        auto self = HandleAs<MiniGameController>();
        _gameInfoWindow->Show(_currentGameData, level, [self] {
            if (MiniGameController* c = self.Get())
                Extensions::SafeInvoke(c->StartGameAction);
        });
    }
    // The client's setting (or --debug-panel) turns the overlay on in every game; a scene may also ask itself.
    if ((ShowDebugPanel || ClientSettings::Get().ShowDebugPanel) && _uiRoot)
        engine::Instantiate(DebugPanel ? DebugPanel : ::UI::DebugPanel::MakeTemplate(), _uiRoot);
}

std::shared_ptr<const MiniGameDataContainer> MiniGameController::GetMiniGameData(const std::string& sceneName) const {
    return MiniGamesDatas.GetMiniGameDataBySceneName(sceneName);
}

// Gives the game its opening record: a fresh emulation's in training, the host's in paid play. The
// answer is null when a paid game no longer has a host, and callers must expect that.
std::shared_ptr<GameTurnEntity> MiniGameController::StartGame(bool showProgresses) {
    if (_currentGameData) {
        AnalyticsController::Instance().ReportEvent(AnalyticsController::Prefixed(
            AnalyticsController::kGameStart, std::string(Network::MinigameTypeName(_currentGameData->Type))));
    }
    // Set before any turn, since the waiting panel stays off until a game asks for it here.
    _showProgresses = showProgresses;
    std::shared_ptr<GameTurnEntity> record;
    if (_isItTraining) {
        // Each start replaces the emulation, so a training game can begin again without state left
        // over from the last one.
        _emulation = std::make_unique<Network::MinigameEmulation>();
        _emulation->Init(_currentGameData, _curentTurnResult);
        record = _emulation->Start(UseTestTurn ? TestTurn : 0);
    } else if (MiniGameHost* gs = MiniGameHost::Current()) {
        record = gs->OpeningTurn();
    }
    _curentTurnResult = record;
    if (record)
        record->PrintState();
    return record;
}

// Tells whether a paid answer can be read at the played slot. With three entries in the state,
// Fighter and Penalty accept positions 0 to 2 and refuse 3 and -1. AlienInvasion needs one entry
// and RelicHunter two, the first of them already played; neither looks at the position.
bool MiniGameController::TurnFits(const GameTurnEntity& turn, int position) const {
    if (!_currentGameData)
        return false;
    const auto size = static_cast<int>(turn.state.size());
    switch (_currentGameData->Type) {
    case MinigameType::AlienInvasion:
        return size >= 1;
    case MinigameType::Fighter:
    case MinigameType::Penalty:
        return position >= 0 && position < size;
    case MinigameType::RelicHunter:
        return size >= 2 && turn.state.front() != GameTurnEntity::kNotPlayed;
    }
    // A kind without a case above is refused, so a new game needs its own rule here before its
    // paid turns can pass.
    return false;
}

void MiniGameController::DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) {
    // The call is dropped without running either callback, so a double tap cannot send two turns.
    if (engine::Expected(_webWorkInProcess))
        return;
    engine::Arrivals::Note(); // a turn played is a turn boundary, not a steady frame
    // Kept for OnResult, which reads the last training turn at this slot to tell a win from a
    // loss.
    _lastPosition = position;
    if (_isItTraining) {
        if (LostConnectionEmulation || !_emulation) {
            NetworkError({});
            Extensions::SafeInvoke(onError);
            return;
        }
        // The emulation may throw on a turn it cannot play; that ends as a failed turn with the
        // warning, and the exception does not reach the game.
        try {
            _curentTurnResult = _emulation->DoTurn(position, CurrentTrainingMode);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Training turn refused: ") + e.what());
            NetworkError({});
            Extensions::SafeInvoke(onError);
            return;
        }
        Extensions::SafeInvoke(onComplete, _curentTurnResult);
        return;
    }
    MiniGameHost* gs = MiniGameHost::Current();
    if (engine::Expected(!gs))
        return;
    // Panel and flag are set before the request goes out. Set afterwards, they would stay on if
    // the host answered inside the call.
    SetWaitingPanelVisability(true);
    _webWorkInProcess = true;
    auto self = HandleAs<MiniGameController>();
    gs->DoGameTurn(
        position,
        [self, position, onComplete](std::shared_ptr<GameTurnEntity> answer) {
            MiniGameController* c = self.Get();
            if (engine::Expected(!c))
                return;
            // Cleared before onComplete runs, so that the game may send its next turn or end the
            // game from inside that callback.
            c->_webWorkInProcess = false;
            // A record the game cannot read at its slot is a failed turn, not an out-of-range read later.
            if (!answer || !c->TurnFits(*answer, position)) {
                engine::Log::Error("The turn record does not hold the slot that was played");
                c->NetworkError({});
                return;
            }
            c->_curentTurnResult = answer;
            Extensions::SafeInvoke(onComplete, answer);
            // The handle is asked again because onComplete is the game's own code and may have
            // taken the controller away.
            if (MiniGameController* again = self.Get())
                again->SetWaitingPanelVisability(false);
        },
        [self](std::vector<std::string> errors) {
            if (MiniGameController* c = self.Get())
                c->NetworkError(errors);
        });
}

void MiniGameController::EndGame() {
    if (engine::Expected(_webWorkInProcess))
        return;
    // Must precede the request: a training result arrives inside the call, and OnResult clears the
    // flag there.
    _webWorkInProcess = true;
    SetWaitingPanelVisability(true);
    auto self = HandleAs<MiniGameController>();
    EndGame(
        [self](std::shared_ptr<Network::GameResultEntity> result) {
            if (MiniGameController* c = self.Get())
                c->OnResult(std::move(result));
        },
        [self](std::vector<std::string> errors) {
            if (MiniGameController* c = self.Get())
                c->NetworkError(errors);
        });
}

// Training has no request to make and answers at once with an empty result. Without a host a paid
// end fails through onError with an empty error list.
void MiniGameController::EndGame(std::function<void(std::shared_ptr<Network::GameResultEntity>)> onComplete,
                                 std::function<void(std::vector<std::string>)> onError) {
    engine::Arrivals::Note(); // so is the end of a game
    if (_isItTraining) {
        Extensions::SafeInvoke(onComplete, std::make_shared<Network::GameResultEntity>());
        return;
    }
    if (MiniGameHost* gs = MiniGameHost::Current()) {
        gs->EndGame(std::move(onComplete), std::move(onError));
    } else {
        Extensions::SafeInvoke(onError, std::vector<std::string>{});
    }
}

// Closes the request, decides between win and loss, and shows the matching window. A null result
// is replaced by an empty one, so the code below can read it freely.
void MiniGameController::OnResult(std::shared_ptr<Network::GameResultEntity> result) {
    _webWorkInProcess = false;
    SetWaitingPanelVisability(false);
    if (!result)
        result = std::make_shared<Network::GameResultEntity>();
    _curentGameResult = result;
    bool win = result->bonusPrize > 0;
    // A training result carries no prize, so the win is read from the last turn instead: a Result
    // of 1 or more wins, 0 loses. A paid game without a bonus prize is a loss whatever its last
    // turn says.
    if (!win && _isItTraining && _curentTurnResult && _currentGameData) {
        try {
            // If reading the turn throws, win keeps its false value and the lose window follows.
            win = _curentTurnResult->Result(_currentGameData->Type, _lastPosition) >= 1;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Last turn could not be read: ") + e.what());
        }
    }
    Audio::AudioController::MusicStop();
    Audio::AudioController::LoopStop(-1);
    engine::TemplatePtr window = win ? WinWindowTemplate : LoseWindowTemplate;
    if (win) {
        Audio::AudioController::SoundPlay("Win", false);
        AnalyticsController::Instance().ReportEvent(AnalyticsController::kGameWin);
    } else {
        Audio::AudioController::SoundPlay("Lose", false);
    }
    if (MiniGameHost* gs = MiniGameHost::Current())
        gs->SetForceUpdateUser();
    if (window && _uiRoot) {
        if (auto* shown = InstantiateUIObject<UI::GameResultWindow>(window, _uiRoot)) {
            // The window gets its training mark, player figures and continue action before Show,
            // so they are in place when it opens.
            shown->Training = _isItTraining;
            if (MiniGameHost* host = MiniGameHost::Current())
                shown->SetPlayerFigures(host->GetUserLevel(), host->GetUserExperienceProgress());
            auto self = HandleAs<MiniGameController>();
            shown->OnContinue = [self] {
                if (MiniGameController* c = self.Get())
                    c->BackToMainMenu();
            };
            shown->Show(_curentGameResult);
        }
    }
}

// Frees the flag as well as showing the warning; otherwise later turn and end requests would be
// refused.
void MiniGameController::NetworkError(const std::vector<std::string>& errors) {
    (void)errors; // the player sees the default text; the keys are in the log already
    SetWaitingPanelVisability(false);
    _webWorkInProcess = false;
    ShowError(Localization::Get("error"), Localization::Get("error_default"));
}

void MiniGameController::ShowError(const std::string& title, const std::string& message) {
    // The window is made on the first error and reused; a later error replaces its texts and
    // action.
    if (!_warningWindow && WarningWindowTemplate && _uiRoot) {
        _warningWindow = InstantiateUIObject<::UI::WarningWindow>(WarningWindowTemplate, _uiRoot);
    }
    if (engine::Expected(!_warningWindow))
        return;
    auto self = HandleAs<MiniGameController>();
    _warningWindow->Show(
        title, message,
        [self] {
            // The host is looked up at the press, and the logout is requested before
            // BackToMainMenu loads the main scene. It does not depend on the controller still
            // being alive.
            if (MiniGameHost* gs = MiniGameHost::Current())
                gs->SetForceLogout();
            if (MiniGameController* c = self.Get())
                c->BackToMainMenu();
        },
        false);
}

// One press of Escape does one thing: nothing under an error warning, closing the exit window if
// it is up, otherwise opening it.
void MiniGameController::Update() {
    auto* input = GetWorld().FindService<engine::Input>();
    if (engine::Expected(!input || !input->KeyPressedThisFrame(engine::Key::Escape)))
        return;
    // An error warning leads back on its own button; a second way out behind it would race it.
    if (engine::Expected(_warningWindow && _warningWindow->IsShow()))
        return;
    if (_exitWindow && _exitWindow->IsShow()) {
        _exitWindow->Hide();
        return;
    }
    ShowExitWindow();
}

void MiniGameController::ShowExitWindow() {
    if (!_exitWindow && ExitWindowTemplate && _uiRoot) {
        _exitWindow = InstantiateUIObject<::UI::ExitWindow>(ExitWindowTemplate, _uiRoot);
    }
    if (engine::Expected(!_exitWindow))
        return;
    auto self = HandleAs<MiniGameController>();
    _exitWindow->Show(
        // Only a kept ticket comes back where it was left; a training or demo game is simply gone.
        Localization::Get("exit_title"),
        Localization::Get(!_isItTraining && ::UI::RewardLedger::Instance().PrizesKept() ? "exit_message"
                                                                                        : "exit_message_unkept"),
        [self] {
            if (MiniGameController* c = self.Get())
                c->BackToMainMenu();
        },
        false);
}

void MiniGameController::BackToMainMenu() {
    // Given up before the load is requested, not only in OnDestroy, so the leaving controller is
    // no longer the current instance while the next scene loads.
    ReleaseInstance();
    Audio::AudioController::MusicStop();
    Audio::AudioController::LoopStop(-1);
    if (MiniGameHost* gs = MiniGameHost::Current()) {
        gs->SetForceUpdateUser();
        gs->LoadMainScene();
        return;
    }
    // A scene started on its own has no menu to return to: play it again from the start.
    GetWorld().Scenes().LoadSceneAsync(GetWorld().Scenes().GetActiveScene().Name());
}

// Does nothing unless StartGame asked for progress display, so callers can switch the panel
// without checking. The panel is made on first use, even if that first call hides it.
void MiniGameController::SetWaitingPanelVisability(bool isVisible) {
    if (engine::Expected(!_showProgresses))
        return;
    if (!_waitingPanel && WaitingPanelTemplate && _uiRoot) {
        _waitingPanel = InstantiateUIObject<WaitingPanel>(WaitingPanelTemplate, _uiRoot);
    }
    if (engine::Expected(!_waitingPanel))
        return;
    if (isVisible) {
        _waitingPanel->Show();
    } else {
        _waitingPanel->Hide();
    }
}

} // namespace Base::MiniGames
