// Device identifier: derived from the machine id without revealing it, or kept in the settings when none exists.
#include "engine/device/device_identity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/testing/temp_folder.h"
#include "engine/device/sha256.h"
#include "engine/storage/prefs.h"

using namespace engine;

TEST(Sha256, MatchesPublishedDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes plus the padding's 0x80 byte and 8-byte length make 65, one more than a
    // 64-byte block holds, so the padding has to spill into a second block.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes are exactly 15625 blocks of 64, so the padding fills a block of its own
    // after a long run of chained ones.
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(DeviceIdentity, MachineIdGivesAStableIdentifierThatHidesIt) {
    const std::string machine = "0123456789abcdef0123456789abcdef";
    const auto id = DeviceIdentity::FromMachineId(machine);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->size(), 32u);
    EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(*id, machine);
    // Surrounding blanks, the trailing newline and letter case must not count, or one machine
    // would get different identifiers depending on how its id was written.
    EXPECT_EQ(DeviceIdentity::FromMachineId("  0123456789ABCDEF0123456789ABCDEF\n"), id) << "the same machine";
    EXPECT_NE(DeviceIdentity::FromMachineId("1123456789abcdef0123456789abcdef"), id);

    // Among these are 16 digits, 34 digits and 32 characters ending in the non-hex "g", so both
    // the length and the alphabet are checked.
    for (const char* bad : {"", "0123456789abcdef", "0123456789abcdef0123456789abcdeg",
                            "00000000000000000000000000000000", "0123456789abcdef0123456789abcdef00"})
        EXPECT_FALSE(DeviceIdentity::FromMachineId(bad).has_value()) << '"' << bad << '"';
}

TEST(DeviceIdentity, ResolveTriesEachMachineIdFileThenTheStoredFallback) {
    const engine::test::TempFolder folder("ba_device");
    const auto& dir = folder.Path();
    // This file exists but holds no id, so Resolve has to judge the content and move on, just as
    // it does for the missing path.
    std::ofstream(dir / "empty") << "uninitialized\n";
    std::ofstream(dir / "machine-id") << "fedcba9876543210fedcba9876543210\n";
    EXPECT_EQ(DeviceIdentity::Resolve({dir / "missing", dir / "empty", dir / "machine-id"}),
              DeviceIdentity::FromMachineId("fedcba9876543210fedcba9876543210").value());

    Prefs::Open(dir / "prefs");
    const std::string stored = DeviceIdentity::Resolve({dir / "missing"});
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_EQ(Prefs::GetString(DeviceIdentity::kPrefsKey).value_or(""), stored);
    // Resetting and reopening the same folder stands in for a restart.
    Prefs::Reset();
    Prefs::Open(dir / "prefs");
    EXPECT_EQ(DeviceIdentity::Resolve({dir / "missing"}), stored) << "the fallback survives a restart";

    // A stored value that is no identifier must be replaced, and the replacement written back
    // under the same key.
    Prefs::SetString(DeviceIdentity::kPrefsKey, "not an id");
    const std::string replaced = DeviceIdentity::FromPrefs();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, "not an id");
    EXPECT_EQ(Prefs::GetString(DeviceIdentity::kPrefsKey).value_or(""), replaced);
    Prefs::Reset();
}

TEST(DeviceIdentity, UniqueIdentifierIsWorkedOutOnce) {
    Prefs::Reset();
    // Another test in this process may already have filled the cache, so it is emptied first.
    DeviceIdentity::ResetCache();
    const std::string first = DeviceIdentity::UniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // Comparing addresses shows that both calls return the same cached object, not merely equal
    // strings.
    EXPECT_EQ(&DeviceIdentity::UniqueIdentifier(), &DeviceIdentity::UniqueIdentifier());
    EXPECT_EQ(DeviceIdentity::UniqueIdentifier(), first);
    Prefs::Reset();
}
