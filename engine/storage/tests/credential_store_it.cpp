// Integration test against a real Secret Service (a throwaway gnome-keyring on a private session bus, set up by
// credentials_it.sh). "store" and "lookup" run as two processes, so the second proves the secret left the first.
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/credential_store.h"
#include "engine/storage/testing/credential_test_helpers.h"

using namespace engine;
using engine::test::LookupNow;

namespace {
const std::string kAccount = "79001234567";
const std::string kSecret = "пароль ✓ «mintoa5»";

int Fail(const char* what) {
    std::fprintf(stderr, "credential integration test failed: %s\n", what);
    return 1;
}

int RunStore(CredentialStore& store) {
    store.Clear(kAccount);
    store.Store(kAccount, kSecret);
    if (LookupNow(store, kAccount) != kSecret)
        return Fail("the stored secret does not read back in the same process");
    store.Store("someone-else", "other");
    store.Clear("someone-else");
    if (LookupNow(store, "someone-else").has_value())
        return Fail("a cleared account still has a secret");
    return 0;
}

int RunLookup(CredentialStore& store) {
    if (LookupNow(store, kAccount) != kSecret)
        return Fail("a second process does not read what the first stored (UTF-8 intact)");
    store.Clear(kAccount);
    if (LookupNow(store, kAccount).has_value())
        return Fail("the secret survives Clear");
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "store" && mode != "lookup")
        return Fail("usage: engine_credentials_it store|lookup");
    LogCapture log;
    auto store = CredentialStore::Select();
    LookupNow(*store, "probe-settled"); // queued behind the probe, so the probe has its answer too
    if (store->ActiveBackend() != CredentialStore::Backend::SecretService)
        return Fail("no Secret Service answered the probe");
    const int rc = mode == "store" ? RunStore(*store) : RunLookup(*store);
    if (rc == 0 && !store->RemembersAcrossRuns())
        return Fail("the store fell back to memory during the run");
    for (const auto& line : log.Lines())
        if (line.text.find(kSecret) != std::string::npos)
            return Fail("the secret reached the log");
    if (rc == 0)
        std::printf("credential store %s: ok\n", mode.c_str());
    return rc;
}
