// Stored settings: a key -> string store persisted as one JSON file in the user's preferences folder.
// Every change is flushed atomically (temporary file, fsync, rename): a crash leaves the old or the new file.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Prefs {
public:
    /// Points the store at a folder (created if missing) and reads its file. An unreadable file is moved aside,
    /// logged, and read as empty. Until Open is called the store lives in memory only.
    static void Open(const std::filesystem::path& directory);
    /// The platform's per-user preferences folder for this application (empty when none can be found).
    static std::filesystem::path DefaultDirectory();
    /// Forgets every key in memory and detaches from any file (tests).
    static void Reset();

    static bool HasKey(const std::string& key);
    static std::optional<std::string> GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static const std::map<std::string, std::string>& All();
    /// Writes the file now; false (and a logged error) when it could not be written.
    static bool Save();
    static std::filesystem::path FilePath();
};

} // namespace engine
