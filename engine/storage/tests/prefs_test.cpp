/*
 * Exercises the settings store and the resource lookup against real files in temporary folders.
 * Both keep process-wide state, so a test that changes it puts it back at its end, with
 * Prefs::Reset or by setting the former root. Reset followed by Open stands in for a restart,
 * because only the file can carry values across. Echo to stderr is switched off around warnings
 * and errors that are expected.
 */
#include "engine/storage/prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

using namespace engine;

namespace {
// The process id keeps parallel runs apart, and remove_all clears leftovers under the same name.
// The folder is not created here: Open or the test does that.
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
    // Each of these calls saves at once, so the key was in the file and the reopened store shows
    // that the delete reached the disk too.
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
    // Broken syntax, an object whose only value is a number, valid JSON of another type, and an
    // empty file. The second goes through the entry-by-entry path of Open and is copied aside, the
    // others are renamed; the warning text matched below occurs in both paths.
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
    // A copy is needed, because Root returns a reference to the very object that SetRoot
    // overwrites.
    auto old = Resources::Root();
    Resources::SetRoot(dir);
    // No file has the bare name, so the .json attempt answers.
    EXPECT_EQ(Resources::LoadText("Languages/ru").value_or("?"), "{}");
    EXPECT_FALSE(Resources::LoadText("Languages/none"));
    Log::SetEchoToStderr(false);
    // Refused for its ".." part before any file is looked for, so the result does not depend on
    // what exists there.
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
    // Holds only while no folder above the temporary one has a share/bonus-arcade, as the search
    // climbs to the top.
    EXPECT_EQ(Resources::FindDataFolder(dir / "build/app"), std::filesystem::path()); // none at or above
    std::filesystem::create_directories(dir / "build/share/bonus-arcade");
    // The trailing slash is the form in which SDL_GetBasePath gives the executable's folder.
    EXPECT_EQ(Resources::FindDataFolder(dir / "build/app/"), dir / "build/share/bonus-arcade"); // a build tree
    // The tests of this build find the build tree's folder, which holds the shipped assets.
    EXPECT_TRUE(std::filesystem::is_regular_file(Resources::Root() / "Languages/ru.json")) << Resources::Root();
    std::filesystem::remove_all(dir);
}

TEST(Prefs, OneDamagedEntryCostsThatEntryOnlyAndEveryDamagedFileIsKeptAside) {
    auto dir = FreshDir("partial");
    std::filesystem::create_directories(dir);
    // Two strings survive in each text: the first loses audio, an object, and the second loses
    // AnalyticsSave, an array, and x, a number. The differing Login values let the copies be told
    // apart at the end.
    const char* damaged[] = {R"({"Login":"first","audio":{"volume":"loud"},"TutorialSave":"t1"})",
                             R"({"Login":"second","AnalyticsSave":[1],"TutorialSave":"t2","x":5})"};
    Log::SetEchoToStderr(false);
    for (const char* text : damaged) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // Open reads it. It also truncates, which replaces the previous round's file that Open had
        // only copied.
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
    // Damage to the whole file shares the same numbering: .unreadable and .unreadable.1 are taken
    // by now, so this one is moved to .unreadable.2.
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
    std::filesystem::remove_all(dir);
}

TEST(Prefs, FailedWriteLeavesNoTemporaryFileAndIsReportedOncePerRun) {
    auto dir = FreshDir("failing");
    Prefs::Open(dir);
    // A folder in place of the file makes the rename fail whoever runs the test (root ignores permissions).
    std::filesystem::remove(dir / "settings.json");
    // The temporary file beside it can still be written, so the failure comes at the rename and
    // the clean-up after it is put to the test.
    std::filesystem::create_directories(dir / "settings.json" / "blocker");
    int reports = 0;
    Prefs::SetWriteFailureHandler([&] { ++reports; });
    Log::SetEchoToStderr(false);
    LogCapture log;
    // Writes are not deferred here, so both changes try the disk at once; with the explicit Save
    // below that makes three failures for one report and one log line.
    Prefs::SetString("a", "1");
    Prefs::SetString("b", "2");
    Log::SetEchoToStderr(true);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one log line until a write succeeds again";

    std::filesystem::remove_all(dir / "settings.json");
    // This success allows a later failure to be logged again, but does not allow a second report.
    EXPECT_TRUE(Prefs::Save());
    std::filesystem::remove(dir / "settings.json");
    std::filesystem::create_directories(dir / "settings.json" / "blocker");
    Log::SetEchoToStderr(false);
    Prefs::SetString("c", "3");
    Log::SetEchoToStderr(true);
    EXPECT_EQ(reports, 1) << "the player is told once per run";
    // Reset keeps the handler, and this one refers to the local counter, so it must go before the
    // test returns.
    Prefs::SetWriteFailureHandler(nullptr);
    Prefs::Reset();
    std::filesystem::remove_all(dir);
}

TEST(Prefs, DeferredWritesCoalesceIntoOneWritePerFlush) {
    auto dir = FreshDir("deferred");
    Prefs::Open(dir);
    Prefs::SetDeferredWrites(true);
    // Eleven changes, 0 to 10, only mark the store dirty; the map holds just the last value when
    // Flush comes.
    for (int step = 0; step <= 10; ++step)
        Prefs::SetString("audio", std::to_string(step)); // a slider drag within one frame
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "nothing is written before the flush";
    EXPECT_TRUE(Prefs::Flush());
    std::ifstream in(dir / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"10\""), std::string::npos);
    // With the file gone, a needless write would show itself by bringing it back.
    std::filesystem::remove(dir / "settings.json");
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "a flush with nothing new writes nothing";
    // Also ends deferred writing, which would otherwise carry over into whatever test runs next.
    Prefs::Reset();
    std::filesystem::remove_all(dir);
}
