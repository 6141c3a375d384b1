#include "engine/storage/prefs.h"

#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Store {
    std::map<std::string, std::string> values;
    std::filesystem::path file;
    bool deferred = false;
    bool dirty = false;
    bool failing = false;         // the last write failed; logged once until a write succeeds again
    bool failureReported = false; // the handler has run in this run
    std::function<void()> onFailure;
};
Store& S() {
    static Store s;
    return s;
}

// write may take fewer bytes than asked, so the loop resumes at the offset reached: 10 bytes
// accepted as 6 and then 4 need two passes. Empty text succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    // Beside the target, so that the rename stays within one file system and replaces the file in
    // a single step.
    const std::filesystem::path tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    // fsync has to come before the rename, or the new name could reach the disk ahead of its
    // contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str()); // a full disk would otherwise leave a 0-byte file beside the real one
        return false;
    }
    // The rename lives in the folder: without this a power cut can still bring back the old file.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The first free name of settings.json.unreadable, .unreadable.1, ...: an earlier damaged file is evidence too.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file.string() + ".unreadable";
    std::error_code ec;
    // exists also gives false on an error, which ends the search. With .unreadable and
    // .unreadable.1 taken, the result is .unreadable.2.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = file.string() + ".unreadable." + std::to_string(n);
    return aside;
}
} // namespace

void Prefs::Open(const std::filesystem::path& directory) {
    Store& s = S();
    s.values.clear();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    s.file = directory / "settings.json";
    std::ifstream in(s.file, std::ios::binary);
    if (engine::Expected(!in))
        return; // first run
    std::stringstream buf;
    buf << in.rdbuf();
    auto parsed = json::Parse(buf.str());
    const std::filesystem::path aside = AsideName(s.file);
    if (!parsed || !parsed->is_object()) {
        std::filesystem::rename(s.file, aside, ec);
        Log::Warning("Settings file " + s.file.string() + " could not be read; kept aside as " + aside.string() +
                     " and starting empty");
        return;
    }
    // One damaged entry costs that entry only: the remembered login must not go with a broken volume.
    std::vector<std::string> dropped;
    for (auto& [key, value] : parsed->items()) {
        if (value.is_string())
            s.values[key] = value.get<std::string>();
        else
            dropped.push_back(key);
    }
    if (engine::Expected(dropped.empty()))
        return;
    std::filesystem::copy_file(s.file, aside, ec);
    for (const auto& key : dropped)
        Log::Warning("Setting '" + key + "' in " + s.file.string() + " could not be read and was dropped");
    Log::Warning("Settings file " + s.file.string() + " kept aside as " + aside.string());
}

std::filesystem::path Prefs::DefaultDirectory() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's IndexedDB here and reads it in before the client starts (web/shell/pre.js); the
    // fsyncs of a write carry it to IndexedDB (emscripten syncs the mount when a file or folder under it is fsynced).
    return "/prefs";
#else
    char* path = SDL_GetPrefPath("BonusArcade", "BonusArcade");
    if (!path)
        return {};
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
#endif
}

// The failure handler stays installed, so one that captures locals has to be removed separately.
void Prefs::Reset() {
    Store& s = S();
    s.values.clear();
    s.file.clear();
    s.deferred = false;
    s.dirty = false;
    s.failing = false;
    s.failureReported = false;
}

bool Prefs::HasKey(const std::string& key) {
    return S().values.count(key) != 0;
}

std::optional<std::string> Prefs::GetString(const std::string& key) {
    auto it = S().values.find(key);
    if (it == S().values.end())
        return std::nullopt;
    return it->second;
}

namespace {
void Changed() {
    if (S().deferred)
        S().dirty = true;
    else
        Prefs::Save();
}
} // namespace

void Prefs::SetString(const std::string& key, const std::string& value) {
    S().values[key] = value;
    Changed();
}

void Prefs::DeleteKey(const std::string& key) {
    // Deleting an absent key changes nothing and so causes no write.
    if (S().values.erase(key) != 0)
        Changed();
}

void Prefs::SetDeferredWrites(bool deferred) {
    S().deferred = deferred;
    if (!deferred)
        Flush();
}

bool Prefs::Flush() {
    return !S().dirty || Save();
}

void Prefs::SetWriteFailureHandler(std::function<void()> handler) {
    S().onFailure = std::move(handler);
}

const std::map<std::string, std::string>& Prefs::All() {
    // This is the live map: later changes show through the reference, and Open or Reset empties
    // it.
    return S().values;
}

bool Prefs::Save() {
    Store& s = S();
    // Cleared before the outcome is known, so after a failed write Flush has nothing to do until
    // another change.
    s.dirty = false;
    if (s.file.empty())
        return true; // memory-only store
    json::Json j = json::Json::object();
    for (const auto& [k, v] : s.values)
        j[k] = v;
    if (WriteAtomically(s.file, j.dump(2))) {
        s.failing = false;
        return true;
    }
    // Not retried every frame on a full disk: the next change tries again.
    if (!s.failing)
        Log::Error("Settings could not be written to " + s.file.string());
    s.failing = true;
    // Success clears failing but not failureReported, so fail, succeed, fail logs twice and calls
    // the handler once. The flag is set before the call, so a handler that itself causes a failing
    // save is not entered again.
    if (!s.failureReported && s.onFailure) {
        s.failureReported = true;
        s.onFailure();
    }
    return false;
}

} // namespace engine
