// NetworkController: the online INetworkController, the one place the game server's wire protocol is fixed:
// methods, paths, headers, bodies, the bearer token handed out in "x-quenvar-token", and the answer envelopes.
#pragma once
#include <optional>
#include <random>
#include <set>
#include <string>

#include "engine/net/http_client.h"
#include "network/i_network_controller.h"
#include "network/network_config.h"

namespace Base::Network {

class NetworkController : public INetworkController {
public:
    /// `http` must outlive this controller (it is the world's service; the facade lives in that world).
    NetworkController(engine::net::HttpClient& http, NetworkConfig config);
    /// Requests still in flight are cancelled: their callbacks never run.
    ~NetworkController() override;
    NetworkController(const NetworkController&) = delete;
    NetworkController& operator=(const NetworkController&) = delete;

    void Login(const std::string& login, const std::string& password, UserAction onComplete,
               ErrorAction onError) override;
    /// Makes no request: completes inside the call and keeps the token.
    void Logout(SimpleAction onComplete, ErrorAction onError) override;
    void GetUser(UserAction onComplete, ErrorAction onError) override;
    void BuyTicket(const std::string& gameId, int rateId, UserAction onComplete, ErrorAction onError) override;
    void PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete, ErrorAction onError) override;
    void DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) override;
    void EndGame(GameResultAction onComplete, ErrorAction onError) override;
    void GetCollections(CollectionsAction onComplete, ErrorAction onError) override;
    void UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete,
                                      ErrorAction onError) override;
    void GetCollectionReward(int collectionId, CollectionsAction onComplete, ErrorAction onError) override;
    void GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError) override;

private:
    /// Sends one request; the answer's envelope R decides which callback runs. `body` only goes with Post.
    /// `remember` runs on a successful envelope just before `onComplete`; when it returns false the answer is
    /// unusable and `onError` gets no keys instead.
    template <class R, class OnComplete>
    void SendRequest(const std::string& path, std::optional<std::string> body, engine::net::Method method,
                     OnComplete onComplete, ErrorAction onError, bool authorization,
                     std::function<bool(const R&)> remember = {});
    /// A fresh key for one state-changing request, so that a server that honours it applies a repeat once.
    std::string NewIdempotencyKey();
    std::string Url(const std::string& path) const;
    /// The answer body as logged: an echoed token is blotted out.
    std::string Loggable(const std::string& body) const;

    engine::net::HttpClient& _http;
    NetworkConfig _config;
    std::string _quenvarToken;
    std::string _ticketId;
    std::string _gameId;
    // Not the engine's generator: keys must not shift the seeded draws of games and offline answers.
    std::mt19937_64 _keys{std::random_device{}()};
    std::set<engine::net::RequestId> _pending;
};

} // namespace Base::Network
