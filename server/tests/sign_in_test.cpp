// Sign-in abuse and the end of sessions, on SQLite and PostgreSQL: parallel guesses get exactly the limit's
// checks, an owner keeps their own address, stale counts go, revoked tokens stop working, hashes queue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "catalogue/game_data.h"
#include "engine/core/testing/temp_folder.h"
#include "server/arcade_service.h"
#include "server/database.h"
#include "server/hash_queue.h"
#include "server/passwords.h"
#include "server/schema.h"
#include "server/tests/test_store.h"

namespace fs = std::filesystem;

namespace {

using arcade_test::Postgres;
using arcade_test::Store;

// The JSON is joined as plain text with no escaping, so neither argument may hold a quote or a
// backslash. The deviceId is the same in each request, which leaves the account, the password and
// the peer address as what tells two sign-ins apart.
std::string Body(const std::string& phone, const std::string& password) {
    return R"({"login":")" + phone + R"(","password":")" + password + R"(","deviceId":"d"})";
}

// An answer without errors becomes an empty string, so tests compare with "" to mean that a
// sign-in went through. When there are several errors, the first one counts.
std::string ErrorOf(const arcade::Reply& r) {
    return r.errors.empty() ? "" : r.errors.front();
}

// Runs each test once per storage name. The service works on the database by reference and its
// clock reads the fixture's time, so both are declared before it: members are destroyed in reverse
// order, service first, then database, then store.
class SignInTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the pointers below stay null; the test body
        // does not run after a skip.
        if (GetParam() == "postgres" && !Postgres())
            GTEST_SKIP() << "no PostgreSQL cluster given (BA_TEST_POSTGRES); scripts/test starts one";
        store = std::make_unique<Store>(GetParam());
        arcade::DatabaseOptions dbOptions;
        // The parallel tests start 40 and 100 threads, so threads outnumber these connections.
        dbOptions.connections = 16;
        db = arcade::OpenDatabase(store->address, dbOptions);
        arcade::Migrate(*db);
        arcade::ServiceOptions options;
        options.passwordCost = arcade::PasswordCost::Minimum;
        // Tests move time by adding seconds to now instead of sleeping. It is atomic because
        // sign-ins on many threads may read it at once.
        options.clock = [this] { return now.load(); };
        // The loop counts in the tests follow from these three limits: 5 failures for one login
        // from one address, 20 for one login over its addresses, 30 for one address over its
        // logins. Change one and the expected numbers below change with it.
        options.loginFailuresPerMinute = 5;
        options.loginFailuresPerLoginPerMinute = 20;
        options.addressFailuresPerMinute = 30;
        service = std::make_unique<arcade::ArcadeService>(*db, Base::MiniGames::GameData::Load().value(), options);
        ASSERT_TRUE(service->AddUser(kOwner, "Владелец", "secret1", nullptr));
    }
    std::string Login(const std::string& phone, const std::string& password, const std::string& peer) {
        return ErrorOf(service->Login(Body(phone, password), peer));
    }
    // Reads the table directly through the database, past the service. The name is pasted into the
    // SQL, so pass a fixed table name.
    int64_t Count(const std::string& table) {
        int64_t n = 0;
        db->Transaction([&](arcade::Session& s) { n = s.QueryOne("SELECT COUNT(*) FROM " + table)->Int(0); });
        return n;
    }

    static constexpr const char* kOwner = "79000000001";
    std::atomic<int64_t> now{1'800'000'000};
    std::unique_ptr<Store> store;
    std::unique_ptr<arcade::Database> db;
    std::unique_ptr<arcade::ArcadeService> service;
};

