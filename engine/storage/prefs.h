// Stored settings: a key -> string store persisted as one JSON file in the user's preferences folder.
// Every write is atomic (temporary file, fsync, rename, fsync of the folder): a crash leaves the old or the new
// file. Changes are written at once, or, once deferred writing is on, by the next Flush (once a frame).
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Prefs {
public:
    /// Points the store at a folder (created if missing) and reads its file entry by entry: entries that are not
    /// strings are dropped one by one and logged, the others kept. A file that is not a JSON object is read as
    /// empty. Either way the damaged file is kept aside as settings.json.unreadable (or .unreadable.N, never
    /// over an earlier one). Until Open is called the store lives in memory only.
    static void Open(const std::filesystem::path& directory);
    /// The platform's per-user preferences folder for this application (empty when none can be found).
    static std::filesystem::path DefaultDirectory();
    /// Forgets every key in memory, detaches from any file, writes at once again and forgets that a failed write
    /// was reported (tests).
    static void Reset();

    static bool HasKey(const std::string& key);
    static std::optional<std::string> GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static const std::map<std::string, std::string>& All();
    /// Writes the file now; false (and a logged error) when it could not be written. A failed write leaves the
    /// previous file and no temporary file behind.
    static bool Save();
    /// When on, changes only mark the store dirty and Flush writes them: a slider dragged through many values in
    /// one frame costs one write. The executable turns it on and flushes once a frame and at exit.
    static void SetDeferredWrites(bool deferred);
    /// Writes pending changes, if any; false when that write failed.
    static bool Flush();
    /// Called once per run, at the first write that fails, so that the player is told once, not at every change.
    static void SetWriteFailureHandler(std::function<void()> handler);
};

} // namespace engine
