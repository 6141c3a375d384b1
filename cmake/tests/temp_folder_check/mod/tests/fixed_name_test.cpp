// A name of its own under the system's temporary folder: two builds testing at once share it.
#include <filesystem>

std::filesystem::path Shot() {
    return std::filesystem::temp_directory_path() / "shot.png";
}
