// Accounts and the shared road of every operation: the token check, the user's lock, the transaction, the
// envelope.
#include "server/arcade_service.h"

#include <chrono>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "records/requests.h"
#include "server/player_records.h"
#include "server/refusal.h"
#include "server/secure_random.h"

namespace arcade {

using engine::json::Json;

// Errors and data exclude each other in the envelope: with an error present, data that was already
// filled in is replaced by null.
std::string Reply::Body() const {
    Json j = Json::object();
    j["errors"] = errors;
    j["data"] = errors.empty() ? data : Json(nullptr);
    return j.dump();
}

Reply Reply::Fail(int status, std::string key) {
    Reply r;
    r.status = status;
    r.errors.push_back(std::move(key));
    return r;
}

ArcadeService::ArcadeService(Database& db, Base::MiniGames::GameData games, ServiceOptions options)
    : _db(db), _games(std::move(games)), _options(std::move(options)), _random(std::make_unique<SecureRandom>()) {
    InitCrypto();
    // Unknown logins are checked against this, so they cost as much time as a wrong password.
    _dummyHash = HashPassword("no such account", _options.passwordCost);
}

int64_t ArcadeService::Now() const {
    if (_options.clock)
        return _options.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::shared_ptr<const Base::MiniGames::MiniGameDataContainer> ArcadeService::Game(const std::string& gameId) const {
    return _games.GetMiniGameDataContainer(gameId);
}

// Input is checked from cheap to costly: lengths and characters first, then the hash, then the
// database. `reason` may be null and is written only on refusal.
bool ArcadeService::AddUser(const std::string& phone, const std::string& name, const std::string& password,
                            std::string* reason) {
    auto refuse = [&](const std::string& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (phone.empty() || phone.size() > 32 || phone.find_first_not_of("+0123456789") != std::string::npos)
        return refuse("the login must be a phone number (digits, an optional leading +)");
    if (name.empty() || name.size() > 64)
        return refuse("the name must have 1 to 64 bytes");
    if (password.size() < 6 || password.size() > 256)
        return refuse("the password must have 6 to 256 bytes");
    // Hashed before the transaction opens, so this deliberately slow work does not hold it open.
    const std::string hash = HashPassword(password, _options.passwordCost);
    bool created = false;
    _db.Transaction([&](Session& s) {
        if (engine::Expected(s.QueryOne("SELECT id FROM users WHERE phone = $1", {phone}).has_value()))
            return;
        auto row = s.QueryOne("INSERT INTO users (phone, name, password_hash, level, experience, bonus, shards, wins, "
                              "points, created_at) VALUES ($1, $2, $3, 1, 0, 1000, 200, 0, 0, $4) RETURNING id",
                              {phone, name, hash, Now()});
        // In the same transaction as the insert, so a failure here leaves no account without its
        // world.
        CreateWorld(s, row->Int(0), _games);
        created = true;
    });
    return created ? true : refuse("an account with this login exists");
}

// Refusals inside the transaction travel as exceptions, because a plain return would commit;
// outside it they become replies. `work` may therefore refuse either by throwing Refusal or by
// returning a reply with errors.
Reply ArcadeService::AsUser(const std::string& authorization, const Repeatable& repeatable,
                            const std::function<Reply(Session&, int64_t)>& work) {
    const std::string prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) != 0 || authorization.size() == prefix.size())
        return Reply::Fail(401, keys::kUnauthorized);
    if (repeatable.key.size() > kMaxRepeatKey)
        return Reply::Fail(400, keys::kMalformed);
    const std::string hash = TokenHash(authorization.substr(prefix.size()));
    // Read once, so token expiry, the lookup of a repeat and the stored time all use the same
    // moment.
    const int64_t now = Now();
    Reply reply;
    try {
        _db.Transaction([&](Session& s) {
            // Tokens are looked up by hash, and one whose `expires_at` equals `now` has already
            // expired.
            auto token = s.QueryOne("SELECT user_id FROM tokens WHERE hash = $1 AND expires_at > $2", {hash, now});
            if (!token)
                throw Refusal(401, keys::kUnauthorized);
            const int64_t userId = token->Int(0);
            // Every change of one user's world happens behind this lock: two requests of one player, on any
            // number of servers, never interleave (no double spending).
            s.QueryOne(std::string("SELECT id FROM users WHERE id = $1") + s.ForUpdate(), {userId});
            // Behind the same lock a repeat waits for the first request and then reads its answer.
            if (!repeatable.key.empty()) {
                if (auto first = StoredAnswer(s, userId, repeatable, now)) {
                    reply = std::move(*first);
                    return;
                }
            }
            reply = work(s, userId);
            // A returned error would otherwise commit whatever `work` had written. Just the first
            // error key is kept, and as the throw skips StoreAnswer, a refused request sent again
            // with its key runs afresh.
            if (!reply.errors.empty())
                throw Refusal(reply.status, reply.errors.front());
            // Stored with the changes it reports: both are committed or neither is.
            if (!repeatable.key.empty())
                StoreAnswer(s, userId, repeatable, reply, now);
        });
    } catch (const Refusal& r) {
        return Reply::Fail(r.status, r.key);
    } catch (const DatabaseError& e) {
        engine::Log::Error(std::string("request failed on the database: ") + e.what());
        return Reply::Fail(500, keys::kServerError);
    }
    return reply;
}

// An answer counts for 86400 seconds. One stored at 1000 is still found at 87399; at 87400 the
// cutoff is 1000 and `created_at > 1000` fails. Keys are looked up per user, so two players may
// use the same one.
std::optional<Reply> ArcadeService::StoredAnswer(Session& s, int64_t userId, const Repeatable& repeatable,
                                                 int64_t now) const {
    auto stored = s.QueryOne("SELECT request, status, answer FROM repeat_answers WHERE user_id = $1 AND request_key = "
                             "$2 AND created_at > $3",
                             {userId, repeatable.key, now - kRepeatKeySeconds});
    if (!stored)
        return std::nullopt;
    if (stored->Text(0) != repeatable.request)
        throw Refusal(400, keys::kMalformed); // one key, two different requests: a client fault
    Reply reply;
    reply.status = static_cast<int>(stored->Int(1));
    // Stored text that does not parse yields null data, with the status kept.
    reply.data = engine::json::Parse(stored->Text(2)).value_or(Json(nullptr));
    return reply;
}

// Needs the user's lock and the same `now` as the lookup: the deletion's `<=` is the exact
// complement of the lookup's `>`, so an expired key the lookup passed over is gone before the
// insert. The reply's token and errors are not stored.
void ArcadeService::StoreAnswer(Session& s, int64_t userId, const Repeatable& repeatable, const Reply& reply,
                                int64_t now) const {
    // Expired keys go first, so an expired key used again is stored afresh.
    s.Exec("DELETE FROM repeat_answers WHERE user_id = $1 AND created_at <= $2", {userId, now - kRepeatKeySeconds});
    s.Exec("INSERT INTO repeat_answers (user_id, request_key, request, status, answer, created_at) VALUES ($1, $2, "
           "$3, $4, $5, $6)",
           {userId, repeatable.key, repeatable.request, int64_t{reply.status}, reply.data.dump(), now});
}

// Passes no key, so nothing is stored or replayed, but it still takes the user's lock and so waits
// for a change of the same player that is under way.
Reply ArcadeService::Me(const std::string& authorization) {
    return AsUser(authorization, {}, [&](Session& s, int64_t userId) {
        Reply r;
        engine::json::WriteValue(r.data, LoadUser(s, userId, _games));
        return r;
    });
}

} // namespace arcade
