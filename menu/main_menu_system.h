// MainMenuSystem: the one menu canvas with every menu window. It survives scene loads; while a mini-game runs
// its canvas mode is MiniGame and the whole menu is inactive.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/base_behaviour.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "records/entities.h"

namespace Base::Tutorial {
struct ItemData;
}

namespace Base {
class ChooseGameResultWindow;
class WaitingPanel;
namespace Games {
class GamesWindow;
}
namespace UI {
class ProfileWindow;
class SettingsWindow;
} // namespace UI
} // namespace Base

namespace UI {

class BaseWindow;
class CollectionsWindow;
class PlayerPanel;
class RewardMoment;
class WarningWindow;
class TutorialPanel;
class HelpPanel;
class DebugPanel;
namespace Login {
class LoginWindow;
}
namespace GameRates {
class GameRatesWindow;
}
namespace BoughtGames {
class BoughtGamesWindow;
}

class MainMenuSystem : public engine::SceneSingleton<MainMenuSystem, Base::BaseBehaviour> {
public:
    enum class Mode : int32_t { MainMenu = 0, MiniGame = 1 };
    enum class MainMenuMode : int32_t { Games = 0, Collection = 1 };

    ::UI::CollectionsWindow* CollectionsWindow = nullptr;
    Base::Games::GamesWindow* GamesWindow = nullptr;
    GameRates::GameRatesWindow* GameRatesWindow = nullptr;
    Base::WaitingPanel* WaitingPanel = nullptr;
    Login::LoginWindow* LoginWindow = nullptr;
    ::UI::PlayerPanel* PlayerPanel = nullptr;
    Base::UI::SettingsWindow* SettingsWindow = nullptr;
    ::UI::WarningWindow* WarningWindow = nullptr;
    Base::UI::ProfileWindow* ProfileWindow = nullptr;
    Base::ChooseGameResultWindow* ChooseGameResultWindow = nullptr;
    ::UI::TutorialPanel* TutorialPanel = nullptr;
    ::UI::HelpPanel* HelpPanel = nullptr;
    /// Every game with its tickets, opened from the games screen.
    BoughtGames::BoughtGamesWindow* BoughtGamesWindow = nullptr;
    /// The prizes of a kept game flying to the player panel, back from the game.
    ::UI::RewardMoment* RewardMoment = nullptr;
    bool ShowDebugPanel = false;
    engine::TemplatePtr DebugPanel;

    Mode CanvastMode() const { return _canvastMode; }

    void SetCanvasMode(Mode mode);
    void SwitchMainMenuMode(MainMenuMode mode);
    void ShowWaitingPanel();
    void HideWaitingPanel();
    void ShowWarning(const std::string& title, const std::string& message, bool showCloseBtn,
                     std::function<void()> onOkAction);

    // Hooks the root object drives: the fetched rows go into their stores, the windows fill themselves from those.
    void ShowProfile(std::vector<std::shared_ptr<Base::Network::LeaderboardEntity>> rows);
    void ShowChooseGameResult();
    void SetCollections(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> list, bool showWindow = false);
    void ShowHelpForFrontScreen();
    /// The login window in front, at start-up.
    void ShowLoginWindow();
    /// After a logout: the menu canvas back, the games, collections and tutorial put away, the login window.
    void ShowLoginScreen();
    /// After a sign-in or a return from a game: the menu canvas, no login window, the games screen.
    void ShowMainMenuScreen();
    /// The player panel's figures from `user`.
    void ShowUser(const Base::Network::UserEntity& user);
    /// A once-only hint of the tutorial in the tutorial panel.
    void ShowTutorial(const Base::Tutorial::ItemData& item);

    /// The whole menu canvas as the root object creates it.
    static engine::TemplatePtr MakeTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Mode _canvastMode = Mode::MainMenu;
};

} // namespace UI
