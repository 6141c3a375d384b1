// ArcadeService: the game server's operations, one per protocol path, each run as one database transaction.
// Every answer is an envelope ({"errors": [keys], "data": …}); a refusal changes nothing. Thread-safe: the
// HTTP layer calls it from its worker threads.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/game_data.h"
#include "engine/core/json.h"
#include "server/database.h"
#include "server/passwords.h"

namespace arcade {

struct ServiceOptions {
    int64_t tokenLifetimeSeconds = 30 * 24 * 3600;
    /// Failed logins allowed per login within a minute; the next ones are refused until the minute is over.
    int loginFailuresPerMinute = 5;
    PasswordCost passwordCost = PasswordCost::Interactive;
    /// Seconds since the epoch; tests move it by hand.
    std::function<int64_t()> clock;
};

/// The client's "x-idempotency-key" of a state-changing request and what the request asks: a repeat of the key
/// within a day gets the answer the first one got, and nothing is done again.
struct Repeatable {
    std::string key;
    /// The operation and its arguments; a key repeated with another request is refused.
    std::string request;
};

struct Reply {
    int status = 200;
    std::vector<std::string> errors;
    engine::json::Json data;
    /// The token to hand out in "x-quenvar-token" (a login's); empty for none.
    std::string token;

    std::string Body() const;
    static Reply Fail(int status, std::string key);
};

class ArcadeService {
public:
    ArcadeService(Database& db, Base::MiniGames::GameData games, ServiceOptions options);

    /// Creates an account; false (with the reason) when the phone is taken or the input is unusable.
    bool AddUser(const std::string& phone, const std::string& name, const std::string& password, std::string* reason);

    Reply Login(const std::string& body, const std::string& peer = {});
    // `authorization` is the request's "Authorization" header.
    Reply Me(const std::string& authorization);
    // `key` is the request's "x-idempotency-key" header (empty: none).
    Reply BuyTicket(const std::string& authorization, const std::string& gameId, const std::string& body,
                    const std::string& key = {});
    Reply StartGame(const std::string& authorization, const std::string& gameId, const std::string& body,
                    const std::string& key = {});
    Reply Turn(const std::string& authorization, const std::string& gameId, const std::string& ticketId,
               const std::string& body, const std::string& key = {});
    Reply End(const std::string& authorization, const std::string& gameId, const std::string& ticketId,
              const std::string& key = {});
    Reply Collections(const std::string& authorization);
    Reply PutShards(const std::string& authorization, const std::string& collectionId, const std::string& itemId,
                    const std::string& key = {});
    Reply ClaimReward(const std::string& authorization, const std::string& collectionId, const std::string& key = {});
    Reply Leaderboard(const std::string& authorization);

private:
    /// Runs `work` in a transaction for the user the token names, with that user's row locked; a refusal thrown
    /// inside rolls everything back. With a key, a stored answer to the key is given instead of running `work`,
    /// and a successful answer is stored in the same transaction.
    Reply AsUser(const std::string& authorization, const Repeatable& repeatable,
                 const std::function<Reply(Session&, int64_t)>& work);
    std::optional<Reply> StoredAnswer(Session& s, int64_t userId, const Repeatable& repeatable, int64_t now) const;
    void StoreAnswer(Session& s, int64_t userId, const Repeatable& repeatable, const Reply& reply, int64_t now) const;
    int64_t Now() const;

    static constexpr size_t kMaxRepeatKey = 128;
    static constexpr int64_t kRepeatKeySeconds = 24 * 3600;
    std::shared_ptr<const Base::MiniGames::MiniGameDataContainer> Game(const std::string& gameId) const;

    Database& _db;
    Base::MiniGames::GameData _games;
    ServiceOptions _options;
    std::string _dummyHash;
    // The outcome emulation draws from the engine's one global generator, which is not thread-safe.
    std::mutex _emulationLock;
};

} // namespace arcade
