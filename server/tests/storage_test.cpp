// The storage layer on SQLite and PostgreSQL: conflicts are rerun and then given up, a frozen database answers
// within its time-out, the files are private, an upgrade keeps the data, the leaderboard's place is exact.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "catalogue/game_data.h"
#include "engine/core/testing/temp_folder.h"
#include "server/arcade_service.h"
#include "server/database.h"
#include "server/player_records.h"
#include "server/schema.h"
#include "server/sqlite_database.h"
#include "server/tests/test_store.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using arcade_test::Postgres;
using arcade_test::Store;

// Short waits keep the failure tests quick. Options not set here keep their defaults, among them
// attempts, which the tests read back through Quick().
arcade::DatabaseOptions Quick() {
    arcade::DatabaseOptions options;
    options.connections = 4;
    options.busyTimeout = 50ms;
    options.statementTimeout = 500ms;
    options.backoff = 10ms;
    return options;
}

// A PostgreSQL session of the test's own, outside the server's pool.
class Side {
public:
    explicit Side(const std::string& address) : _conn(PQconnectdb(address.c_str())) {}
    ~Side() { PQfinish(_conn); }
    // Returns the first column of the first row as text, or an empty string when there are no
    // rows. A failed statement is recorded as a test failure, but the test goes on.
    std::string Run(const std::string& sql) {
        PGresult* r = PQexec(_conn, sql.c_str());
        // PQgetvalue points into the result, so the text is copied before PQclear frees it.
        std::string first = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQerrorMessage(_conn);
        PQclear(r);
        return first;
    }

private:
    PGconn* _conn;
};

// Each test runs once per backend named by the parameter, on a freshly made and fully migrated
// database.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test meets the null store
        // and db.
        if (GetParam() == "postgres" && !Postgres())
            GTEST_SKIP() << "no PostgreSQL cluster given (BA_TEST_POSTGRES); scripts/test starts one";
        store = std::make_unique<Store>(GetParam());
        db = arcade::OpenDatabase(store->address, Quick());
        arcade::Migrate(*db);
    }
    bool IsPostgres() const { return GetParam() == "postgres"; }
    // The argument is pasted after FROM, so callers may add a condition to the table name, as in
    // "marks WHERE n = 1".
    int64_t Count(const std::string& table) {
        int64_t n = 0;
        db->Transaction([&](arcade::Session& s) { n = s.QueryOne("SELECT COUNT(*) FROM " + table)->Int(0); });
        return n;
    }
    /// Holds the database's write lock from another connection until `release` is set.
    std::thread HoldTheLock(std::promise<void>& held, std::shared_future<void> release) {
        // The thread keeps a reference to held, so the caller must join it before that promise
        // goes out of scope; release is copied. Callers wait on held first, so that the lock is
        // surely taken when their own work starts.
        return std::thread([this, &held, release] {
            if (IsPostgres()) {
                Side side(store->address);
                side.Run("BEGIN");
                // ACCESS EXCLUSIVE conflicts with every other table lock, so even a plain SELECT
                // on users waits. It lasts until the transaction ends, hence the BEGIN before and
                // the ROLLBACK after.
                side.Run("LOCK TABLE users IN ACCESS EXCLUSIVE MODE");
                held.set_value();
                release.wait();
                side.Run("ROLLBACK");
            } else {
                arcade::SqliteDatabase other(store->address, Quick());
                // The body runs no statement, so the test relies on Transaction itself taking the
                // write lock when it starts.
                other.Transaction([&](arcade::Session&) {
                    held.set_value();
                    release.wait();
                });
            }
        });
    }

    // Members are destroyed in reverse order, so db closes its connections before store removes
    // the database beneath them.
    std::unique_ptr<Store> store;
    std::unique_ptr<arcade::Database> db;
};

