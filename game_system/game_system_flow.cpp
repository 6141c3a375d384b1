// GameSystem's second half: ticket purchase, game launch and the moves between the menu and mini-game scenes.
#include <stdexcept>

#include "audio/audio_controller.h"
#include "base/analytics_controller.h"
#include "base/extensions.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game_system/game_system.h"
#include "menu/main_menu_system.h"

namespace Base {

void GameSystem::BuyTicket(const std::string& gameId, std::shared_ptr<Network::RateEntity> rate) {
    if (!rate || !_network) {
        NetworkError({}, true, nullptr);
        return;
    }
    auto& analytics = AnalyticsController::Instance();
    analytics.ReportEvent(AnalyticsController::kFirstGameBuy, "cost", rate->cost);
    analytics.ReportEvent(AnalyticsController::Prefixed(AnalyticsController::kGameBuy, gameId), "cost", rate->cost);
    // The rate and the game id are stored before the request because the success handler reads
    // them back to find the bought ticket.
    CurrentRate = rate;
    CurrentGameId = gameId;
    ShowWaiting();
    auto self = HandleAs<GameSystem>();
    _network->BuyTicket(
        gameId, rate->rateId,
        [self](std::shared_ptr<Network::UserEntity> user) {
            GameSystem* gs = self.Get();
            if (engine::Expected(!gs))
                return;
            // This must come before the ticket lookup: it hands the new user to the mini-games
            // system, which is then asked for the ticket.
            gs->InitUser(user);
            gs->CurrentTicket =
                gs->CurrentRate
                    ? MiniGames::MiniGamesSystem::Instance().GetTicket(gs->CurrentGameId, gs->CurrentRate->rateId)
                    : nullptr;
            gs->HideWaiting();
            if (gs->MainMenu)
                gs->MainMenu->ShowChooseGameResult();
        },
        WarnAfterRefresh());
}

// Plays the ticket for CurrentGameId, which the caller must have set beforehand, as BuyTicket and
// CheckOnUnfinishedGames do. The waiting panel raised here stays up until the scene has loaded or
// NetworkError hides it.
void GameSystem::PlayGame(std::shared_ptr<Network::TicketEntity> ticket) {
    if (!ticket) {
        NetworkError({}, true, nullptr);
        return;
    }
    CurrentTicket = ticket;
    ShowWaiting();
    // A training game asks the server for nothing and loads its scene directly. It gets an empty
    // rate so that CurrentRate is not null while it is played.
    if (ticket->rateId == Network::TicketEntity::kTrainingRateId) {
        CurrentRate = std::make_shared<Network::RateEntity>();
        LoadMinigameScene(CurrentGameId);
        return;
    }
    CurrentRate = MiniGames::MiniGamesSystem::Instance().GetRate(CurrentGameId, ticket->rateId);
    // The rate lookup can come back empty, and the panel is already up by now; NetworkError takes
    // it down again.
    if (!CurrentRate || !_network) {
        NetworkError({}, true, nullptr);
        return;
    }
    auto self = HandleAs<GameSystem>();
    _network->PlayGame(
        CurrentGameId, CurrentRate->rateId,
        [self](std::shared_ptr<Network::GameTurnEntity> turn) {
            GameSystem* gs = self.Get();
            if (engine::Expected(!gs))
                return;
            // The turn is stored before the load starts, because the mini-game scene reads it
            // through OpeningTurn.
            gs->CurrentGameTurnEntity = turn;
            gs->LoadMinigameScene(gs->CurrentGameId);
        },
        WarnAfterRefresh());
}

void GameSystem::LoadMinigameScene(const std::string& gameId) {
    auto data = MiniGamesDatas.GetMiniGameDataContainer(gameId);
    if (!data) {
        // Left alone this would raise with the waiting panel up for good; the player gets an answer instead.
        engine::Log::Error("MiniGameDataContainer - is null!");
        FailLaunch();
        return;
    }
    auto self = HandleAs<GameSystem>();
    // The panel is hidden and the canvas switched only after the scene has loaded, so the spinner
    // covers the whole load.
    LoadMinigameScene(data, [self] {
        GameSystem* gs = self.Get();
        if (engine::Expected(!gs || !gs->MainMenu))
            return;
        gs->MainMenu->HideWaitingPanel();
        gs->MainMenu->SetCanvasMode(::UI::MainMenuSystem::Mode::MiniGame);
    });
}

void GameSystem::LoadMinigameScene(std::shared_ptr<const MiniGames::MiniGameDataContainer> miniGameData,
                                   std::function<void()> onMiniGameLoadedAction) {
    // A null container is a caller's mistake here and throws; the overload that takes a game id
    // has already turned that case into a warning. An empty scene name is a fault in the data, so
    // the player gets an answer instead.
    if (!miniGameData)
        throw std::logic_error("MiniGameDataContainer - is null!");
    if (miniGameData->GameSceneName.empty()) {
        engine::Log::Error("Mini game scene name not found!");
        FailLaunch();
        return;
    }
    AddictiveLoadScene(miniGameData->GameSceneName,
                       [action = std::move(onMiniGameLoadedAction)] { Extensions::SafeInvoke(action); });
}

void GameSystem::FailLaunch() {
    // Besides showing the warning, NetworkError hides the waiting panel that PlayGame raised.
    NetworkError({"error_default"}, true, nullptr);
}

void GameSystem::AddictiveLoadScene(const std::string& sceneName, std::function<void()> onEndLoad) {
    StartRoutine(AddictiveLoadSceneRoutine(sceneName, std::move(onEndLoad)));
}

// The name and the action are taken by value because the coroutine goes on after its caller has
// returned; a reference to the caller's string could dangle after the first wait.
engine::Routine GameSystem::AddictiveLoadSceneRoutine(std::string sceneName, std::function<void()> onEndLoad) {
    auto op = GetWorld().Scenes().LoadSceneAsync(sceneName);
    co_await engine::WaitFor{op};
    // A failed load ends here without calling onEndLoad, so in LoadMainScene the force flags keep
    // their values until a later load succeeds.
    if (op->Failed()) {
        HideWaiting();
        NetworkError({"error_default"}, true, nullptr);
        co_return;
    }
    if (onEndLoad)
        onEndLoad();
}

void GameSystem::LoadMainScene() {
    auto self = HandleAs<GameSystem>();
    AddictiveLoadScene("Start", [self] {
        GameSystem* gs = self.Get();
        if (engine::Expected(!gs))
            return;
        // A forced logout goes first and returns, since entering the menu or refreshing the user
        // would be pointless for a session that is ending. The flag is cleared so that the next
        // return to the menu does not log out again.
        if (gs->_forceLogout) {
            gs->_forceLogout = false;
            gs->Logout();
            return;
        }
        // The menu is entered before the refresh because GetUser may do nothing, as in guest mode,
        // and the player would then have no screen.
        gs->EnterToMainMenu();
        if (gs->_forceUpdateUser)
            gs->GetUser();
    });
}

void GameSystem::DoGameTurn(int position, TurnCallback onComplete, ErrorCallback onError) {
    if (!_network) {
        // The empty list tells the mini-game that there is no specific message. With a facade,
        // both handlers go to it unchanged, and no waiting panel is raised here.
        Extensions::SafeInvoke(onError, std::vector<std::string>{});
        return;
    }
    _network->DoGameTurn(position, std::move(onComplete), std::move(onError));
}

void GameSystem::EndGame(ResultCallback onComplete, ErrorCallback onError) {
    if (!_network) {
        Extensions::SafeInvoke(onError, std::vector<std::string>{});
        return;
    }
    _network->EndGame(std::move(onComplete), std::move(onError));
}

void GameSystem::GoToCollections() {
    if (engine::Expected(!_network))
        return;
    ShowWaiting();
    Audio::AudioController::MusicPlay("Collections");
    AnalyticsController::Instance().ReportScreen(AnalyticsController::kScreenCollection);
    auto self = HandleAs<GameSystem>();
    _network->GetCollections(
        [self](std::vector<std::shared_ptr<Network::CollectionEntity>> list) {
            GameSystem* gs = self.Get();
            if (engine::Expected(!gs))
                return;
            if (gs->MainMenu) {
                // The list is set before the mode switches, so the collections window opens
                // already filled.
                gs->MainMenu->SetCollections(std::move(list));
                gs->MainMenu->SwitchMainMenuMode(::UI::MainMenuSystem::MainMenuMode::Collection);
            }
            gs->HideWaiting();
        },
        WarnOnError(true));
}

void GameSystem::SpendFragmentsToCollectionItem() {
    // The collection and the item are not parameters: both must have been selected in the Current
    // fields before this call.
    if (!_network || !CurrentCollection || !CurrentCollectionItem) {
        NetworkError({}, true, nullptr);
        return;
    }
    ShowWaiting();
    _network->UseFragmentsOnCollectionItem(CurrentCollection->collectionId, CurrentCollectionItem->collectionItemId,
                                           CollectionsChanged(), WarnOnError(true));
}

void GameSystem::GetCollectionReward(std::shared_ptr<Network::CollectionEntity> collection) {
    if (!_network || !collection) {
        NetworkError({}, true, nullptr);
        return;
    }
    ShowWaiting();
    AnalyticsController::Instance().ReportEvent(AnalyticsController::kGetColectionReward);
    _network->GetCollectionReward(collection->collectionId, CollectionsChanged(), WarnOnError(true));
}

bool GameSystem::CheckOnUnfinishedGames() {
    for (const auto& game : MiniGames::MiniGamesSystem::Instance().Controller.Games()) {
        if (!game)
            continue;
        for (const auto& ticket : game->tickets) {
            // A ticket that is not new belongs to a game already begun. Null games and null
            // tickets are skipped.
            if (ticket && !ticket->isNew) {
                // PlayGame reads CurrentGameId, so it is set first. Returning straight after the
                // call ends the walk over the lists, and true means that a resume was attempted,
                // not that the game has loaded.
                CurrentGameId = game->gameId;
                PlayGame(ticket);
                return true;
            }
        }
    }
    return false;
}

} // namespace Base
