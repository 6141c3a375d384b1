// The end-to-end fixture: a folder of the test's own and helpers that run the real client on a script in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/testing/temp_folder.h"
#include "server_process.h"

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out, err;
};

struct EndToEnd : ::testing::Test {
    // A folder of the test's own, which is also the client's working folder: relative screenshot names in the
    // scripts land here, and parallel runs of several build trees never share it.
    engine::test::TempFolder folder{"ba_e2e"};
    const fs::path& dir = folder.Path();

    static std::string Read(const fs::path& p);
    static std::string Quote(const fs::path& p);
    /// The text of one of the client's scripts in app/scripts/.
    static std::string Script(const std::string& name);
    /// The demo account of the client's settings (login, password), as the "Демо" entry signs in with it.
    static std::vector<std::pair<std::string, std::string>> DemoAccount();
    /// The figures a script dumped for the text of the object `name`, in order.
    static std::vector<int> Figures(const std::string& out, const std::string& name);
    /// `name`: the script's file name, which titles the summary of a script that notes one.
    Outcome Exec(const std::string& script, const std::string& args, const fs::path& exe = BA_APP_EXE,
                 const std::string& name = "script.txt");
    /// Exec on the script `name` of app/scripts/.
    Outcome Run(const std::string& name, const std::string& args) { return Exec(Script(name), args); }
    /// Runs `script` (with `args` and a fresh settings folder) against a fresh arcade-server whose demo account
    /// stands one point of experience short of its next level, so a game that pays any experience takes it through
    /// a level. The script plays one penalty kick and needs it to win the game; the server's turns cannot be
    /// foreseen, so a run whose kick was saved, or whose win paid no experience, is played again on a fresh
    /// server. Such a run comes a little more often than every second time: 24 in a row, under once in ten million.
    Outcome RunOneKickRewardOnline(const std::string& script, const std::string& args);
    /// Run as on a first start: the settings folder is cleared, so the tutorial hints show once again.
    Outcome RunAfresh(const std::string& name, const std::string& args) {
        fs::remove_all(dir / "prefs");
        return Run(name, args);
    }
    /// The start of a shell command that runs the client in a real SDL window on a virtual X server, in the test's
    /// folder, with the variables `env` ("NAME=value ", or empty) set.
    std::string InWindow(const std::string& env) const;
};
