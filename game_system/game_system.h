// GameSystem: the client's root object. One instance for the whole run, surviving every scene load; it owns
// the session (network facade, user, guest or normal mode), the "current" game, rate, ticket, turn record and
// collection, and the moves between the menu scene and the mini-game scenes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/collections_icons_container.h"
#include "catalogue/game_data.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "minigame_framework/mini_game_host.h"
#include "network/network_config.h"
#include "network/network_system.h"
#include "records/entities.h"

namespace Base::Tutorial {
struct ItemData;
}
namespace UI {
class MainMenuSystem;
}

namespace Base {

class GameSystem : public engine::SceneSingleton<GameSystem>, public MiniGames::MiniGameHost {
public:
    enum class Mode { Guest = 0, Normal = 1 };

    using UserCallback = std::function<void(std::shared_ptr<Network::UserEntity>)>;
    using ErrorCallback = MiniGameHost::ErrorCallback;
    using TurnCallback = MiniGameHost::TurnCallback;
    using ResultCallback = MiniGameHost::ResultCallback;

    Network::NetworkSystem::Mode NetworkMode = Network::NetworkSystem::Mode::Offline;
    std::shared_ptr<Network::UserEntity> User;
    Mode CurrentMode = Mode::Guest;
    ::UI::MainMenuSystem* MainMenu = nullptr;
    MiniGames::GameData MiniGamesDatas;
    /// The pictures of the collection items.
    Collection::CollectionsIconsContainer CollectionsData;
    engine::TemplatePtr TutorialControllerTemplate;
    engine::TemplatePtr MainMenuTemplate;
    engine::TemplatePtr AudioControllerTemplate;
    std::string CurrentGameId;
    std::shared_ptr<Network::CollectionEntity> CurrentCollection;
    std::shared_ptr<Network::CollectionItemEntity> CurrentCollectionItem;
    std::shared_ptr<Network::RateEntity> CurrentRate;
    std::shared_ptr<Network::TicketEntity> CurrentTicket;
    std::shared_ptr<Network::GameTurnEntity> CurrentGameTurnEntity;
    /// The online settings every new facade gets (server URL and time-outs; filled by the executable).
    static inline Network::NetworkConfig NetworkSettings;

    /// The one root object; null before start-up and in a mini-game scene started on its own.

    // Session.
    void InitNetworkSystem();
    void Login(const std::string& login, const std::string& password);
    void Gest();
    void Logout();
    void GoToLoginWindow();
    void EnterToMainMenu();
    void InitUser(std::shared_ptr<Network::UserEntity> user);
    void UpdateUser();
    void GetUser();
    void SetForceUpdateUser() override { _forceUpdateUser = true; }
    void SetForceLogout() override { _forceLogout = true; }
    bool ForceUpdateUser() const { return _forceUpdateUser; }
    bool ForceLogout() const { return _forceLogout; }
    void NetworkError(const std::vector<std::string>& errors, bool showCloseBtn, std::function<void()> onOkAction);
    void ShowProfile();
    int GetUserLevel() const override;
    /// experience / experienceForNextLevel, clamped to 0..1; 0 when there is no next level (the guest).
    float GetUserExperienceProgress() const override;
    static int GetCollectionBonusReward(int collectionId, int level) {
        return MiniGames::GameData::GetCollectionBonusReward(collectionId, level);
    }
    void TutorialEventReported(const Tutorial::ItemData& item);
    void ShowHelp();
    Network::NetworkSystem* Network() { return _network.get(); }

    // Purchase, launch and scene flow.
    void BuyTicket(const std::string& gameId, std::shared_ptr<Network::RateEntity> rate);
    void PlayGame(std::shared_ptr<Network::TicketEntity> ticket);
    void LoadMinigameScene(const std::string& gameId);
    void LoadMinigameScene(std::shared_ptr<const MiniGames::MiniGameDataContainer> miniGameData,
                           std::function<void()> onMiniGameLoadedAction);
    void AddictiveLoadScene(const std::string& sceneName, std::function<void()> onEndLoad);
    void LoadMainScene() override;
    void DoGameTurn(int position, TurnCallback onComplete, ErrorCallback onError) override;
    void EndGame(ResultCallback onComplete, ErrorCallback onError) override;
    void GoToCollections();
    void SpendFragmentsToCollectionItem();
    void GetCollectionReward(std::shared_ptr<Network::CollectionEntity> collection);
    /// Resumes the first game left in progress (a ticket entry that is not new); false when there is none.
    bool CheckOnUnfinishedGames();

    // What a mini-game scene reads of the session.
    std::shared_ptr<Network::TicketEntity> PlayedTicket() const override { return CurrentTicket; }
    std::shared_ptr<Network::GameTurnEntity> OpeningTurn() const override { return CurrentGameTurnEntity; }
    std::string PlayedGameId() const override { return CurrentGameId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AddictiveLoadSceneRoutine(std::string sceneName, std::function<void()> onEndLoad);
    void ShowWaiting();
    void HideWaiting();
    void FailLaunch();
    /// Fetches the user behind the waiting panel; a failure's OK logs out.
    void RefreshUser(bool enterMenu);
    /// The error handler of a request: the warning window (with its close button or not); its OK may log out.
    std::function<void(const std::vector<std::string>&)> WarnOnError(bool showCloseBtn, bool logoutOnOk = false);
    /// For a purchase or a start: fetches the user again before the failure is shown (see the definition).
    std::function<void(const std::vector<std::string>&)> WarnAfterRefresh();
    /// After a collection changed: the new list into the collections window, then a user refresh.
    std::function<void(const std::vector<std::shared_ptr<Network::CollectionEntity>>&)> CollectionsChanged();

    std::unique_ptr<Network::NetworkSystem> _network;
    bool _forceUpdateUser = false;
    bool _forceLogout = false;
};

} // namespace Base
