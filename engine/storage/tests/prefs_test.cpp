#include "engine/storage/prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

using namespace engine;

namespace {
std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("ba_prefs_" + std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}
} // namespace

TEST(Prefs, SurvivesReopenAndLeavesNoTemporaryFile) {
    auto dir = FreshDir("roundtrip");
    Prefs::Open(dir);
    Prefs::SetString("Login", R"({"Login":"79001234567"})");
    Prefs::SetString("audio", "x");
    Prefs::DeleteKey("audio");
    Prefs::Reset();
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetString("Login").value_or(""), R"({"Login":"79001234567"})");
    EXPECT_FALSE(Prefs::HasKey("audio"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    Prefs::Reset();
    std::filesystem::remove_all(dir);
}

TEST(Prefs, UnreadableFileIsKeptAsideLoggedAndReadAsEmpty) {
    const char* contents[] = {"{not json", R"({"a":1})", "[]", ""};
    for (const char* text : contents) {
        auto dir = FreshDir("corrupt");
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << text;
        Log::SetEchoToStderr(false);
        LogCapture log;
        Prefs::Open(dir);
        Log::SetEchoToStderr(true);
        EXPECT_TRUE(Prefs::All().empty()) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read")) << text;
        EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.unreadable")) << text;
        Prefs::SetString("k", "v"); // the store keeps working
        Prefs::Reset();
        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetString("k").value_or(""), "v");
        Prefs::Reset();
        std::filesystem::remove_all(dir);
    }
}

TEST(Resources, LoadsByPathAndRefusesEscapes) {
    auto dir = FreshDir("res");
    std::filesystem::create_directories(dir / "Languages");
    std::ofstream(dir / "Languages" / "ru.json") << "{}";
    auto old = Resources::Root();
    Resources::SetRoot(dir);
    EXPECT_EQ(Resources::LoadText("Languages/ru").value_or("?"), "{}");
    EXPECT_FALSE(Resources::LoadText("Languages/none"));
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    Log::SetEchoToStderr(true);
    Resources::SetRoot(old);
    std::filesystem::remove_all(dir);
}

TEST(Resources, DataFolderIsTheNearestShareFolderAtOrAboveTheExecutable) {
    const auto dir = FreshDir("data");
    std::filesystem::create_directories(dir / "prefix/bin");
    std::filesystem::create_directories(dir / "prefix/share/bonus-arcade");
    std::filesystem::create_directories(dir / "build/app");
    EXPECT_EQ(Resources::FindDataFolder(dir / "prefix/bin"), dir / "prefix/share/bonus-arcade"); // installed
    EXPECT_EQ(Resources::FindDataFolder(dir / "prefix"), dir / "prefix/share/bonus-arcade");
    EXPECT_EQ(Resources::FindDataFolder(dir / "build/app"), std::filesystem::path()); // none at or above
    std::filesystem::create_directories(dir / "build/share/bonus-arcade");
    EXPECT_EQ(Resources::FindDataFolder(dir / "build/app/"), dir / "build/share/bonus-arcade"); // a build tree
    // The tests of this build find the build tree's folder, which holds the shipped assets.
    EXPECT_TRUE(std::filesystem::is_regular_file(Resources::Root() / "Languages/ru.json")) << Resources::Root();
    std::filesystem::remove_all(dir);
}
