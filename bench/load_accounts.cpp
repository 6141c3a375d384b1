#include "bench/load_accounts.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <thread>

#include "catalogue/game_data.h"
#include "engine/core/log.h"
#include "server/arcade_service.h"
#include "server/database.h"
#include "server/schema.h"

namespace load {
namespace {

// Enough for a run of hours without a refused purchase, and far from the limit of the record's int.
constexpr int64_t kStartBonus = 100'000'000;

std::vector<arcade::Value> PhoneRange(int first, int count) {
    return {PhoneOf(first), PhoneOf(first + count - 1)};
}

} // namespace

std::string PhoneOf(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "7955%07d", index);
    return text;
}

int MakeAccounts(const std::string& database, int first, int count, arcade::PasswordCost cost, int threads) {
    auto db = arcade::OpenDatabase(database, threads);
    arcade::Migrate(*db);
    std::map<std::string, bool> existing;
    db->Transaction([&](arcade::Session& s) {
        for (const auto& row :
             s.Query("SELECT phone FROM users WHERE phone >= $1 AND phone <= $2", PhoneRange(first, count)))
            existing[row.Text(0)] = true;
    });
    auto games = Base::MiniGames::GameData::Load();
    if (!games)
        throw std::runtime_error("the game data cannot be read: " + games.error());
    arcade::ServiceOptions options;
    options.passwordCost = cost;
    arcade::ArcadeService service(*db, std::move(games).value(), options);
    std::atomic<int> next{first};
    std::atomic<int> created{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < first + count; i = next++) {
                const std::string phone = PhoneOf(i);
                if (existing.count(phone))
                    continue;
                std::string reason;
                if (service.AddUser(phone, "Load " + std::to_string(i), kPassword, &reason))
                    ++created;
                else
                    engine::Log::Error("load: " + phone + ": " + reason);
            }
        });
    }
    for (auto& w : workers)
        w.join();
    db->Transaction([&](arcade::Session& s) {
        s.Exec("UPDATE users SET bonus = $4 WHERE phone >= $1 AND phone <= $2 AND bonus < $3",
               {PhoneOf(first), PhoneOf(first + count - 1), int64_t{kStartBonus / 100}, int64_t{kStartBonus}});
    });
    return created.load();
}

int64_t EndedGames(const std::string& database, int first, int count) {
    auto db = arcade::OpenDatabase(database, 1);
    int64_t ended = 0;
    db->Transaction([&](arcade::Session& s) {
        ended = s.QueryOne("SELECT COUNT(*) FROM games g JOIN users u ON u.id = g.user_id WHERE g.ended = 1 AND "
                           "u.phone >= $1 AND u.phone <= $2",
                           PhoneRange(first, count))
                    ->Int(0);
    });
    return ended;
}

AuditResult Audit(const std::string& database, int first, const std::vector<Ledger>& ledgers, int64_t endedBefore) {
    AuditResult result;
    result.endedBefore = endedBefore;
    const int count = static_cast<int>(ledgers.size());
    struct Stored {
        int64_t bonus, shards, points, tickets;
    };
    std::map<std::string, Stored> stored;
    auto db = arcade::OpenDatabase(database, 1);
    db->Transaction([&](arcade::Session& s) {
        const auto range = PhoneRange(first, count);
        for (const auto& row : s.Query("SELECT u.phone, u.bonus, u.shards, u.points, (SELECT COALESCE(SUM(t.count), 0) "
                                       "FROM tickets t WHERE t.user_id = u.id) FROM users u WHERE u.phone >= $1 AND "
                                       "u.phone <= $2",
                                       range))
            stored[row.Text(0)] = {row.Int(1), row.Int(2), row.Int(3), row.Int(4)};
        result.endedAfter = s.QueryOne("SELECT COUNT(*) FROM games g JOIN users u ON u.id = g.user_id WHERE g.ended "
                                       "= 1 AND u.phone >= $1 AND u.phone <= $2",
                                       range)
                                ->Int(0);
    });
    for (const Ledger& l : ledgers) {
        result.endedByPlayers += l.ended;
        if (!l.signedIn)
            continue;
        if (!l.settled) {
            ++result.unsettled;
            continue;
        }
        ++result.checked;
        auto it = stored.find(l.phone);
        const Stored s = it == stored.end() ? Stored{-1, -1, -1, -1} : it->second;
        result.bonusInDatabase += s.bonus;
        result.bonusInLedgers += l.bonus;
        result.ticketsInDatabase += s.tickets;
        result.ticketsInLedgers += l.tickets;
        if (s.bonus != l.bonus || s.shards != l.shards || s.points != l.points || s.tickets != l.tickets) {
            ++result.mismatched;
            if (result.firstFaults.size() < 5) {
                char line[256];
                std::snprintf(line, sizeof line,
                              "%s: database bonus %lld shards %lld points %lld tickets %lld, told bonus %lld shards "
                              "%lld points %lld tickets %lld",
                              l.phone.c_str(), static_cast<long long>(s.bonus), static_cast<long long>(s.shards),
                              static_cast<long long>(s.points), static_cast<long long>(s.tickets),
                              static_cast<long long>(l.bonus), static_cast<long long>(l.shards),
                              static_cast<long long>(l.points), static_cast<long long>(l.tickets));
                result.firstFaults.push_back(line);
            }
        }
    }
    return result;
}

} // namespace load
