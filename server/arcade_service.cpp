// Accounts and the shared road of every operation: the token check, the user's lock, the transaction, the
// envelope.
#include "server/arcade_service.h"

#include <chrono>

#include "engine/core/log.h"
#include "records/requests.h"
#include "server/player_records.h"
#include "server/refusal.h"

namespace arcade {

using engine::json::Json;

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
    : _db(db), _games(std::move(games)), _options(std::move(options)) {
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
    const std::string hash = HashPassword(password, _options.passwordCost);
    bool created = false;
    _db.Transaction([&](Session& s) {
        if (s.QueryOne("SELECT id FROM users WHERE phone = $1", {phone}))
            return;
        auto row = s.QueryOne("INSERT INTO users (phone, name, password_hash, level, experience, bonus, shards, wins, "
                              "points, created_at) VALUES ($1, $2, $3, 1, 0, 1000, 200, 0, 0, $4) RETURNING id",
                              {phone, name, hash, Now()});
        CreateWorld(s, row->Int(0), _games);
        created = true;
    });
    return created ? true : refuse("an account with this login exists");
}

Reply ArcadeService::Login(const std::string& body, const std::string& peer) {
    static_cast<void>(peer);
    auto request = engine::json::DecodeJson<Base::Network::LoginRequest>(body);
    if (!request || request->login.empty() || request->login.size() > 64 || request->password.size() > 256)
        return Reply::Fail(400, keys::kMalformed);
    const std::string& phone = request->login;
    const int64_t now = Now();
    try {
        // The throttle is read before the slow hash, and counted in its own transaction, so a failure counts
        // even though the login itself changes nothing.
        std::string hash;
        int64_t userId = 0;
        bool throttled = false;
        _db.Transaction([&](Session& s) {
            auto failures = s.QueryOne("SELECT window_start, failures FROM login_failures WHERE phone = $1", {phone});
            throttled = failures && failures->Int(0) > now - 60 && failures->Int(1) >= _options.loginFailuresPerMinute;
            if (auto user = s.QueryOne("SELECT id, password_hash FROM users WHERE phone = $1", {phone})) {
                userId = user->Int(0);
                hash = user->Text(1);
            }
        });
        if (throttled)
            return Reply::Fail(429, keys::kThrottled);
        const bool good = VerifyPassword(request->password, userId ? hash : _dummyHash) && userId != 0;
        if (!good) {
            _db.Transaction([&](Session& s) {
                auto failures = s.QueryOne(
                    std::string("SELECT window_start FROM login_failures WHERE phone = $1") + s.ForUpdate(), {phone});
                if (!failures) {
                    s.Exec("INSERT INTO login_failures (phone, window_start, failures) VALUES ($1, $2, 1) "
                           "ON CONFLICT (phone) DO UPDATE SET failures = login_failures.failures + 1",
                           {phone, now});
                } else if (failures->Int(0) <= now - 60) {
                    s.Exec("UPDATE login_failures SET window_start = $2, failures = 1 WHERE phone = $1", {phone, now});
                } else {
                    s.Exec("UPDATE login_failures SET failures = failures + 1 WHERE phone = $1", {phone});
                }
            });
            return Reply::Fail(401, keys::kWrongLogin);
        }
        Reply reply;
        reply.token = NewToken();
        _db.Transaction([&](Session& s) {
            s.Exec("DELETE FROM login_failures WHERE phone = $1", {phone});
            s.Exec("DELETE FROM tokens WHERE user_id = $1 AND expires_at <= $2", {userId, now});
            s.Exec("INSERT INTO tokens (hash, user_id, expires_at) VALUES ($1, $2, $3)",
                   {TokenHash(reply.token), userId, now + _options.tokenLifetimeSeconds});
            engine::json::WriteValue(reply.data, LoadUser(s, userId, _games));
        });
        return reply;
    } catch (const DatabaseError& e) {
        engine::Log::Error(std::string("login failed on the database: ") + e.what());
        return Reply::Fail(500, keys::kServerError);
    }
}

Reply ArcadeService::AsUser(const std::string& authorization, const Repeatable& repeatable,
                            const std::function<Reply(Session&, int64_t)>& work) {
    const std::string prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) != 0 || authorization.size() == prefix.size())
        return Reply::Fail(401, keys::kUnauthorized);
    if (repeatable.key.size() > kMaxRepeatKey)
        return Reply::Fail(400, keys::kMalformed);
    const std::string hash = TokenHash(authorization.substr(prefix.size()));
    const int64_t now = Now();
    Reply reply;
    try {
        _db.Transaction([&](Session& s) {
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
            if (!reply.errors.empty())
                throw Refusal(reply.status, reply.errors.front());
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
    reply.data = engine::json::Parse(stored->Text(2)).value_or(Json(nullptr));
    return reply;
}

void ArcadeService::StoreAnswer(Session& s, int64_t userId, const Repeatable& repeatable, const Reply& reply,
                                int64_t now) const {
    // Expired keys go first, so an expired key used again is stored afresh.
    s.Exec("DELETE FROM repeat_answers WHERE user_id = $1 AND created_at <= $2", {userId, now - kRepeatKeySeconds});
    s.Exec("INSERT INTO repeat_answers (user_id, request_key, request, status, answer, created_at) VALUES ($1, $2, "
           "$3, $4, $5, $6)",
           {userId, repeatable.key, repeatable.request, int64_t{reply.status}, reply.data.dump(), now});
}

Reply ArcadeService::Me(const std::string& authorization) {
    return AsUser(authorization, {}, [&](Session& s, int64_t userId) {
        Reply r;
        engine::json::WriteValue(r.data, LoadUser(s, userId, _games));
        return r;
    });
}

} // namespace arcade
