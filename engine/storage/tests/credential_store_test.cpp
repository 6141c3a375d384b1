// Credential store logic over the memory store and a scripted backend; the real keyring has its own
// integration test (credential_store_it.cpp).
#include "engine/storage/credential_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

using namespace engine;

namespace {
// A persistent backend that answers until told to fail, remembering what it holds.
class ScriptedBackend final : public CredentialBackend {
public:
    explicit ScriptedBackend(bool* failing) : _failing(failing) {}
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
    bool* _failing;
    std::map<std::string, std::string> _items;
};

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
    EXPECT_FALSE(store.Lookup("79001234567").has_value());

    store.Store("79001234567", "пароль №1");
    store.Store("79007654321", "other");
    store.Store("79001234567", "пароль №2");
    EXPECT_EQ(store.Lookup("79001234567").value_or(""), "пароль №2") << "a second store replaces the first";
    EXPECT_EQ(store.Lookup("79007654321").value_or(""), "other");

    store.Clear("79001234567");
    store.Clear("never-stored");
    EXPECT_FALSE(store.Lookup("79001234567").has_value());
    EXPECT_EQ(store.Lookup("79007654321").value_or(""), "other");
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
    EXPECT_EQ(store->Lookup("a").value_or(""), "s3cret");
    EXPECT_EQ(FallbackLines(log), 1);
    EXPECT_FALSE(log.Contains("s3cret"));
    if (old)
        setenv("BA_CREDENTIALS", saved.c_str(), 1);
    else
        unsetenv("BA_CREDENTIALS");
}

TEST(CredentialStore, BackendThatStopsAnsweringIsReplacedByMemoryWithOneLogLine) {
    struct Case {
        const char* failingCall;
    } cases[] = {{"store"}, {"lookup"}, {"clear"}};
    for (const auto& c : cases) {
        bool failing = false;
        LogCapture log;
        CredentialStore store(std::make_unique<ScriptedBackend>(&failing));
        store.Store("acc", "kept-in-keyring");
        EXPECT_EQ(store.Lookup("acc").value_or(""), "kept-in-keyring");
        EXPECT_TRUE(store.RemembersAcrossRuns());
        EXPECT_EQ(FallbackLines(log), 0);

        failing = true;
        const std::string call = c.failingCall;
        if (call == "store")
            store.Store("acc", "typed-later");
        else if (call == "lookup")
            EXPECT_FALSE(store.Lookup("acc").has_value()) << "what the keyring held is out of reach now";
        else
            store.Clear("acc");
        EXPECT_EQ(store.ActiveBackend(), CredentialStore::Backend::Memory) << call;
        EXPECT_FALSE(store.RemembersAcrossRuns());

        // The rest of the session works from memory without further complaints.
        store.Store("acc", "session-only");
        EXPECT_EQ(store.Lookup("acc").value_or(""), "session-only");
        store.Clear("acc");
        EXPECT_FALSE(store.Lookup("acc").has_value());
        EXPECT_EQ(FallbackLines(log), 1) << call;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no secrets service")) << "the reason is logged";
        EXPECT_FALSE(log.Contains("kept-in-keyring") || log.Contains("typed-later") || log.Contains("session-only"));
    }
}