// All the threads use one login and one address, so they compete for a single count of 5. Of 40
// guesses, 5 get a password check and 35 are turned away, whatever order the threads run in.
TEST_P(SignInTest, ParallelWrongGuessesGetExactlyTheLimitOfChecks) {
    std::atomic<int> checked{0};
    std::atomic<int> throttled{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 40; ++i)
        guessers.emplace_back([&, i] {
            const std::string e = Login(kOwner, "guess" + std::to_string(i), "10.0.0.9");
            if (e == "user.login.wrong")
                ++checked;
            else if (e == "user.login.throttled")
                ++throttled;
            else
                ADD_FAILURE() << "unexpected answer " << e;
        });
    for (auto& g : guessers)
        g.join();
    // If a failure were counted after its hash instead, many threads could read a count below 5
    // while the first hashes were still running, and more than 5 would be checked.
    EXPECT_EQ(checked.load(), 5) << "every attempt is counted before its hash";
    EXPECT_EQ(throttled.load(), 35);
    // Has to be read before the next sign-in, which is throttled too and is not one of the 35.
    EXPECT_EQ(service->ThrottledLogins(), 35);
    EXPECT_EQ(Login(kOwner, "secret1", "10.0.0.9"), "user.login.throttled") << "the right password too, there";
    // One second more than the minute over which failures are counted.
    now += 61;
    EXPECT_EQ(Login(kOwner, "secret1", "10.0.0.9"), "") << "the minute is over";
}

TEST_P(SignInTest, StrangersElsewhereDoNotLockTheOwnerOutOfTheirOwnAddress) {
    const std::string home = "192.0.2.1";
    // This success is what makes the address the owner's own. Without it the later sign-in from
    // home would be treated like the one from 203.0.113.7.
    ASSERT_EQ(Login(kOwner, "secret1", home), "");
    // Guesses from many addresses, each within its own pair's limit, far past the login's wider limit.
    for (int a = 0; a < 10; ++a)
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(Login(kOwner, "guess", "198.51.100." + std::to_string(a)), "");
    // This address has made no attempt yet, so neither its pair's limit nor its own total can be
    // the cause of the refusal.
    EXPECT_EQ(Login(kOwner, "guess", "198.51.100.99"), "user.login.throttled") << "the login's wider limit";
    EXPECT_EQ(Login(kOwner, "secret1", "203.0.113.7"), "user.login.throttled")
        << "an address the owner never signed in from is a stranger's";
    EXPECT_EQ(Login(kOwner, "secret1", home), "") << "the owner's own address still gets in";
    // The 50 strange guesses did not use up the count for home: five typos are still checked as
    // wrong, and the attempt after them is refused even with the right password.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Login(kOwner, "typo", home), "user.login.wrong");
    EXPECT_EQ(Login(kOwner, "secret1", home), "user.login.throttled") << "the owner's own failures still count";

    // One address guessing over many logins is held back for logins it never signed in to.
    ASSERT_TRUE(service->AddUser("79000000002", "Второй", "secret2", nullptr));
    const std::string shared = "100.64.0.1";
    ASSERT_EQ(Login("79000000002", "secret2", shared), "");
    // Each of the 30 logins fails once, far below the limits of 5 and 20, so the address's limit
    // of 30 is the one that fills up.
    for (int i = 0; i < 30; ++i)
        Login("7911000" + std::to_string(1000 + i), "guess", shared);
    ASSERT_TRUE(service->AddUser("79000000003", "Третий", "secret3", nullptr));
    // The account is new and the password right, so the refusal can come from nothing but the
    // failures of other logins at this address.
    EXPECT_EQ(Login("79000000003", "secret3", shared), "user.login.throttled") << "the address's limit";
    EXPECT_EQ(Login("79000000002", "secret2", shared), "") << "a login that signed in there before";
}

// Many players behind one address (a carrier's shared address, a load test) signing in at once with their right
// passwords are no guessing: the address's limit holds failures only, never sign-ins still waiting for their hash.
TEST_P(SignInTest, ABurstOfRightPasswordsFromOneAddressAllGetIn) {
    // Well above the address's limit of 30, so counting sign-ins that still wait for their hash as
    // failures would turn some players away. Each player has a login of their own, which keeps the
    // two login limits out of play.
    const int players = 100;
    for (int i = 0; i < players; ++i)
        ASSERT_TRUE(service->AddUser("7920000" + std::to_string(1000 + i), "Игрок", "secret1", nullptr));
    std::atomic<int> in{0};
    std::vector<std::thread> burst;
    for (int i = 0; i < players; ++i)
        burst.emplace_back([&, i] {
            const std::string e = Login("7920000" + std::to_string(1000 + i), "secret1", "100.64.0.9");
            if (e.empty())
                ++in;
            else
                EXPECT_EQ(e, "") << "player " << i;
        });
    for (auto& t : burst)
        t.join();
    EXPECT_EQ(in.load(), players);
}

