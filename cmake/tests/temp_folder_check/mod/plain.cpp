// Not test code: a tool may keep a scratch file where it likes.
#include <filesystem>

std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() / "scratch";
}
