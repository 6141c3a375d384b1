// Sign-in and the end of sessions. An attempt is counted against the limits of its login (from this address, and
// from all unknown addresses) in the transaction that reads them, before its hash is computed, so parallel
// guesses on one login get exactly the limit's checks and no more; a good password takes its attempt back. The
// address's own limit, over many logins, holds failures only: players behind one shared address signing in at
// once are not guessing.
#include "engine/core/log.h"
#include "records/requests.h"
#include "server/arcade_service.h"
#include "server/player_records.h"
#include "server/refusal.h"

#include "engine/core/guard.h"

namespace arcade {

namespace {

constexpr int64_t kFailureWindow = 60;

// One more failure on `counter` ($1) at $2, a fresh window when the last one ($3 is its oldest start) is over.
int64_t AddFailure(Session& s, const std::string& counter, int64_t now) {
    return s
        .QueryOne("INSERT INTO login_failures (counter, window_start, failures) VALUES ($1, $2, 1) "
                  "ON CONFLICT (counter) DO UPDATE SET "
                  "failures = CASE WHEN login_failures.window_start <= $3 THEN 1 "
                  "ELSE login_failures.failures + 1 END, "
                  "window_start = CASE WHEN login_failures.window_start <= $3 THEN $2 "
                  "ELSE login_failures.window_start END "
                  "RETURNING failures",
                  {counter, now, now - kFailureWindow})
        ->Int(0);
}

} // namespace

bool ArcadeService::CountAttempt(Session& s, const std::string& phone, const std::string& peer, int64_t now,
                                 std::vector<std::string>* counted, std::string* addressCounter) const {
    // An address the login has signed in from is its owner's: there only the pair's own count holds it back.
    const bool known =
        !peer.empty() && s.QueryOne("SELECT seen_at FROM login_addresses WHERE phone = $1 AND address = $2 AND "
                                    "seen_at > $3",
                                    {phone, peer, now - _options.tokenLifetimeSeconds});
    std::vector<std::pair<std::string, int>> limits{{"pair " + phone + " " + peer, _options.loginFailuresPerMinute}};
    if (!known)
        limits.emplace_back("login " + phone, _options.loginFailuresPerLoginPerMinute);
    bool allowed = true;
    // Always in this order (pair, login), so two attempts never wait on each other's rows in a circle.
    for (const auto& [counter, limit] : limits) {
        allowed = AddFailure(s, counter, now) <= limit && allowed;
        counted->push_back(counter);
    }
    addressCounter->clear();
    if (!known && !peer.empty()) {
        *addressCounter = "address " + peer;
        auto failures = s.QueryOne("SELECT failures FROM login_failures WHERE counter = $1 AND window_start > $2",
                                   {*addressCounter, now - kFailureWindow});
        allowed = allowed && (failures ? failures->Int(0) : 0) < _options.addressFailuresPerMinute;
    }
    return allowed;
}

void ArcadeService::SweepSignIns(int64_t now) {
    int64_t due = _nextSweep.load();
    if (engine::Expected(now < due || !_nextSweep.compare_exchange_strong(due, now + kFailureWindow)))
        return;
    _db.Transaction([&](Session& s) {
        s.Exec("DELETE FROM login_failures WHERE window_start <= $1", {now - kFailureWindow});
        s.Exec("DELETE FROM login_addresses WHERE seen_at <= $1", {now - _options.tokenLifetimeSeconds});
    });
}

Reply ArcadeService::Login(const std::string& body, const std::string& peer) {
    auto request = engine::json::DecodeJson<Base::Network::LoginRequest>(body);
    if (!request || request->login.empty() || request->login.size() > 64 || request->password.size() > 256 ||
        peer.size() > 64)
        return Reply::Fail(400, keys::kMalformed);
    const std::string& phone = request->login;
    const int64_t now = Now();
    try {
        SweepSignIns(now);
        std::string hash;
        int64_t userId = 0;
        bool allowed = false;
        std::vector<std::string> counted;
        std::string addressCounter;
        _db.Transaction([&](Session& s) {
            counted.clear();
            userId = 0;
            allowed = CountAttempt(s, phone, peer, now, &counted, &addressCounter);
            if (engine::Expected(!allowed))
                return;
            if (auto user = s.QueryOne("SELECT id, password_hash FROM users WHERE phone = $1", {phone})) {
                userId = user->Int(0);
                hash = user->Text(1);
            }
        });
        if (!allowed) {
            _throttledLogins.fetch_add(1, std::memory_order_relaxed);
            return Reply::Fail(429, keys::kThrottled);
        }
        // Unknown logins are checked against the dummy hash, so they cost as much time as a wrong password.
        const bool good = VerifyPassword(request->password, userId ? hash : _dummyHash) && userId != 0;
        if (!good) {
            if (!addressCounter.empty())
                _db.Transaction([&](Session& s) { AddFailure(s, addressCounter, now); });
            return Reply::Fail(401, keys::kWrongLogin);
        }
        Reply reply;
        reply.token = NewToken();
        _db.Transaction([&](Session& s) {
            // The pair starts afresh; the wider counts only lose this attempt, which was no failure.
            s.Exec("DELETE FROM login_failures WHERE counter = $1", {counted.front()});
            for (size_t i = 1; i < counted.size(); ++i)
                s.Exec("UPDATE login_failures SET failures = failures - 1 WHERE counter = $1 AND failures > 0",
                       {counted[i]});
            if (!peer.empty())
                s.Exec("INSERT INTO login_addresses (phone, address, seen_at) VALUES ($1, $2, $3) "
                       "ON CONFLICT (phone, address) DO UPDATE SET seen_at = $3",
                       {phone, peer, now});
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

bool ArcadeService::RevokeTokens(const std::string& phone) {
    bool found = false;
    _db.Transaction([&](Session& s) {
        auto user = s.QueryOne(std::string("SELECT id FROM users WHERE phone = $1") + s.ForUpdate(), {phone});
        found = user.has_value();
        if (found)
            s.Exec("DELETE FROM tokens WHERE user_id = $1", {user->Int(0)});
    });
    return found;
}

} // namespace arcade
