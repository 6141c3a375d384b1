#include "engine/storage/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

#ifndef BA_ASSETS_DIR
#define BA_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = BA_ASSETS_DIR;
    return root;
}
} // namespace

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
