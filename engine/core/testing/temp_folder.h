// TempFolder: a fresh folder of a test's own under the system's temporary folder, removed with everything in it at
// the end of its scope. Its name is unique (mkdtemp), so tests of two builds, or two runs of one, never share files.
#pragma once
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine::test {

class TempFolder {
public:
    /// `label` starts the folder's name, so a folder left behind by a killed run says which test made it.
    explicit TempFolder(std::string_view label = "ba") {
        std::string pattern = (std::filesystem::temp_directory_path() / std::string(label)).string() + "_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        if (_path.empty())
            return;
        std::error_code ignored; // a test that failed half-way may leave anything behind; never throw from here
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(TempFolder&& other) noexcept : _path(std::move(other._path)) { other._path.clear(); }
    TempFolder& operator=(TempFolder&&) = delete;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// A path inside the folder (nothing is made there).
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace engine::test
