/*
 * Checks load::Audit against a small SQLite database in a temporary folder. The fixture makes
 * three accounts and reads them back as ledgers, so database and ledgers agree before a case
 * starts. The cases then change one side, either a row through Plant or a ledger in memory, and
 * look at which counts of the audit move. SetUp has to run before Plant, which takes its phone
 * from the ledgers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "bench/load_accounts.h"
#include "engine/core/log.h"
#include "engine/core/testing/temp_folder.h"
#include "server/database.h"

namespace fs = std::filesystem;

namespace {

class LoadAudit : public ::testing::Test {
protected:
    // SetUp appends to `ledgers` without emptying it, so a caller that runs it a second time
    // clears the list first.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        folder.emplace("load_audit");
        dir = folder->Path();
        database = (dir / "arcade.sqlite").string();
        ASSERT_EQ(load::MakeAccounts(database, 0, 3, arcade::PasswordCost::Minimum, 2), 3);
        // What the players were told at sign-in: the accounts as they were made.
        auto db = arcade::OpenDatabase(database, 1);
        // Sorting by phone gives the ledgers a fixed order, on which Plant's use of ledgers[1] as
        // the second player rests.
        db->Transaction([&](arcade::Session& s) {
            for (const auto& row : s.Query("SELECT phone, bonus, shards, points FROM users ORDER BY phone")) {
                load::Ledger l;
                l.phone = row.Text(0);
                l.bonus = row.Int(1);
                l.shards = row.Int(2);
                l.points = row.Int(3);
                l.signedIn = true;
                ledgers.push_back(l);
            }
        });
    }

    void Plant(const std::string& sql) {
        auto db = arcade::OpenDatabase(database, 1);
        db->Transaction([&](arcade::Session& s) { s.Exec(sql, {ledgers[1].phone}); });
    }

    void TearDown() override { folder.reset(); }

    // A fresh folder for each case: a case tears the fixture down and sets it up again.
    std::optional<engine::test::TempFolder> folder;
    fs::path dir;
    std::string database;
    std::vector<load::Ledger> ledgers;
};

TEST_F(LoadAudit, AccountsAreMadeOnceWithBonusForTheRun) {
    // Accounts 0 to 2 exist from SetUp, so asking for four makes one more and returns 1.
    EXPECT_EQ(load::MakeAccounts(database, 0, 4, arcade::PasswordCost::Minimum, 2), 1);
    ASSERT_EQ(ledgers.size(), 3u);
    EXPECT_EQ(ledgers[0].phone, load::PhoneOf(0));
    EXPECT_GE(ledgers[0].bonus, 1'000'000);
    EXPECT_TRUE(load::Audit(database, 0, ledgers, load::EndedGames(database, 0, 3)).Clean());
}

TEST_F(LoadAudit, EveryLostOrDoubledChangeIsFound) {
    struct Case {
        const char* what;
        const char* sql; // $1 is the second player's phone
        bool playerDiffers;
    };
    const Case cases[] = {
        {"a purchase charged twice", "UPDATE users SET bonus = bonus - 3 WHERE phone = $1", true},
        {"shards lost", "UPDATE users SET shards = shards - 5 WHERE phone = $1", true},
        {"points doubled", "UPDATE users SET points = points + 100 WHERE phone = $1", true},
        {"a ticket nobody bought",
         "INSERT INTO tickets (user_id, game_id, rate_id, count, is_new) SELECT id, 'Penalty', 1, 1, 1 FROM users "
         "WHERE phone = $1",
         true},
        {"a game ended that nobody ended",
         "INSERT INTO games (user_id, game_id, rate_id, state, turns, last_position, finished, ended) SELECT id, "
         "'Penalty', 1, '[]', 3, 0, 1, 1 FROM users WHERE phone = $1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ledgers.clear();
        SetUp();
        // Counted before the change is planted, so the planted ended game is not in this figure.
        const int64_t ended = load::EndedGames(database, 0, 3);
        ASSERT_TRUE(load::Audit(database, 0, ledgers, ended).Clean());
        Plant(c.sql);
        const load::AuditResult audit = load::Audit(database, 0, ledgers, ended);
        EXPECT_FALSE(audit.Clean());
        // The ended game changes no figure in a player's ledger, so `mismatched` stays 0 there
        // although the audit is not clean; the other four cases give 1.
        EXPECT_EQ(audit.mismatched, c.playerDiffers ? 1 : 0);
        EXPECT_EQ(audit.checked, 3);
    }
}

TEST_F(LoadAudit, PlayersNeverSignedInOrUnsettledAreLeftOut) {
    ledgers[0].signedIn = false;
    // A bonus of -1 cannot match the stored one, so the audit stays clean just when this ledger is
    // left out.
    ledgers[0].bonus = -1;
    ledgers[2].settled = false;
    ledgers[2].bonus = -1;
    const load::AuditResult audit = load::Audit(database, 0, ledgers, load::EndedGames(database, 0, 3));
    EXPECT_TRUE(audit.Clean());
    // ledgers[1] is the one left to compare; ledgers[2] is counted as unsettled and ledgers[0] in
    // neither count.
    EXPECT_EQ(audit.checked, 1);
    EXPECT_EQ(audit.unsettled, 1);
}

} // namespace
