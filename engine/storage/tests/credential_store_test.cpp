// Credential store logic over the memory store, a scripted backend and one that never answers; the real keyring
// has its own integration test (credential_store_it.cpp).
#include "engine/storage/credential_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/testing/credential_test_helpers.h"

using namespace engine;
using engine::test::LookupNow;

namespace {
// A persistent backend that answers until told to fail, remembering what it holds.
class ScriptedBackend final : public CredentialBackend {
public:
    explicit ScriptedBackend(std::atomic<bool>* failing) : _failing(failing) {}
    bool Store(const std::string& account, const std::string& secret, std::string& error) override {
        if (*_failing)
            return Fail(error);
        _items[account] = secret;
        return true;
    }
    bool Lookup(const std::string& account, std::optional<std::string>& found, std::string& error) override {
        if (*_failing)
            return Fail(error);
        auto it = _items.find(account);
        found = it == _items.end() ? std::nullopt : std::optional<std::string>(it->second);
        return true;
    }
    bool Clear(const std::string& account, std::string& error) override {
        if (*_failing)
            return Fail(error);
        _items.erase(account);
        return true;
    }

private:
    bool Fail(std::string& error) {
        error = "g-dbus-error-quark 2: no secrets service";
        return false;
    }
    std::atomic<bool>* _failing;
    std::map<std::string, std::string> _items;
};

// Takes answers until every queued call has one (a failing call answers all the rest from memory).
void Settle(CredentialStore& store) {
    while (store.Pending() > 0) {
        store.Poll();
        std::this_thread::yield();
    }
}

int FallbackLines(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.text.find("will not be remembered across runs") != std::string::npos ? 1 : 0;
    return n;
}
} // namespace

TEST(CredentialStore, MemoryStoreKeepsSecretsPerAccount) {
    LogCapture log;
    CredentialStore store(nullptr);
    EXPECT_EQ(store.ActiveBackend(), CredentialStore::Backend::Memory);
    EXPECT_FALSE(store.RemembersAcrossRuns());
    EXPECT_FALSE(LookupNow(store, "79001234567").has_value());

    store.Store("79001234567", "пароль №1");
    store.Store("79007654321", "other");
    store.Store("79001234567", "пароль №2");
    EXPECT_EQ(LookupNow(store, "79001234567").value_or(""), "пароль №2") << "a second store replaces the first";
    EXPECT_EQ(LookupNow(store, "79007654321").value_or(""), "other");

    store.Clear("79001234567");
    store.Clear("never-stored");
    EXPECT_FALSE(LookupNow(store, "79001234567").has_value());
    EXPECT_EQ(LookupNow(store, "79007654321").value_or(""), "other");
    bool atOnce = false;
    store.Lookup("79007654321", [&](std::optional<std::string>) { atOnce = true; });
    EXPECT_TRUE(atOnce) << "memory answers inside the call";
    EXPECT_FALSE(log.Contains("пароль")) << "secrets never reach the log";
}

TEST(CredentialStore, SelectHonoursTheForcedMemoryStoreAndSaysSoOnce) {
    const char* old = std::getenv("BA_CREDENTIALS");
    const std::string saved = old ? old : "";
    setenv("BA_CREDENTIALS", "memory", 1);
    LogCapture log;
    auto store = CredentialStore::Select();
    EXPECT_EQ(store->ActiveBackend(), CredentialStore::Backend::Memory);
    store->Store("a", "s3cret");
    EXPECT_EQ(LookupNow(*store, "a").value_or(""), "s3cret");
    EXPECT_EQ(FallbackLines(log), 1);
    EXPECT_FALSE(log.Contains("s3cret"));
    if (old)
        setenv("BA_CREDENTIALS", saved.c_str(), 1);
    else
        unsetenv("BA_CREDENTIALS");
}

TEST(CredentialStore, BackendThatFailsIsReplacedByMemoryWithOneLogLine) {
    struct Case {
        const char* failingCall;
    } cases[] = {{"store"}, {"lookup"}, {"clear"}};
    for (const auto& c : cases) {
        std::atomic<bool> failing = false;
        LogCapture log;
        CredentialStore store(std::make_unique<ScriptedBackend>(&failing));
        store.Store("acc", "kept-in-keyring");
        EXPECT_EQ(LookupNow(store, "acc").value_or(""), "kept-in-keyring");
        EXPECT_TRUE(store.RemembersAcrossRuns());
        EXPECT_EQ(FallbackLines(log), 0);

        failing = true;
        const std::string call = c.failingCall;
        if (call == "store")
            store.Store("acc", "typed-later");
        else if (call == "lookup")
            EXPECT_EQ(LookupNow(store, "acc").value_or(""), "kept-in-keyring") << "the session's copy answers";
        else
            store.Clear("acc");
        Settle(store);
        EXPECT_EQ(store.ActiveBackend(), CredentialStore::Backend::Memory) << call;
        EXPECT_FALSE(store.RemembersAcrossRuns());

        // The rest of the session works from memory without further complaints.
        store.Store("acc", "session-only");
        EXPECT_EQ(LookupNow(store, "acc").value_or(""), "session-only");
        store.Clear("acc");
        EXPECT_FALSE(LookupNow(store, "acc").has_value());
        EXPECT_EQ(FallbackLines(log), 1) << call;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no secrets service")) << "the reason is logged";
        EXPECT_FALSE(log.Contains("kept-in-keyring") || log.Contains("typed-later") || log.Contains("session-only"));
    }
}

// A bus that accepts calls and never answers them: no call blocks the caller, and after the time-out the store
// answers from memory for the rest of the session. The test thread is the main thread: a blocking call would
// hang it here (and time the test out) instead of passing.
TEST(CredentialStore, ABackendThatNeverAnswersNeverBlocksTheCallerAndTimesOutToMemory) {
    auto gate = std::make_shared<test::CredentialGate>();
    double now = 100;
    LogCapture log;
    {
        CredentialStore store(std::make_unique<test::SilentCredentialBackend>(gate), [&] { return now; });
        store.Store("acc", "typed");
        int answers = 0;
        std::optional<std::string> answer;
        store.Lookup("acc", [&](std::optional<std::string> secret) {
            ++answers;
            answer = std::move(secret);
        });
        store.Clear("other");
        store.Poll();
        EXPECT_EQ(answers, 0);
        now += CredentialStore::kTimeoutSeconds - 0.1;
        store.Poll();
        EXPECT_EQ(answers, 0) << "still within the time-out";
        EXPECT_TRUE(store.RemembersAcrossRuns());

        now += 0.2;
        store.Poll();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer.value_or(""), "typed") << "the session's copy";
        EXPECT_FALSE(store.RemembersAcrossRuns());
        EXPECT_EQ(store.Pending(), 0u);
        EXPECT_EQ(FallbackLines(log), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no answer within 3 s"));

        store.Store("acc", "later");
        EXPECT_EQ(LookupNow(store, "acc").value_or(""), "later");
        store.Poll();
        EXPECT_EQ(answers, 1) << "an answer is delivered once";
    }             // the store goes while its worker is still stuck: its destructor must not wait for it
    gate->Open(); // lets the abandoned worker end
    EXPECT_EQ(FallbackLines(log), 1);
}