TEST_P(SignInTest, StaleCountsAndAddressesAreSwept) {
    Login(kOwner, "secret1", "192.0.2.1");
    for (int i = 0; i < 3; ++i) {
        Login(kOwner, "guess", "198.51.100.1");
        Login("79999999999", "guess", "198.51.100.2"); // no such account: counted, and swept all the same
    }
    EXPECT_GT(Count("login_failures"), 0);
    // The owner's success left this one row; the failed guesses from the two other addresses left
    // none.
    EXPECT_EQ(Count("login_addresses"), 1);
    now += 61;
    // An ordinary attempt is all the test makes before looking for the sweep. It has an empty
    // peer, so it cannot add a known address.
    Login("79999999998", "guess", "");
    // A single failed attempt leaves two rows, one for the pair and one for the login, so 2 means
    // that the rows of the six earlier guesses are gone.
    EXPECT_EQ(Count("login_failures"), 2) << "only the newest attempt's pair and login remain";
    // Together with the 61 seconds above, the owner's sign-in is now just over 30 days old.
    now += 30 * 24 * 3600;
    Login("79999999998", "guess", "");
    EXPECT_EQ(Count("login_addresses"), 0) << "an address not seen for a token's lifetime is forgotten";
}

TEST_P(SignInTest, RevokedTokensEndEverySession) {
    const std::string a = service->Login(Body(kOwner, "secret1"), "192.0.2.1").token;
    const std::string b = service->Login(Body(kOwner, "secret1"), "192.0.2.2").token;
    ASSERT_TRUE(service->AddUser("79000000002", "Другой", "secret2", nullptr));
    const std::string other = service->Login(Body("79000000002", "secret2"), "").token;
    // Shows that the token worked before, so the refusal below is the revocation's doing.
    EXPECT_EQ(service->Me("Bearer " + a).status, 200);
    EXPECT_TRUE(service->RevokeTokens(kOwner));
    // A login without an account is reported as false.
    EXPECT_FALSE(service->RevokeTokens("79123456789"));
    for (const auto& token : {a, b})
        EXPECT_EQ(ErrorOf(service->Me("Bearer " + token)), "user.unauthorized");
    EXPECT_EQ(service->Me("Bearer " + other).status, 200) << "another account's sessions stay";
    const std::string fresh = service->Login(Body(kOwner, "secret1"), "192.0.2.1").token;
    EXPECT_EQ(service->Me("Bearer " + fresh).status, 200) << "a new sign-in after the revocation works";
}

// The parameter doubles as the test's name suffix, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, SignInTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// Work beyond the slots waits its turn, in the order it came, and nothing is refused.
TEST(HashQueue, RunsAtMostItsSlotsAndServesInOrder) {
    for (const int slots : {1, 2}) {
        arcade::HashQueue queue(slots);
        std::mutex lock;
        std::vector<int> order;
        // Keeps each started job in its slot until the counts have been checked, so they cannot
        // change in between.
        std::atomic<bool> open{false};
        std::vector<std::thread> work;
        for (int i = 0; i < 5; ++i) {
            work.emplace_back([&, i] {
                queue.Run([&] {
                    {
                        // The lock covers just the push. Held during the wait below, it would keep
                        // the second job of a two-slot queue from recording itself.
                        std::lock_guard guard(lock);
                        order.push_back(i);
                    }
                    while (!open)
                        std::this_thread::yield();
                    return 0;
                });
            });
            // The next one arrives once this one is in the queue, so the order of arrival is known.
            while (queue.Stats().running + queue.Stats().queued < i + 1)
                std::this_thread::yield();
        }
        // All five jobs are in the queue by now: with 2 slots, 2 run and 3 wait.
        const auto held = queue.Stats();
        EXPECT_EQ(held.running, slots);
        EXPECT_EQ(held.queued, 5 - slots);
        open = true;
        for (auto& t : work)
            t.join();
        // With two slots, two jobs run at once and may reach the lock in either order, so the
        // exact order is known for one slot only.
        if (slots == 1) {
            EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << "first come, first served";
        }
        EXPECT_EQ(order.size(), 5u);
        EXPECT_EQ(queue.Stats().running + queue.Stats().queued, 0);
    }
}

