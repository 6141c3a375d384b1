// INetworkController: the eleven server operations, answered by the REST client or by the offline server.
// Contract of every operation: it returns at once, and exactly one of its two callbacks runs later, on the main
// thread, through Extensions::SafeInvoke. Exceptions: the online Logout completes inside the call, and a
// controller destroyed (or an offline host gone) before its answer never answers.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/entities.h"

namespace Base::Network {

using ErrorKeys = std::vector<std::string>;
/// Receives the error keys; an empty list means "no reason given" (the default message is shown).
using ErrorAction = std::function<void(const ErrorKeys& errors)>;
using SimpleAction = std::function<void()>;
using UserAction = std::function<void(const std::shared_ptr<UserEntity>& user)>;
using GameTurnAction = std::function<void(const std::shared_ptr<GameTurnEntity>& turn)>;
using GameResultAction = std::function<void(const std::shared_ptr<GameResultEntity>& result)>;
using CollectionsAction = std::function<void(const std::vector<std::shared_ptr<CollectionEntity>>& collections)>;
using LeaderboardsAction = std::function<void(const std::vector<std::shared_ptr<LeaderboardEntity>>& rows)>;

/// The key of every failure where no answer came back (refused, timed out, server not configured).
inline constexpr const char* kNoConnectionError = "noConnection";

class INetworkController {
public:
    virtual ~INetworkController() = default;

    virtual void Login(const std::string& login, const std::string& password, UserAction onComplete,
                       ErrorAction onError) = 0;
    virtual void Logout(SimpleAction onComplete, ErrorAction onError) = 0;
    virtual void GetUser(UserAction onComplete, ErrorAction onError) = 0;
    /// Completes with the user after the purchase.
    virtual void BuyTicket(const std::string& gameId, int rateId, UserAction onComplete, ErrorAction onError) = 0;
    /// Opens the game on a ticket of that rate; the controller remembers it for DoGameTurn and EndGame.
    virtual void PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete, ErrorAction onError) = 0;
    virtual void DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) = 0;
    virtual void EndGame(GameResultAction onComplete, ErrorAction onError) = 0;
    virtual void GetCollections(CollectionsAction onComplete, ErrorAction onError) = 0;
    /// Completes with all collections after the change.
    virtual void UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete,
                                              ErrorAction onError) = 0;
    virtual void GetCollectionReward(int collectionId, CollectionsAction onComplete, ErrorAction onError) = 0;
    virtual void GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError) = 0;
};

} // namespace Base::Network
