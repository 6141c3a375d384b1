/*
 * Moves the one menu canvas between its screens and hands fetched data to the stores and windows
 * that show it. Screen changes go through SetCanvasMode, which turns the whole menu on or off, and
 * SwitchMainMenuMode, which leaves at most one of the two main screens in front. Rows are stored
 * first and the window is shown afterwards, because it fills itself from the store. ShowUser and
 * the process-wide reward ledger together decide whether a finished game's prizes are played on
 * the player panel.
 */
#include "menu/main_menu_system.h"

#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/scene/world.h"
#include "game_system/game_system.h"
#include "menu/collections/collections_help.h"
#include "menu/collections/collections_system.h"
#include "menu/collections/collections_window.h"
#include "menu/games/games_window.h"
#include "menu/help/help_controller.h"
#include "menu/login/login_window.h"
#include "menu/player_panel.h"
#include "menu/profile/leaderboards_system.h"
#include "menu/profile/profile_window.h"
#include "menu/results/choose_game_result_window.h"
#include "menu/reward/reward_moment.h"
#include "menu/tutorial_panel.h"
#include "panels/waiting_panel.h"
#include "ui_kit/reward_ledger.h"
#include "ui_kit/warning_window.h"

namespace UI {

void MainMenuSystem::Awake() {
    // A second menu object stops here, before it can keep its own root alive or replace the
    // ledger's rule.
    if (engine::Expected(!ClaimInstance()))
        return;
    // Persistence is set on the topmost ancestor, so climb there first; the menu may hang below
    // other objects.
    engine::SceneObject* root = &GetSceneObject();
    while (root->Parent())
        root = root->Parent();
    GetWorld().Scenes().DontDestroyOnLoad(*root);
    Base::HelpController::Instance(); // wired before any window shows and registers its clouds
    // Only a signed-in player's online games are banked; the offline world and training keep nothing.
    RewardLedger::Instance().PrizesKeptRule = [] {
        // Looked up on each call instead of captured, so the rule follows later changes of mode
        // and network; without a game system nothing is kept.
        const auto* gs = Base::GameSystem::Instance();
        return gs && gs->CurrentMode == Base::GameSystem::Mode::Normal &&
               gs->NetworkMode == Base::Network::NetworkSystem::Mode::Online;
    };
    if (ShowDebugPanel && DebugPanel)
        engine::Instantiate(DebugPanel, &GetSceneObject());
}

void MainMenuSystem::OnDestroy() {
    ReleaseInstance();
}

void MainMenuSystem::SetCanvasMode(Mode mode) {
    _canvastMode = mode;
    GetSceneObject().SetActive(mode == Mode::MainMenu);
}

// Both screens are hidden before one is chosen, so asking for the screen already in front hides it
// and shows it again. A value outside the enum leaves both hidden and the title as it was.
void MainMenuSystem::SwitchMainMenuMode(MainMenuMode mode) {
    if (GamesWindow)
        GamesWindow->Hide();
    if (CollectionsWindow)
        CollectionsWindow->Hide();
    const char* key = nullptr;
    BaseWindow* window = nullptr;
    switch (mode) {
    case MainMenuMode::Games:
        key = "choose_game";
        window = GamesWindow;
        break;
    case MainMenuMode::Collection:
        key = "collections";
        window = CollectionsWindow;
        break;
    default:
        return;
    }
    if (PlayerPanel) {
        PlayerPanel->SetTitleHidden(false);
        PlayerPanel->UpdateTitle(Base::Localization::Get(key));
    }
    if (window)
        window->Show();
}

void MainMenuSystem::ShowWaitingPanel() {
    if (WaitingPanel)
        WaitingPanel->Show();
}

void MainMenuSystem::HideWaitingPanel() {
    if (WaitingPanel)
        WaitingPanel->Hide();
}

void MainMenuSystem::ShowWarning(const std::string& title, const std::string& message, bool showCloseBtn,
                                 std::function<void()> onOkAction) {
    // Without a warning window the action is dropped and never runs.
    if (WarningWindow)
        WarningWindow->Show(title, message, std::move(onOkAction), showCloseBtn);
}

void MainMenuSystem::ShowProfile(std::vector<std::shared_ptr<Base::Network::LeaderboardEntity>> rows) {
    Base::Leaderboards::LeaderboardsSystem::Instance().Init(std::move(rows));
    if (ProfileWindow)
        ProfileWindow->Show();
}

void MainMenuSystem::ShowChooseGameResult() {
    if (ChooseGameResultWindow)
        ChooseGameResultWindow->Show();
}

void MainMenuSystem::SetCollections(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> list,
                                    bool showWindow) {
    // The store is replaced even when no window is to be shown, so a plain refresh leaves the
    // screen in front alone.
    Collection::CollectionsSystem::Instance().Init(std::move(list));
    if (showWindow && CollectionsWindow)
        CollectionsWindow->Show();
}

void MainMenuSystem::ShowHelpForFrontScreen() {
    if (GamesWindow && GamesWindow->IsShow())
        Base::HelpController::Instance().Show(Base::HelpController::WindowType::Games);
    else
        CollectionsHelp::Open(CollectionsWindow);
}

void MainMenuSystem::ShowLoginWindow() {
    if (LoginWindow)
        LoginWindow->Show();
}

void MainMenuSystem::ShowLoginScreen() {
    // ShowUser counts prizes from the ledger's last standing, which belongs to the player who is
    // leaving, so it must not reach the next sign-in.
    RewardLedger::Instance().Forget();
    if (RewardMoment)
        RewardMoment->Skip();
    SetCanvasMode(Mode::MainMenu);
    if (TutorialPanel) {
        TutorialPanel->Stop();
        TutorialPanel->Hide();
    }
    if (GamesWindow)
        GamesWindow->Hide();
    if (CollectionsWindow)
        CollectionsWindow->Hide();
    ShowLoginWindow();
}

void MainMenuSystem::ShowMainMenuScreen() {
    if (TutorialPanel) {
        TutorialPanel->Stop();
        TutorialPanel->Hide();
    }
    // The canvas comes back first: after a mini-game it is inactive, and a window shown below it
    // would stay invisible.
    SetCanvasMode(Mode::MainMenu);
    if (LoginWindow)
        LoginWindow->Hide();
    SwitchMainMenuMode(MainMenuMode::Games);
}

void MainMenuSystem::ShowUser(const Base::Network::UserEntity& user) {
    RewardLedger& ledger = RewardLedger::Instance();
    // A copy, taken before the new standing overwrites it below. It is empty for the first record
    // after start-up, so no prizes fly then.
    const std::optional<PlayerStanding> before = ledger.Standing;
    if (PlayerPanel)
        PlayerPanel->UpdateUser(user);
    ledger.Standing = PlayerStanding::Of(user);
    // The first record after a kept game: its prizes fly to the panel, counted from what the panel showed.
    if (ledger.Pending && before && RewardMoment && PlayerPanel)
        RewardMoment->Play(*before, user, *ledger.Pending);
    // Cleared even when nothing was played; otherwise a later, unrelated record would set off the
    // old game's prizes.
    ledger.Pending.reset();
}

void MainMenuSystem::ShowTutorial(const Base::Tutorial::ItemData& item) {
    if (TutorialPanel)
        TutorialPanel->Show(item);
}

} // namespace UI
