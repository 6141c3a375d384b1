// The device's unique identifier, sent with every login: stable per machine, and derived so that it does not
// reveal the system's own machine id to the game server.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeviceIdentity {
public:
    /// The stored-settings key of the fallback identifier.
    static constexpr const char* kPrefsKey = "DeviceId";

    /// 32 lower-case hex digits. From the machine id when the system has one; otherwise a random GUID kept in
    /// the stored settings under kPrefsKey (so open the settings store first). Worked out once per process.
    static const std::string& UniqueIdentifier();

    /// The derivation behind UniqueIdentifier, trying the given machine-id files in order.
    static std::string Resolve(const std::vector<std::filesystem::path>& machineIdFiles);
    /// The identifier for the text of a machine-id file (32 hex digits, surrounding whitespace allowed); none
    /// for anything else, including the all-zero id of an unconfigured image.
    static std::optional<std::string> FromMachineId(std::string_view text);
    /// The stored fallback: reads kPrefsKey, or makes a new random identifier and stores it.
    static std::string FromPrefs();

    /// Forgets the cached identifier (tests).
    static void ResetCache();
};

} // namespace engine
