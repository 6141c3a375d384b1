/*
 * Runs the player's session: it sets up the audio, tutorial and menu objects once, then turns
 * login, guest entry, refresh and logout into requests to the network facade and shows the outcome
 * in the menu. A typical request raises the waiting panel and leaves with a success and a failure
 * handler, and whichever answers takes the panel down. The handlers hold a handle to this object
 * and resolve it when the answer comes, because the object may be gone by then. Each new user
 * record goes through InitUser, which shares it with the mini-games system and the menu. Login and
 * Gest create the facade on first use; RefreshUser relies on its callers to have checked for it.
 */
#include "game_system/game_system.h"

#include <algorithm>

#include "audio/audio_controller.h"
#include "base/analytics_controller.h"
#include "base/extensions.h"
#include "base/localization.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device_identity.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/prefs.h"
#include "menu/main_menu_system.h"
#include "tutorial/tutorial_controller.h"

namespace Base {

void GameSystem::Awake() {
    // The copy leaves before it creates or claims anything, so no second menu or audio object
    // appears. Its own OnDestroy then sees that it is not the instance and touches none of the
    // shared state.
    if (Instance() && Instance() != this) {
        // Every reload of the menu scene brings a copy; the first one wins.
        engine::Destroy(GetSceneObject());
        return;
    }
    engine::World& world = GetWorld();
    // A controller already in the world is used as it is; Init is called here only on one made
    // from the template. The tutorial below follows the same rule.
    if (!world.FindObjectOfType<Audio::AudioController>(true) && AudioControllerTemplate) {
        auto& audio = engine::Instantiate(AudioControllerTemplate, nullptr);
        if (auto* controller = audio.GetComponent<Audio::AudioController>())
            controller->Init();
    }
    if (!world.FindObjectOfType<Tutorial::TutorialController>(true) && TutorialControllerTemplate) {
        auto& tutorial = engine::Instantiate(TutorialControllerTemplate, nullptr);
        if (auto* controller = tutorial.GetComponent<Tutorial::TutorialController>()) {
            controller->Init([this](const Tutorial::ItemData& item) { TutorialEventReported(item); });
        }
    }
    TakeInstance();
    SetCurrent(this);
    // This stays null when neither the world nor a template supplies a menu, which is why the
    // methods below test it before each use.
    MainMenu = world.FindObjectOfType<::UI::MainMenuSystem>(true);
    if (!MainMenu && MainMenuTemplate) {
        auto& menu = engine::Instantiate(MainMenuTemplate, GetSceneObject().Parent());
        MainMenu = menu.GetComponent<::UI::MainMenuSystem>();
    }
    world.Scenes().DontDestroyOnLoad(GetSceneObject());
    // The store calls this at the first failed write of the run only: a dragged slider must not stack warnings.
    auto self = HandleAs<GameSystem>();
    engine::Prefs::SetWriteFailureHandler([self] {
        GameSystem* gs = self.Get();
        if (gs && gs->MainMenu)
            gs->MainMenu->ShowWarning(Localization::Get("error"), Localization::Get("settings_not_saved"), true,
                                      nullptr);
    });
    if (MainMenu)
        MainMenu->ShowLoginWindow();
    // Each unusable game file was skipped with a log line; with none left there is nothing to play at all.
    if (MainMenu && MiniGamesDatas.MiniGamesDatas.empty())
        MainMenu->ShowWarning(Localization::Get("error"), Localization::Get("no_games_loaded"), true, nullptr);
}

void GameSystem::OnDestroy() {
    // Only the reigning instance may clean up. Without this test a destroyed copy would clear the
    // current pointer and the write-failure handler that the live object still needs.
    if (Instance() == this) {
        ReleaseInstance();
        SetCurrent(nullptr);
        engine::Prefs::SetWriteFailureHandler(nullptr);
    }
}

std::function<void(const std::vector<std::string>&)> GameSystem::WarnOnError(bool showCloseBtn, bool logoutOnOk) {
    auto self = HandleAs<GameSystem>();
    return [self, showCloseBtn, logoutOnOk](const std::vector<std::string>& errors) {
        GameSystem* gs = self.Get();
        if (engine::Expected(!gs))
            return;
        std::function<void()> onOk;
        if (logoutOnOk) {
            // The handle is resolved a second time here because the player may press OK long after
            // the error arrived. Without logoutOnOk the action stays empty and OK has nothing
            // further to run.
            onOk = [self] {
                if (GameSystem* g = self.Get())
                    g->Logout();
            };
        }
        gs->NetworkError(errors, showCloseBtn, std::move(onOk));
    };
}

// A purchase or a start whose answer was lost (cut off, unreadable, a gateway's page) may still have been carried
// out: the server may have charged. The balance and tickets shown would then be stale, and buying again would
// buy twice. So the user is fetched again behind the waiting panel before the failure is shown; if that fails
// too, the player is logged out, and the next login brings the true record.
std::function<void(const std::vector<std::string>&)> GameSystem::WarnAfterRefresh() {
    auto self = HandleAs<GameSystem>();
    return [self](const std::vector<std::string>& errors) {
        GameSystem* gs = self.Get();
        if (engine::Expected(!gs))
            return;
        // A guest, or a client without a facade, has no server record to fetch again, so the
        // failure is shown at once.
        if (gs->CurrentMode != Mode::Normal || !gs->_network)
            return gs->NetworkError(errors, true, nullptr);
        gs->ShowWaiting();
        // The errors are copied into the success handler so that the first failure can still be
        // shown after the refresh. If the refresh fails, its own error is shown instead, without a
        // close button, and OK logs out.
        gs->_network->GetUser(
            [self, errors](std::shared_ptr<Network::UserEntity> user) {
                GameSystem* g = self.Get();
                if (engine::Expected(!g))
                    return;
                // The fresh user goes in before the warning, so the balance behind it is already
                // the true one. NetworkError also takes the waiting panel down.
                g->InitUser(std::move(user));
                g->NetworkError(errors, true, nullptr);
            },
            gs->WarnOnError(false, true));
    };
}

std::function<void(const std::vector<std::shared_ptr<Network::CollectionEntity>>&)> GameSystem::CollectionsChanged() {
    auto self = HandleAs<GameSystem>();
    return [self](const std::vector<std::shared_ptr<Network::CollectionEntity>>& list) {
        GameSystem* gs = self.Get();
        if (engine::Expected(!gs))
            return;
        if (gs->MainMenu)
            gs->MainMenu->SetCollections(list, true);
        // The panel comes down for the collection request, and UpdateUser raises it again for the
        // user request; each request pairs its own show and hide.
        gs->HideWaiting();
        gs->UpdateUser();
    };
}

void GameSystem::ShowWaiting() {
    if (MainMenu)
        MainMenu->ShowWaitingPanel();
}

void GameSystem::HideWaiting() {
    if (MainMenu)
        MainMenu->HideWaitingPanel();
}

void GameSystem::InitNetworkSystem() {
    // This is a copy, so the device id filled in below does not leak into the shared static
    // settings. An id that was set there beforehand wins over the device's own.
    Network::NetworkConfig config = NetworkSettings;
    if (config.DeviceId.empty())
        config.DeviceId = engine::DeviceIdentity::UniqueIdentifier();
    _network = std::make_unique<Network::NetworkSystem>(MiniGamesDatas, config);
    _network->Init(*this, NetworkMode);
}

void GameSystem::Login(const std::string& login, const std::string& password) {
    // The facade is built once and kept, so NetworkMode and NetworkSettings must be set before the
    // first login or guest entry. Later changes count only after another InitNetworkSystem.
    if (!_network)
        InitNetworkSystem();
    ShowWaiting();
    AnalyticsController::Instance().ReportEvent(AnalyticsController::kAutorization);
    auto self = HandleAs<GameSystem>();
    _network->Login(
        login, password,
        [self](std::shared_ptr<Network::UserEntity> user) {
            GameSystem* gs = self.Get();
            if (engine::Expected(!gs))
                return;
            // An answer without a user counts as a failure. The empty list makes NetworkError fall
            // back to its default text, and it hides the waiting panel too.
            if (!user) {
                gs->NetworkError({}, true, nullptr);
                return;
            }
            gs->InitUser(user);
            gs->HideWaiting();
            gs->CurrentMode = Mode::Normal;
            gs->EnterToMainMenu();
        },
        WarnOnError(true));
}

void GameSystem::Gest() {
    if (!_network)
        InitNetworkSystem();
    auto self = HandleAs<GameSystem>();
    _network->Gest([self](std::shared_ptr<Network::UserEntity> user) {
        GameSystem* gs = self.Get();
        // Guest entry passes no error handler and raises no panel, so a missing user simply leaves
        // the player on the current screen.
        if (engine::Expected(!gs || !user))
            return;
        gs->InitUser(user);
        // Guest mode makes GetUser return early and WarnAfterRefresh skip its refetch.
        gs->CurrentMode = Mode::Guest;
        gs->EnterToMainMenu();
    });
}

void GameSystem::Logout() {
    // The user is dropped before the server answers, so from here on the level is a random number
    // and the progress is 0.
    User = nullptr;
    Audio::AudioController::MusicStop();
    if (!_network) {
        GoToLoginWindow();
        return;
    }
    // The spinner covers the wait for the server's answer; the login screen puts it away.
    if (MainMenu)
        MainMenu->ShowWaitingPanel();
    auto self = HandleAs<GameSystem>();
    // Success and failure both end at the login window: a server that cannot be reached must not
    // keep the player logged in on screen.
    _network->Logout(
        [self]() {
            if (GameSystem* gs = self.Get())
                gs->GoToLoginWindow();
        },
        [self](std::vector<std::string>) {
            if (GameSystem* gs = self.Get())
                gs->GoToLoginWindow();
        });
}

void GameSystem::GoToLoginWindow() {
    if (MainMenu) {
        MainMenu->HideWaitingPanel();
        MainMenu->ShowLoginScreen();
    }
}

void GameSystem::EnterToMainMenu() {
    Audio::AudioController::MusicPlay("MainMenu");
    if (MainMenu)
        MainMenu->ShowMainMenuScreen();
    AnalyticsController::Instance().ReportScreen(AnalyticsController::kScreenMainMenu);
}

void GameSystem::InitUser(std::shared_ptr<Network::UserEntity> user) {
    User = std::move(user);
    // A null user is still passed on here; only the menu call below is skipped for it.
    MiniGames::MiniGamesSystem::Instance().Init(User);
    if (MainMenu && User)
        MainMenu->ShowUser(*User);
}

// Unlike GetUser, this leaves the player on the current screen and does not look at the mode.
void GameSystem::UpdateUser() {
    if (_network)
        RefreshUser(false);
}

void GameSystem::GetUser() {
    // Cleared before the early return, so a refresh requested in guest mode is dropped and does
    // not linger into a later login.
    _forceUpdateUser = false;
    if (engine::Expected(CurrentMode != Mode::Normal || !_network))
        return;
    RefreshUser(true);
}

// Needs a live _network; UpdateUser and GetUser both test it before calling.
void GameSystem::RefreshUser(bool enterMenu) {
    ShowWaiting();
    auto self = HandleAs<GameSystem>();
    _network->GetUser(
        [self, enterMenu](std::shared_ptr<Network::UserEntity> user) {
            GameSystem* gs = self.Get();
            if (engine::Expected(!gs))
                return;
            gs->InitUser(user);
            gs->HideWaiting();
            if (enterMenu)
                gs->EnterToMainMenu();
        },
        WarnOnError(false, true));
}

void GameSystem::NetworkError(const std::vector<std::string>& errors, bool showCloseBtn,
                              std::function<void()> onOkAction) {
    HideWaiting();
    // Only the first error is shown, and it is used as a localization key: {"a", "b"} shows the
    // text for "a", and an empty list the text for "error_default".
    const std::string message = Localization::Get(errors.empty() ? std::string("error_default") : errors.front());
    if (MainMenu)
        MainMenu->ShowWarning(Localization::Get("error"), message, showCloseBtn, std::move(onOkAction));
}

void GameSystem::ShowProfile() {
    if (engine::Expected(!_network))
        return;
    ShowWaiting();
    auto self = HandleAs<GameSystem>();
    _network->GetLeaderboards(
        [self](std::vector<std::shared_ptr<Network::LeaderboardEntity>> rows) {
            GameSystem* gs = self.Get();
            if (engine::Expected(!gs))
                return;
            if (gs->MainMenu)
                gs->MainMenu->ShowProfile(std::move(rows));
            gs->HideWaiting();
        },
        WarnOnError(true));
}

int GameSystem::GetUserLevel() const {
    // Without a user each call draws a new number, so two calls may give different levels.
    return User ? User->level : engine::Random::Range(1, 99);
}

float GameSystem::GetUserExperienceProgress() const {
    // The guest has no next level (0); a 0/0 fill would be NaN on the panels.
    if (!User || User->experienceForNextLevel <= 0)
        return 0.f;
    // The casts keep the fraction: 150 of 200 gives 0.75, where integer division would give 0.
    // Experience past the threshold, such as 250 of 200, gives 1.25 and is clamped to 1.
    const float p = static_cast<float>(User->experience) / static_cast<float>(User->experienceForNextLevel);
    return std::clamp(p, 0.f, 1.f);
}

void GameSystem::TutorialEventReported(const Tutorial::ItemData& item) {
    if (MainMenu)
        MainMenu->ShowTutorial(item);
}

void GameSystem::ShowHelp() {
    if (MainMenu)
        MainMenu->ShowHelpForFrontScreen();
}

} // namespace Base
