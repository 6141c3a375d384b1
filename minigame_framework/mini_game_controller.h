// MiniGameController: the one door between a mini-game scene and the rest of the client. It identifies the game
// from the scene, shows the info window, runs paid turns through the session host (the root object) or training turns
// through the local emulation, fetches the result, shows the win or lose window and takes the player back to the menu.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/base_behaviour.h"
#include "catalogue/game_data.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "network/minigame_emulation.h"
#include "records/entities.h"

namespace UI {
class WarningWindow;
class ExitWindow;
namespace Minigames {
class GameInfoWindow;
}
} // namespace UI
namespace Base {
class WaitingPanel;
}

namespace Base::MiniGames {

class MiniGameController : public engine::SceneSingleton<MiniGameController, BaseBehaviour> {
public:
    using TurnCallback = std::function<void(std::shared_ptr<Network::GameTurnEntity>)>;

    /// Run when the info window's start button is pressed; the game's own start method, which calls StartGame.
    std::function<void()> StartGameAction;
    GameData MiniGamesDatas;
    engine::SceneObject* GameUIRoot = nullptr;
    engine::TemplatePtr GameInfoWindow;
    engine::TemplatePtr WinWindowTemplate;
    engine::TemplatePtr LoseWindowTemplate;
    engine::TemplatePtr WarningWindowTemplate;
    engine::TemplatePtr WaitingPanelTemplate;
    engine::TemplatePtr ExitWindowTemplate;
    bool ShowDebugPanel = false;
    engine::TemplatePtr DebugPanel;
    engine::TemplatePtr AudioControllerTemplate;
    Network::MinigameEmulation::TrainingMode CurrentTrainingMode = Network::MinigameEmulation::TrainingMode::Random;
    bool UseTestTurn = false;
    int TestTurn = 0;
    std::shared_ptr<Network::GameTurnEntity> TestTurnData;
    bool LostConnectionEmulation = false;

    /// The controller of the running mini-game scene; null outside one.

    bool IsItTraining() const { return _isItTraining; }
    const std::shared_ptr<Network::GameTurnEntity>& CurentTurnResult() const { return _curentTurnResult; }
    const std::shared_ptr<Network::GameResultEntity>& CurentGameResult() const { return _curentGameResult; }
    std::shared_ptr<const MiniGameDataContainer> CurrentGameData() const { return _currentGameData; }
    bool WebWorkInProcess() const { return _webWorkInProcess; }

    std::shared_ptr<Network::GameTurnEntity> StartGame(bool showProgresses);
    /// Refused silently while a turn or end request runs. A training turn answers inside the call; a paid one
    /// later. A record too short for `position` fails the turn through the error path, never reads past it.
    void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError);
    void EndGame();
    /// A turn record the game cannot follow: the same warning and forced way back as a failed request.
    void FailTurn() { NetworkError({}); }
    void ShowExitWindow();
    void BackToMainMenu();

protected:
    void Awake() override;
    void Start() override;
    /// The back key (Escape on a desktop): asks through the exit window, and cancels that window when it is up.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowError(const std::string& title, const std::string& message);
    void NetworkError(const std::vector<std::string>& errors);
    void SetWaitingPanelVisability(bool isVisible);
    std::shared_ptr<const MiniGameDataContainer> GetMiniGameData(const std::string& sceneName) const;
    void EndGame(std::function<void(std::shared_ptr<Network::GameResultEntity>)> onComplete,
                 std::function<void(std::vector<std::string>)> onError);
    void OnResult(std::shared_ptr<Network::GameResultEntity> result);
    bool TurnFits(const Network::GameTurnEntity& turn, int position) const;

    engine::SceneObject* _uiRoot = nullptr;
    ::UI::WarningWindow* _warningWindow = nullptr;
    WaitingPanel* _waitingPanel = nullptr;
    ::UI::Minigames::GameInfoWindow* _gameInfoWindow = nullptr;
    ::UI::ExitWindow* _exitWindow = nullptr;
    bool _webWorkInProcess = false;
    bool _isItTraining = true;
    std::shared_ptr<Network::GameTurnEntity> _curentTurnResult;
    std::shared_ptr<Network::GameResultEntity> _curentGameResult;
    std::shared_ptr<const MiniGameDataContainer> _currentGameData;
    std::unique_ptr<Network::MinigameEmulation> _emulation;
    bool _showProgresses = false;
    int _lastPosition = 0;
};

} // namespace Base::MiniGames
