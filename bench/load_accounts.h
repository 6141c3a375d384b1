// The load generator's accounts and its audit: players are made straight in the database before the run (at a
// password cost chosen for setup), and after the run every player's balances and the database's totals are
// read back and compared with what the players were told.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/passwords.h"

namespace load {

/// What one player expects of its account, from its own answers: the sign-in's record plus every change since.
struct Ledger {
    std::string phone;
    int64_t bonus = 0, shards = 0, points = 0;
    /// Tickets held, over every game and rate.
    int64_t tickets = 0;
    int64_t bought = 0, ended = 0;
    bool signedIn = false;
    /// False while a state-changing request had no final answer when the run stopped.
    bool settled = true;
};

/// The phone of player `index`: fixed width, so a range of players is a range of text.
std::string PhoneOf(int index);

/// The password every load account has.
inline constexpr const char* kPassword = "load-password";

/// Creates the accounts of players [first, first + count) that do not exist yet, with bonus enough for the run.
/// Returns the number created.
int MakeAccounts(const std::string& database, int first, int count, arcade::PasswordCost cost, int threads);

/// The ended games of players [first, first + count), read before the run so the audit can count this run's.
int64_t EndedGames(const std::string& database, int first, int count);

struct AuditResult {
    int checked = 0, mismatched = 0, unsettled = 0;
    int64_t endedBefore = 0, endedAfter = 0, endedByPlayers = 0;
    int64_t bonusInDatabase = 0, bonusInLedgers = 0;
    int64_t ticketsInDatabase = 0, ticketsInLedgers = 0;
    std::vector<std::string> firstFaults;
    bool Clean() const {
        return mismatched == 0 && endedAfter - endedBefore == endedByPlayers && bonusInDatabase == bonusInLedgers &&
               ticketsInDatabase == ticketsInLedgers;
    }
};

/// Reads every signed-in, settled player's row and compares it with its ledger; sums both sides.
AuditResult Audit(const std::string& database, int first, const std::vector<Ledger>& ledgers, int64_t endedBefore);

} // namespace load