TEST_P(StorageTest, AConflictIsRerunAndAPersistentOneGivesUp) {
    db->Transaction([](arcade::Session& s) { s.Exec("CREATE TABLE marks (n INTEGER)"); });
    int runs = 0;
    const int64_t before = db->Reruns();
    if (IsPostgres()) {
        // The failure as PostgreSQL reports a transaction it chose to give way.
        auto conflict = [](arcade::Session& s) {
            s.Exec("DO $$ BEGIN RAISE EXCEPTION 'forced' USING ERRCODE = 'serialization_failure'; END $$");
        };
        db->Transaction([&](arcade::Session& s) {
            s.Exec("INSERT INTO marks VALUES (1)");
            // Runs 1 and 2 insert a row and then fail, so their rows are rolled back; run 3
            // commits. That makes three runs, two reruns and one row.
            if (++runs < 3)
                conflict(s);
        });
        EXPECT_EQ(runs, 3);
        EXPECT_EQ(db->Reruns() - before, 2);
        EXPECT_EQ(Count("marks WHERE n = 1"), 1) << "the runs that met a conflict left nothing behind";
        runs = 0;
        EXPECT_THROW(db->Transaction([&](arcade::Session& s) {
            ++runs;
            conflict(s);
        }),
                     arcade::DatabaseError);
        // attempts counts the first run too, so giving up after that many runs means one rerun
        // fewer.
        EXPECT_EQ(runs, Quick().attempts);
    } else {
        // SQLite is busy while another process holds the write lock: a short hold is waited out by reruns, a long
        // one is given up.
        for (const bool persistent : {false, true}) {
            std::promise<void> held;
            std::promise<void> release;
            std::thread holder = HoldTheLock(held, release.get_future().share());
            held.get_future().wait();
            std::thread releaser;
            if (!persistent)
                releaser = std::thread([&] {
                    // The hold outlasts the 50 ms busyTimeout, so the first try must fail and at
                    // least one rerun is needed.
                    std::this_thread::sleep_for(120ms);
                    release.set_value();
                });
            const int64_t start = db->Reruns();
            auto insert = [&] { db->Transaction([](arcade::Session& s) { s.Exec("INSERT INTO marks VALUES (2)"); }); };
            if (persistent) {
                EXPECT_THROW(insert(), arcade::DatabaseError);
                EXPECT_EQ(db->Reruns() - start, Quick().attempts - 1);
                // The lock is let go only after the insert has given up; without this the holder
                // would wait for ever and the join below would hang.
                release.set_value();
            } else {
                EXPECT_NO_THROW(insert());
                EXPECT_GE(db->Reruns() - start, 1);
                releaser.join();
            }
            holder.join();
        }
        // Only the insert of the short hold is there; the one given up left no row.
        EXPECT_EQ(Count("marks WHERE n = 2"), 1);
    }

    runs = 0;
    EXPECT_THROW(db->Transaction([&](arcade::Session& s) {
        ++runs;
        s.Exec("INSERT INTO no_such_table VALUES (1)");
    }),
                 arcade::DatabaseError);
    EXPECT_EQ(runs, 1) << "a fault of the work itself is not rerun";
}

