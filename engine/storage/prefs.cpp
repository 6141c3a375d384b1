#include "engine/storage/prefs.h"

#include <SDL.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Store {
    std::map<std::string, std::string> values;
    std::filesystem::path file;
};
Store& S() {
    static Store s;
    return s;
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        return false;
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}
} // namespace

void Prefs::Open(const std::filesystem::path& directory) {
    Store& s = S();
    s.values.clear();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    s.file = directory / "settings.json";
    std::ifstream in(s.file, std::ios::binary);
    if (!in)
        return; // first run
    std::stringstream buf;
    buf << in.rdbuf();
    auto parsed = json::Parse(buf.str());
    bool ok = parsed && parsed->is_object();
    if (ok) {
        for (auto& [key, value] : parsed->items()) {
            if (!value.is_string()) {
                ok = false;
                break;
            }
            s.values[key] = value.get<std::string>();
        }
    }
    if (!ok) {
        s.values.clear();
        const std::filesystem::path aside = s.file.string() + ".unreadable";
        std::filesystem::rename(s.file, aside, ec);
        Log::Warning("Settings file " + s.file.string() + " could not be read; kept aside as " + aside.string() +
                     " and starting empty");
    }
}

std::filesystem::path Prefs::DefaultDirectory() {
    char* path = SDL_GetPrefPath("BonusArcade", "BonusArcade");
    if (!path)
        return {};
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

void Prefs::Reset() {
    S().values.clear();
    S().file.clear();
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

void Prefs::SetString(const std::string& key, const std::string& value) {
    S().values[key] = value;
    Save();
}

void Prefs::DeleteKey(const std::string& key) {
    if (S().values.erase(key) != 0)
        Save();
}

const std::map<std::string, std::string>& Prefs::All() {
    return S().values;
}

std::filesystem::path Prefs::FilePath() {
    return S().file;
}

bool Prefs::Save() {
    Store& s = S();
    if (s.file.empty())
        return true; // memory-only store
    json::Json j = json::Json::object();
    for (const auto& [k, v] : s.values)
        j[k] = v;
    if (!WriteAtomically(s.file, j.dump(2))) {
        Log::Error("Settings could not be written to " + s.file.string());
        return false;
    }
    return true;
}

} // namespace engine
