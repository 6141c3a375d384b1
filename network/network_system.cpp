/*
 * Routes server operations to one controller that Init picks: the HTTP one when online, the
 * in-memory one when offline. Operations go through Controller(), which asserts that Init has run,
 * and hand over their arguments as they came, so failures and answer timing are the controller's
 * business. The guest user is the exception: it is built here from the game list alone and handed
 * over before the call returns.
 */
#include "network/network_system.h"

#include "base/extensions.h"
#include "engine/core/assert.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene_object.h"
#include "network/network_controller.h"
#include "network/offline_network_controller.h"

namespace Base::Network {

NetworkSystem::NetworkSystem(MiniGames::GameData gameData, NetworkConfig config)
    : _gameData(std::move(gameData)), _config(std::move(config)) {}

// Calling this again replaces the controller. The new one is built first, then the assignment
// destroys the old one, whose requests still waiting for an answer are dropped without either
// callback running.
void NetworkSystem::Init(engine::Component& target, Mode mode) {
    _curMode = mode;
    if (mode == Mode::Online) {
        auto& http = target.GetWorld().GetService<engine::net::HttpClient>();
        // The controller gets a copy of the settings, so a later Init can use them again.
        _controller = std::make_unique<NetworkController>(http, _config);
    } else {
        _controller = std::make_unique<OfflineNetworkController>(target, _gameData);
    }
}

INetworkController& NetworkSystem::Controller() {
    ENGINE_ASSERT(_controller != nullptr, "call NetworkSystem::Init before any server operation");
    return *_controller;
}

// The user is local to the call and nothing is stored, so two calls give two independent guests.
void NetworkSystem::Gest(UserAction onComplete) const {
    auto user = std::make_shared<UserEntity>();
    user->name = "Гость";
    for (const auto& data : _gameData.MiniGamesDatas) {
        auto game = std::make_shared<GameEntity>();
        // Ids come from the game type's name, as in the offline server's invented user, so a given
        // game has the same id in both.
        game->gameId = std::string(MinigameTypeName(data->Type));
        user->games.push_back(game);
    }
    Extensions::SafeInvoke(onComplete, user);
}

// The callbacks arrive by value and are not needed here afterwards, so this and the operations
// below move them on instead of copying.
void NetworkSystem::Login(const std::string& login, const std::string& password, UserAction onComplete,
                          ErrorAction onError) {
    Controller().Login(login, password, std::move(onComplete), std::move(onError));
}

void NetworkSystem::Logout(SimpleAction onComplete, ErrorAction onError) {
    Controller().Logout(std::move(onComplete), std::move(onError));
}

void NetworkSystem::GetUser(UserAction onComplete, ErrorAction onError) {
    Controller().GetUser(std::move(onComplete), std::move(onError));
}

void NetworkSystem::BuyTicket(const std::string& gameId, int rateId, UserAction onComplete, ErrorAction onError) {
    Controller().BuyTicket(gameId, rateId, std::move(onComplete), std::move(onError));
}

void NetworkSystem::PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete, ErrorAction onError) {
    Controller().PlayGame(gameId, rateId, std::move(onComplete), std::move(onError));
}

void NetworkSystem::DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) {
    Controller().DoGameTurn(position, std::move(onComplete), std::move(onError));
}

void NetworkSystem::EndGame(GameResultAction onComplete, ErrorAction onError) {
    Controller().EndGame(std::move(onComplete), std::move(onError));
}

void NetworkSystem::GetCollections(CollectionsAction onComplete, ErrorAction onError) {
    Controller().GetCollections(std::move(onComplete), std::move(onError));
}

void NetworkSystem::UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete,
                                                 ErrorAction onError) {
    Controller().UseFragmentsOnCollectionItem(collectionId, itemId, std::move(onComplete), std::move(onError));
}

void NetworkSystem::GetCollectionReward(int collectionId, CollectionsAction onComplete, ErrorAction onError) {
    Controller().GetCollectionReward(collectionId, std::move(onComplete), std::move(onError));
}

void NetworkSystem::GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError) {
    Controller().GetLeaderboards(std::move(onComplete), std::move(onError));
}

} // namespace Base::Network