TEST_P(StorageTest, TwoTransactionsInADeadlockBothFinish) {
    if (!IsPostgres())
        GTEST_SKIP() << "SQLite runs one transaction at a time";
    db->Transaction([](arcade::Session& s) {
        s.Exec("CREATE TABLE pair (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)");
        s.Exec("INSERT INTO pair VALUES (1, 0), (2, 0)");
    });
    // PostgreSQL looks for deadlocks after a second of waiting: the statement time-out must outlast that.
    arcade::DatabaseOptions patient = Quick();
    patient.statementTimeout = 5s;
    // The pool opened in SetUp has the 500 ms time-out, which would cancel the waiting statement
    // before PostgreSQL found the deadlock, so the database is opened again.
    db = arcade::OpenDatabase(store->address, patient);
    // Each locks one row, waits until the other has locked its own, then wants the other's: a deadlock, once.
    std::atomic<int> locked{0};
    auto worker = [&](int first, int second) {
        // Declared outside the transaction body so that it survives a rerun: the rerun goes
        // straight through both updates and doesn't raise locked a second time.
        bool waited = false;
        try {
            db->Transaction([&](arcade::Session& s) {
                s.Exec("UPDATE pair SET n = n + 1 WHERE id = $1", {int64_t{first}});
                if (!waited) {
                    waited = true;
                    ++locked;
                    // The row lock from the first update is held while waiting here, so neither
                    // worker can finish before the other has locked its own row.
                    while (locked.load() < 2)
                        std::this_thread::sleep_for(1ms);
                }
                s.Exec("UPDATE pair SET n = n + 1 WHERE id = $1", {int64_t{second}});
            });
        } catch (const arcade::DatabaseError& e) {
            // An exception leaving a thread's function would end the whole test program, so it is
            // turned into a test failure here.
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(worker, 1, 2);
    std::thread b(worker, 2, 1);
    a.join();
    b.join();
    EXPECT_GE(db->Reruns(), 1);
    // Each transaction adds 1 to both rows, so both end at 2. A first update that survived its
    // rollback would leave a 3, and a lost transaction a 1.
    EXPECT_EQ(Count("pair WHERE n = 2"), 2) << "both transactions counted once each";
}

TEST_P(StorageTest, AFrozenDatabaseAnswersServerErrorWithinTheTimeOut) {
    arcade::ServiceOptions options;
    options.passwordCost = arcade::PasswordCost::Minimum;
    arcade::ArcadeService service(*db, Base::MiniGames::GameData::Load().value(), options);
    // The player and the token are made before the lock is taken, so only the Me request meets the
    // frozen database.
    ASSERT_TRUE(service.AddUser("79000000001", "Игрок", "secret1", nullptr));
    const std::string token = service.Login(R"({"login":"79000000001","password":"secret1"})").token;
    ASSERT_EQ(token.size(), 64u);
    auto me = [&] { return service.Me("Bearer " + token); };

    std::promise<void> held;
    std::promise<void> release;
    std::thread holder = HoldTheLock(held, release.get_future().share());
    held.get_future().wait();
    const auto start = std::chrono::steady_clock::now();
    const arcade::Reply frozen = me();
    const auto waited = std::chrono::steady_clock::now() - start;
    // The holder is released and joined before anything is checked. An assertion that returned
    // earlier would destroy a joinable thread, which ends the program.
    release.set_value();
    holder.join();
    EXPECT_EQ(frozen.status, 500);
    EXPECT_EQ(frozen.errors, std::vector<std::string>{"server.error"});
    EXPECT_LT(waited, 3s) << "within the time-out and the reruns, not for as long as the lock is held";
    EXPECT_EQ(me().status, 200) << "the same pool serves again once the lock is gone";

    if (!IsPostgres())
        return;
    // A backend that stops answering altogether (its process stopped) cannot cancel its own statement: the
    // connection is given up after a grace period and made again for the next request.
    Side side(store->address);
    const std::string pids =
        side.Run("SELECT string_agg(pid::text, ' ') FROM pg_stat_activity WHERE datname = current_database() AND "
                 "pid <> pg_backend_pid()");
    std::vector<pid_t> stopped;
    for (std::istringstream in(pids); !in.eof();) {
        pid_t pid = 0;
        // The kill runs only when a number was read. With pid still 0 it would stop the test's own
        // process group. The signal reaches local processes only, so the cluster must run on this
        // machine.
        if (in >> pid && kill(pid, SIGSTOP) == 0)
            stopped.push_back(pid);
    }
    ASSERT_FALSE(stopped.empty());
    const auto stop = std::chrono::steady_clock::now();
    const arcade::Reply silent = me();
    const auto silence = std::chrono::steady_clock::now() - stop;
    // The backends are resumed before the checks: a stopped process can't act on the termination
    // that dropping the database with FORCE sends when the store goes.
    for (pid_t pid : stopped)
        kill(pid, SIGCONT);
    EXPECT_EQ(silent.errors, std::vector<std::string>{"server.error"});
    EXPECT_LT(silence, 4s);
    EXPECT_EQ(me().status, 200) << "the dropped connection is made again";
}

TEST_P(StorageTest, ALongTransactionIsNotCutShortByTheStatementTimeOut) {
    if (!IsPostgres())
        GTEST_SKIP() << "SQLite statements have no time-out";
    // The sleep of one second is twice the 500 ms statement time-out, so only a transaction with
    // that limit lifted can finish it.
    const auto slow = [](arcade::Session& s) { s.Exec("SELECT pg_sleep(1)"); };
    EXPECT_THROW(db->Transaction(slow), arcade::DatabaseError);
    EXPECT_NO_THROW(db->LongTransaction(slow)) << "a migration may take longer than a request";
    // A limit lifted for the long transaction and left off its pooled connection could let this
    // one succeed.
    EXPECT_THROW(db->Transaction(slow), arcade::DatabaseError) << "the time-out holds again afterwards";
}

TEST_P(StorageTest, AnUpgradeKeepsThePlayersAndRanksThem) {
    // SetUp has already migrated its database to the newest schema, so the test starts over with a
    // fresh one and stops its migration at 2, before the old players are added.
    store.reset();
    store = std::make_unique<Store>(GetParam());
    db = arcade::OpenDatabase(store->address, Quick());
    arcade::Migrate(*db, 2);
    db->Transaction([](arcade::Session& s) {
        // The five players get the points and wins (0, 0), (100, 1), (200, 0), (0, 1) and (100,
        // 0). No two are alike, so score_counts must hold five rows after the upgrade.
        for (int i = 0; i < 5; ++i)
            s.Exec("INSERT INTO users (phone, name, password_hash, level, experience, bonus, shards, wins, points, "
                   "created_at) VALUES ($1, 'p', 'h', 1, 0, 0, 0, $2, $3, 0)",
                   {std::to_string(i), int64_t{i % 2}, int64_t{100 * (i % 3)}});
    });
    arcade::Migrate(*db);
    EXPECT_EQ(Count("users"), 5);
    EXPECT_EQ(Count("score_counts"), 5) << "every score of the old players is counted";
    db->Transaction(
        [](arcade::Session& s) { EXPECT_EQ(s.QueryOne("SELECT SUM(users) FROM score_blocks")->Int(0), 5); });
    arcade::Migrate(*db); // a second start changes nothing
    EXPECT_EQ(Count("score_counts"), 5);
}

TEST_P(StorageTest, TheOwnPlaceMatchesASortOfAllPlayers) {
    // Enough players for several id blocks, few distinct scores so that ties cross the blocks' edges.
    const int players = 2 * static_cast<int>(arcade::kRankBlock) + 300;
    // The fixed seed gives the same players and changes on each run, so a failure can be repeated.
    std::mt19937 draw(7);
    // Four values of points and three of wins make at most twelve different scores. The braces fix
    // the order of the draws: points first, then wins.
    auto score = [&] { return std::pair<int64_t, int64_t>{100 * (draw() % 4), draw() % 3}; };
    db->Transaction([&](arcade::Session& s) {
        for (int i = 0; i < players; ++i) {
            const auto [points, wins] = score();
            s.Exec("INSERT INTO users (phone, name, password_hash, level, experience, bonus, shards, wins, points, "
                   "created_at) VALUES ($1, 'p', 'h', 1, 0, 0, 0, $2, $3, 0)",
                   {std::to_string(i), wins, points});
        }
    });
    auto check = [&](const std::string& when) {
        db->Transaction([&](arcade::Session& s) {
            std::vector<std::tuple<int64_t, int64_t, int64_t>> all; // (-points, -wins, id): sorted is the ranking
            // Negating points and wins lets an ascending sort put the highest first, while equal
            // scores fall back to the lower id. A player with 300 points and 2 wins becomes (-300,
            // -2, id).
            for (const auto& r : s.Query("SELECT id, points, wins FROM users"))
                all.emplace_back(-r.Int(1), -r.Int(2), r.Int(0));
            std::sort(all.begin(), all.end());
            // A player's index in the sorted list is the number of players ahead. Checking one in
            // seven keeps the number of queries down.
            for (size_t place = 0; place < all.size(); place += 7) {
                const auto& [points, wins, id] = all[place];
                ASSERT_EQ(arcade::PlayersAhead(s, id, -points, -wins), static_cast<int64_t>(place))
                    << when << ": player " << id;
            }
        });
    };
    check("as created");
    // Scores change the way games change them, and by hand.
    db->Transaction([&](arcade::Session& s) {
        for (int i = 0; i < 400; ++i) {
            const auto [points, wins] = score();
            // Picks ids from 1 to players, so the ids must have been given out from 1 without
            // gaps. A player may be picked more than once, and a draw of zero for both leaves the
            // score unchanged.
            s.Exec("UPDATE users SET points = points + $1, wins = wins + $2 WHERE id = $3",
                   {points, wins, int64_t{1 + static_cast<int>(draw() % players)}});
        }
        s.Exec("UPDATE users SET bonus = 5"); // not a score: the counts stay as they are
        // A score only one player held, left again.
        s.Exec("UPDATE users SET points = 987600 WHERE id = 1");
        s.Exec("UPDATE users SET points = 987700 WHERE id = 1");
    });
    check("after changes");
    EXPECT_EQ(Count("score_blocks WHERE users <= 0") + Count("score_counts WHERE users <= 0"), 0)
        << "scores nobody holds leave no rows";
}

// The data folder and the database files hold phone numbers and password hashes: only the server's user may read
// them, also where an older server left them open.
TEST(StorageFiles, TheFolderAndTheDatabaseFilesArePrivate) {
    const engine::test::TempFolder folder("arcade_modes");
    const fs::path dir = folder / "data";
    ASSERT_TRUE(arcade::CreatePrivateFolder(dir.string()));
    // Gives the permission bits without the file type, or -1 when the file is missing, which
    // matches no expected mode.
    auto mode = [](const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(dir), 0700);
    const fs::path file = dir / "arcade.sqlite";
    {
        // The -wal and -shm files are checked while the database is open, since SQLite normally
        // removes them when the last connection closes.
        arcade::SqliteDatabase db(file.string(), {});
        arcade::Migrate(db);
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(mode(file.string() + suffix), 0600) << suffix;
    }
    // Both are opened up by hand; the next two calls must tighten a folder and a file that already
    // exist, not just new ones.
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(file, fs::perms(0644));
    ASSERT_TRUE(arcade::CreatePrivateFolder(dir.string()));
    arcade::SqliteDatabase again(file.string(), {});
    EXPECT_EQ(mode(dir), 0700);
    EXPECT_EQ(mode(file), 0600);
}

// The parameter itself serves as the end of the test's name, so a run can be filtered by "/sqlite"
// or "/postgres".
INSTANTIATE_TEST_SUITE_P(Storage, StorageTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

} // namespace
