// Device identifier: an application-specific hash of the machine id, or a random id kept in the settings.
#include "engine/device/device_identity.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/device/sha256.h"
#include "engine/storage/prefs.h"

namespace engine {
namespace {
// Produces one 32-digit identifier per process and keeps it in a function-local optional.
// UniqueIdentifier fills that cache through Resolve, which tries each machine-id file in turn and
// turns to the settings only when none yields a usable id. Both routes end in the same form, 32
// lower-case hex digits, so callers cannot tell which one was taken.
std::optional<std::string>& Cache() {
    static std::optional<std::string> cached;
    return cached;
}

// Guards the stored value: upper-case digits are refused too, since both routes produce lower case
// only.
bool IsIdentifier(std::string_view s) {
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Not the game's seeded generator: a --seed run must not hand every device the same identifier.
std::string RandomIdentifier() {
    std::random_device device;
    std::string out;
    // Eight hex digits and the terminating null.
    char buf[9];
    // Four rounds of eight zero-padded digits give the 32 that IsIdentifier demands; without the
    // padding a small value would shorten the result.
    for (int i = 0; i < 4; ++i) {
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(device()));
        out += buf;
    }
    return out;
}
} // namespace

std::optional<std::string> DeviceIdentity::FromMachineId(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Checked after trimming, so the usual trailing newline is accepted, while a GUID written with
    // dashes (36 characters) is refused.
    if (text.size() != 32)
        return std::nullopt;
    std::string id;
    bool allZero = true;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        // Lower-cased before hashing, so the same id written in either case gives the same result.
        id.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        allZero = allZero && c == '0';
    }
    if (allZero)
        return std::nullopt;
    // Keyed with the application's name, so other programs deriving from the same machine id get other values.
    return Sha256Hex("bonus-arcade/device-id/" + id).substr(0, 32);
}

std::string DeviceIdentity::FromPrefs() {
    // A missing or malformed setting is replaced below by a new identifier, which later runs then
    // read back.
    if (auto stored = Prefs::GetString(kPrefsKey); stored && IsIdentifier(*stored))
        return *stored;
    std::string id = RandomIdentifier();
    Prefs::SetString(kPrefsKey, id);
    return id;
}

std::string DeviceIdentity::Resolve(const std::vector<std::filesystem::path>& machineIdFiles) {
    for (const auto& file : machineIdFiles) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            continue;
        std::stringstream text;
        text << in.rdbuf();
        // A file that opens but holds no valid id does not end the search; the next one is tried.
        if (auto id = FromMachineId(text.str()))
            return *id;
    }
    Log::Info("No machine id found; using the device identifier kept in the settings");
    return FromPrefs();
}

// The reference points into the cache, so it must not be used after ResetCache.
const std::string& DeviceIdentity::UniqueIdentifier() {
    auto& cached = Cache();
    if (!cached)
        cached = Resolve({"/etc/machine-id", "/var/lib/dbus/machine-id"});
    return *cached;
}

void DeviceIdentity::ResetCache() {
    Cache().reset();
}

} // namespace engine
