// Text resources by path ("Languages/ru" is assets/Languages/ru.json).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    /// The folder resources are read from; defaults to the source tree's assets/ folder.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    /// The text at path, trying the path as given, then with ".json" and ".txt". Nothing when absent.
    /// Paths that climb out of the root ("..") are refused.
    static std::optional<std::string> LoadText(const std::string& path);
};

} // namespace engine
