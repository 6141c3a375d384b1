// The command line refuses what would hang or mislead the start: a server address that is not http(s) with a
// host, and a script that is not a small regular file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/launch_options.h"
#include "engine/core/testing/temp_folder.h"

namespace {
// Checks which command lines app::ParseCommandLine accepts, by feeding it tables of cases through
// Parse. Parse presets the exit code to -1, so the 2 expected on a refusal can only have come from
// the parser. The address cases need no files, while the script cases take theirs from a fixture
// that writes files of an exact size into a temporary folder.
std::optional<app::LaunchOptions> Parse(std::vector<std::string> args, int& exitCode) {
    // The program's name goes in before the pointers are taken, because an insertion may move the
    // strings.
    args.insert(args.begin(), "bonus-arcade");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    exitCode = -1;
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
}

class LaunchOptionsFiles : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name, size_t bytes) {
        const auto path = dir / name;
        // The unnamed stream closes at the end of this statement, so the file has its full size
        // before it is parsed.
        std::ofstream(path) << std::string(bytes, '#');
        return path;
    }
    engine::test::TempFolder folder{"ba_launch"};
    // Refers into `folder`, which must stay declared above it to be constructed first.
    const std::filesystem::path& dir = folder.Path();
};
} // namespace

TEST(LaunchOptions, ServerUrlMustBeHttpWithAHost) {
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {{"http://127.0.0.1:8080/", true},
                 {"https://127.0.0.1/", true},
                 {"", true},
                 {"garbage", false},
                 {"http://", false},
                 {"ftp://127.0.0.1/", false}};
    for (const auto& c : cases) {
        int exitCode = 0;
        // An empty address is accepted and comes back empty.
        auto options = Parse({"--headless", "--server-url", c.url}, exitCode);
        EXPECT_EQ(options.has_value(), c.accepted) << c.url;
        if (options) {
            EXPECT_EQ(options->serverUrl, c.url);
        } else {
            EXPECT_EQ(exitCode, 2) << c.url;
        }
    }
}

TEST_F(LaunchOptionsFiles, ScriptMustBeARegularFileOfAtMostOneMegabyte) {
    const auto fifo = dir / "fifo";
    // Opening a pipe that has no writer for reading would block, so this case would hang if the
    // parser opened it that way before checking its type.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The limit itself still passes: 1048576 bytes are accepted, 1048577 refused.
    struct Case {
        std::string path;
        bool accepted;
    } cases[] = {
        {File("small.txt", 100).string(), true},
        {File("limit.txt", 1024 * 1024).string(), true},
        {File("large.txt", 1024 * 1024 + 1).string(), false},
        {dir.string(), false},
        {fifo.string(), false},
        {(dir / "missing.txt").string(), false},
    };
    for (const auto& c : cases) {
        int exitCode = 0;
        auto options = Parse({"--headless", "--script", c.path}, exitCode);
        EXPECT_EQ(options.has_value(), c.accepted) << c.path;
        if (!options) {
            EXPECT_EQ(exitCode, 2) << c.path;
        }
    }
}