// At the shipped cost a hash takes 64 MiB: a burst goes through the one queue and never runs past its slots.
TEST(PasswordHashQueue, ABurstIsComputedWithinTheSlots) {
    arcade::InitCrypto();
    const int slots = arcade::PasswordHashSlots();
    EXPECT_GE(slots, 1);
    EXPECT_LE(slots, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::atomic<bool> done{false};
    std::atomic<int> mostRunning{0};
    std::atomic<int> seen{0};
    std::thread sampler([&] {
        while (!done) {
            const auto stats = arcade::PasswordHashStats();
            // Reading the old maximum and storing the new one are two separate steps, which works
            // because the sampler is the only thread that writes these values.
            mostRunning = std::max(mostRunning.load(), stats.running);
            seen = std::max(seen.load(), stats.running + stats.queued);
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> burst;
    std::atomic<int> verified{0};
    // Three threads per slot make more work than fits at once: 4 slots would get 12 threads.
    for (int i = 0; i < 3 * slots; ++i)
        burst.emplace_back([&] {
            const std::string hash = arcade::HashPassword("secret1", arcade::PasswordCost::Interactive);
            verified += arcade::VerifyPassword("secret1", hash) ? 1 : 0;
        });
    for (auto& t : burst)
        t.join();
    // Set after the burst has ended, so sampling spans all of it; joining the sampler then makes
    // the maxima final before they are read.
    done = true;
    sampler.join();
    EXPECT_EQ(verified.load(), 3 * slots) << "every hash in the burst is computed, none refused";
    EXPECT_GT(seen.load(), 0) << "the hashes went through the queue";
    EXPECT_LE(mostRunning.load(), slots);
    const auto after = arcade::PasswordHashStats();
    EXPECT_EQ(after.running + after.queued, 0);
}

// The executable makes its data private and ends an account's sessions from the command line.
TEST(ArcadeServerExecutable, RevokeTokensEndsTheSessionsOfAnAccount) {
    const engine::test::TempFolder folder("arcade_revoke");
    const fs::path dir = folder / "data";
    // The two macros must be string literals, since the compiler joins them with the text that
    // follows. The path goes into the shell command unquoted, so it must not contain spaces.
    const std::string exe = BA_LAUNCHER BA_SERVER_EXE " --password-cost min --data-dir " + dir.string();
    ASSERT_EQ(std::system(("echo secret1 | " + exe + " add-user 79001112233 Тест >/dev/null").c_str()), 0);
    // The mask drops the file type and keeps the permission bits. A failed stat gives -1, which
    // matches no mode, so a missing file fails the check.
    auto mode = [](const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(dir), 0700);
    EXPECT_EQ(mode(dir / "arcade.sqlite"), 0600);
    std::string token;
    {
        // This service stays open on the same file while the executable revokes tokens from
        // another process. A token it accepted a moment ago must be refused on the next call, so
        // the answer may not come from a memory of the earlier check.
        auto db = arcade::OpenDatabase((dir / "arcade.sqlite").string(), 1);
        arcade::ServiceOptions options;
        options.passwordCost = arcade::PasswordCost::Minimum;
        arcade::ArcadeService service(*db, Base::MiniGames::GameData::Load().value(), options);
        token = service.Login(Body("79001112233", "secret1")).token;
        ASSERT_EQ(service.Me("Bearer " + token).status, 200);
        ASSERT_EQ(std::system((exe + " revoke-tokens 79001112233 >/dev/null").c_str()), 0);
        EXPECT_EQ(ErrorOf(service.Me("Bearer " + token)), "user.unauthorized");
    }
    EXPECT_NE(std::system((exe + " revoke-tokens 79009999999 2>/dev/null").c_str()), 0) << "no such account";
}

} // namespace
