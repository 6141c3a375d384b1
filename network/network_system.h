// NetworkSystem: the single door to the server. Made anew for every login, in one mode: online it holds the
// REST client, offline the local server. It also builds the guest user by itself.
#pragma once
#include <memory>
#include <string>

#include "catalogue/game_data.h"
#include "engine/scene/component.h"
#include "network/i_network_controller.h"
#include "network/network_config.h"

namespace Base::Network {

class NetworkSystem {
public:
    enum class Mode { Offline = 0, Online = 1 };

    /// `gameData` is the root object's game list (guest and offline users get one game per entry); `config`
    /// the online settings.
    NetworkSystem(MiniGames::GameData gameData, NetworkConfig config);

    /// Creates the controller for `mode`. `target` hosts the offline server's timed answers (the root object);
    /// online, its world's HTTP client carries the requests. Call before any server operation.
    void Init(engine::Component& target, Mode mode);
    Mode CurMode() const { return _curMode; }

    /// The guest user, delivered inside the call: "Гость", every number 0, one game per data entry at level 0
    /// with no tickets and no rates. Needs no Init and no server.
    void Gest(UserAction onComplete) const;

    // Passed unchanged to the controller; see INetworkController for the contract.
    void Login(const std::string& login, const std::string& password, UserAction onComplete, ErrorAction onError);
    void Logout(SimpleAction onComplete, ErrorAction onError);
    void GetUser(UserAction onComplete, ErrorAction onError);
    void BuyTicket(const std::string& gameId, int rateId, UserAction onComplete, ErrorAction onError);
    void PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete, ErrorAction onError);
    void DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError);
    void EndGame(GameResultAction onComplete, ErrorAction onError);
    void GetCollections(CollectionsAction onComplete, ErrorAction onError);
    void UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete, ErrorAction onError);
    void GetCollectionReward(int collectionId, CollectionsAction onComplete, ErrorAction onError);
    void GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError);

private:
    INetworkController& Controller();

    MiniGames::GameData _gameData;
    NetworkConfig _config;
    Mode _curMode = Mode::Offline;
    std::unique_ptr<INetworkController> _controller;
};

} // namespace Base::Network
