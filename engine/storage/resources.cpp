/*
 * Locates the data folder on first use and reads text files under it. RootPath holds the result of
 * DefaultRoot, which climbs from the executable's folder through FindDataFolder and settles for
 * ./assets when nothing matches; SetRoot overwrites it. LoadText checks the path before touching
 * the disk and reads the file anew on each call.
 */
#include "engine/storage/resources.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

#ifndef BA_DATA_DIR
#define BA_DATA_DIR "share/bonus-arcade"
#endif

namespace engine {
namespace {
std::filesystem::path DefaultRoot() {
    std::filesystem::path exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    std::filesystem::path found = exeDir.empty() ? exeDir : Resources::FindDataFolder(exeDir);
    if (found.empty()) {
        Log::Warning("No data folder (" BA_DATA_DIR ") beside the executable in '" + exeDir.string() +
                     "' or above it; reading ./assets");
        found = "assets";
    }
    return found;
}

std::filesystem::path& RootPath() {
    // SetRoot passes through here too, so the search and its possible warning happen even if the
    // root is replaced straight away.
    static std::filesystem::path root = DefaultRoot();
    return root;
}
} // namespace

std::filesystem::path Resources::FindDataFolder(const std::filesystem::path& from) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::weakly_canonical(from, ec);
    if (ec)
        dir = from;
    for (;;) {
        const std::filesystem::path candidate = dir / BA_DATA_DIR;
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
        // Stops the climb, since parent_path of the file system root is that root again: /opt/app
        // is tried, then /opt, then /.
        if (!dir.has_relative_path())
            return {};
        dir = dir.parent_path();
    }
}

void Resources::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
}
const std::filesystem::path& Resources::Root() {
    return RootPath();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::filesystem::path rel(path);
    for (const auto& part : rel) {
        if (part == "..") {
            Log::Warning("Resource path '" + path + "' leaves the resource folder; refused");
            return std::nullopt;
        }
    }
    // Joining an absolute path with / would discard the root and read from anywhere.
    if (rel.is_absolute())
        return std::nullopt;
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path file = RootPath() / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        std::ifstream in(file, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        return buf.str();
    }
    return std::nullopt;
}

} // namespace engine
