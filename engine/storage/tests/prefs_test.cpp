/*
 * Checks the settings store and the text resource loader against real files in temporary folders.
 * Prefs and the resource root are process-wide, so state would leak from one test into the next:
 * every Prefs test ends with Reset, and the test that moves the root puts it back. Reset followed
 * by Open stands for a restart, because Reset empties memory without writing and whatever is found
 * afterwards came from disk. Stderr echo is turned off around steps that are expected to log.
 */
#include "engine/storage/prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/storage/resources.h"

using namespace engine;

using engine::test::TempFolder;

TEST(Prefs, SurvivesReopenAndLeavesNoTemporaryFile) {
    const TempFolder folder("ba_prefs_roundtrip");
    const auto& dir = folder.Path();
    Prefs::Open(dir);
    Prefs::SetString("Login", R"({"Login":"79001234567"})");
    Prefs::SetString("audio", "x");
    // Erasing an existing key writes the file again, so the reopened store shows that the removal
    // reached the disk and not just memory.
    Prefs::DeleteKey("audio");
    Prefs::Reset();
    Prefs::Open(dir);
    EXPECT_EQ(Prefs::GetString("Login").value_or(""), R"({"Login":"79001234567"})");
    EXPECT_FALSE(Prefs::HasKey("audio"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    Prefs::Reset();
}

TEST(Prefs, UnreadableFileIsKeptAsideLoggedAndReadAsEmpty) {
    // Two routes through Open: {"a":1} is an object, so only its entry is dropped and the file is
    // copied aside, while "{not json" and [] are renamed aside whole.
    const char* contents[] = {"{not json", R"({"a":1})", "[]", ""};
    for (const char* text : contents) {
        const TempFolder folder("ba_prefs_corrupt");
        const auto& dir = folder.Path();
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
    }
}

TEST(Resources, LoadsByPathAndRefusesEscapes) {
    const TempFolder folder("ba_prefs_res");
    const auto& dir = folder.Path();
    std::filesystem::create_directories(dir / "Languages");
    std::ofstream(dir / "Languages" / "ru.json") << "{}";
    // Root returns a reference; plain auto copies the path, so old still holds the previous root
    // after SetRoot.
    auto old = Resources::Root();
    Resources::SetRoot(dir);
    EXPECT_EQ(Resources::LoadText("Languages/ru").value_or("?"), "{}");
    EXPECT_FALSE(Resources::LoadText("Languages/none"));
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    Log::SetEchoToStderr(true);
    // The data folder test reads the default root, so it has to be restored here.
    Resources::SetRoot(old);
}

TEST(Resources, DataFolderIsTheNearestShareFolderAtOrAboveTheExecutable) {
    const TempFolder folder("ba_prefs_data");
    const auto& dir = folder.Path();
    std::filesystem::create_directories(dir / "prefix/bin");
    std::filesystem::create_directories(dir / "prefix/share/bonus-arcade");
    std::filesystem::create_directories(dir / "build/app");
    EXPECT_EQ(Resources::FindDataFolder(dir / "prefix/bin"), dir / "prefix/share/bonus-arcade"); // installed
    EXPECT_EQ(Resources::FindDataFolder(dir / "prefix"), dir / "prefix/share/bonus-arcade");
    // The prefix/share folder made above is beside build, not above it, so the climb from
    // build/app must not find it.
    EXPECT_EQ(Resources::FindDataFolder(dir / "build/app"), std::filesystem::path()); // none at or above
    std::filesystem::create_directories(dir / "build/share/bonus-arcade");
    // The trailing slash gives the path an empty last element, whose parent is build/app itself;
    // the climb still has to reach build.
    EXPECT_EQ(Resources::FindDataFolder(dir / "build/app/"), dir / "build/share/bonus-arcade"); // a build tree
    // The tests of this build find the build tree's folder, which holds the shipped assets.
    EXPECT_TRUE(std::filesystem::is_regular_file(Resources::Root() / "Languages/ru.json")) << Resources::Root();
}

TEST(Prefs, OneDamagedEntryCostsThatEntryOnlyAndEveryDamagedFileIsKeptAside) {
    const TempFolder folder("ba_prefs_partial");
    const auto& dir = folder.Path();
    // The first text has one entry that is not a string, the second has two; both leave Login and
    // TutorialSave, hence the size of 2 below.
    const char* damaged[] = {R"({"Login":"first","audio":{"volume":"loud"},"TutorialSave":"t1"})",
                             R"({"Login":"second","AnalyticsSave":[1],"TutorialSave":"t2","x":5})"};
    Log::SetEchoToStderr(false);
    for (const char* text : damaged) {
        // Open copies a partly damaged file aside and leaves the original in place, so the second
        // pass overwrites it here.
        std::ofstream(dir / "settings.json") << text;
        LogCapture log;
        Prefs::Open(dir);
        EXPECT_FALSE(Prefs::HasKey("audio"));
        EXPECT_FALSE(Prefs::HasKey("AnalyticsSave"));
        EXPECT_EQ(Prefs::All().size(), 2u) << "the good entries are kept: " << text;
        EXPECT_TRUE(Prefs::HasKey("Login") && Prefs::HasKey("TutorialSave")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read and was dropped")) << text;
        Prefs::Reset();
    }
    // With .unreadable and .unreadable.1 taken by the two passes, this file is renamed to
    // .unreadable.2.
    std::ofstream(dir / "settings.json") << "{not json";
    Prefs::Open(dir);
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(Prefs::All().empty());
    Prefs::Reset();

    // Each damaged file has a name of its own; a later one never replaces an earlier one.
    std::ifstream first(dir / "settings.json.unreadable"), second(dir / "settings.json.unreadable.1");
    std::stringstream a, b;
    a << first.rdbuf();
    b << second.rdbuf();
    EXPECT_EQ(a.str(), damaged[0]);
    EXPECT_EQ(b.str(), damaged[1]);
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.unreadable.2"));
    Prefs::Reset();
}

TEST(Prefs, FailedWriteLeavesNoTemporaryFileAndIsReportedOncePerRun) {
    const TempFolder folder("ba_prefs_failing");
    const auto& dir = folder.Path();
    Prefs::Open(dir);
    // A folder in place of the file makes the rename fail whoever runs the test (root ignores permissions).
    std::filesystem::remove(dir / "settings.json");
    // The temporary file beside it is still written in full; only the rename onto a folder fails,
    // so the cleanup after a failed rename is what gets tested.
    std::filesystem::create_directories(dir / "settings.json" / "blocker");
    int reports = 0;
    Prefs::SetWriteFailureHandler([&] { ++reports; });
    Log::SetEchoToStderr(false);
    LogCapture log;
    Prefs::SetString("a", "1");
    // The first failure has already set both failing and failureReported, so this one neither logs
    // nor calls the handler.
    Prefs::SetString("b", "2");
    Log::SetEchoToStderr(true);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one log line until a write succeeds again";

    std::filesystem::remove_all(dir / "settings.json");
    // Success clears failing but not failureReported: the next failure may log again, yet the
    // handler stays quiet until Reset.
    EXPECT_TRUE(Prefs::Save());
    std::filesystem::remove(dir / "settings.json");
    std::filesystem::create_directories(dir / "settings.json" / "blocker");
    Log::SetEchoToStderr(false);
    Prefs::SetString("c", "3");
    Log::SetEchoToStderr(true);
    EXPECT_EQ(reports, 1) << "the player is told once per run";
    // Reset keeps the handler, and this one refers to the local reports, so it must be removed
    // before the test returns.
    Prefs::SetWriteFailureHandler(nullptr);
    Prefs::Reset();
}

TEST(Prefs, DeferredWritesCoalesceIntoOneWritePerFlush) {
    const TempFolder folder("ba_prefs_deferred");
    const auto& dir = folder.Path();
    Prefs::Open(dir);
    Prefs::SetDeferredWrites(true);
    for (int step = 0; step <= 10; ++step)
        Prefs::SetString("audio", std::to_string(step)); // a slider drag within one frame
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "nothing is written before the flush";
    EXPECT_TRUE(Prefs::Flush());
    std::ifstream in(dir / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    // Values are stored as JSON strings, so the quotes match the whole last value, 10.
    EXPECT_NE(text.str().find("\"10\""), std::string::npos);
    // With the file gone, a needless write would show by bringing it back; the first Flush cleared
    // the dirty mark, so the second returns true without saving.
    std::filesystem::remove(dir / "settings.json");
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "a flush with nothing new writes nothing";
    // Also turns deferred writing off, which later tests need for their changes to be written at
    // once.
    Prefs::Reset();
}
