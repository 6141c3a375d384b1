// Text resources by path ("Languages/ru" is Languages/ru.json in the data folder). The data folder is found
// beside the executable: <prefix>/share/bonus-arcade for an installed client, and the same layout in a build
// tree (the build links it to the source tree's assets/), so no run depends on where the sources were.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    /// The folder resources are read from; by default the data folder found from the executable's folder.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    /// The nearest `share/bonus-arcade` folder in `from` or a folder above it; empty when there is none.
    static std::filesystem::path FindDataFolder(const std::filesystem::path& from);
    /// The text at path, trying the path as given, then with ".json" and ".txt". Nothing when absent.
    /// Paths that climb out of the root ("..") are refused.
    static std::optional<std::string> LoadText(const std::string& path);
};

} // namespace engine
