// Runs the real bonus-arcade executable headless on small scripts and checks its transcript and exit code.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A game server as a child process on a free loopback port; it prints "PORT <n>" once it listens. The fake one
// prints it on its standard output, arcade-server on its error stream, which stays open to the end.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> args, int portStream) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], portStream);
            ::close(out[0]);
            // A cross build's programs start through its emulator (BA_LAUNCHER_ARGV is empty natively).
            const char* launcher[] = {BA_LAUNCHER_ARGV nullptr};
            std::vector<char*> argv;
            for (const char** word = launcher; *word; ++word)
                argv.push_back(const_cast<char*>(*word));
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        _out = out[0];
        std::string line;
        char c;
        while (port == 0 && ::read(_out, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.rfind("PORT ", 0) == 0)
                port = std::stoi(line.substr(5));
            line.clear();
        }
    }
    /// The fake server, with its built-in account 79001234567 / secret1.
    static std::unique_ptr<ServerProcess> Fake() {
        return std::make_unique<ServerProcess>(std::vector<std::string>{BA_SERVER_EXE, "--port", "0"}, 1);
    }
    /// arcade-server over the SQLite file in `data`, with the accounts given (login, password), each named "Игрок".
    static std::unique_ptr<ServerProcess> Arcade(const fs::path& data,
                                                 const std::vector<std::pair<std::string, std::string>>& accounts = {
                                                     {"79001234567", "secret1"}}) {
        const std::string exe = BA_ARCADE_SERVER_EXE;
        const std::string common = " --data-dir '" + data.string() + "' --password-cost min";
        for (const auto& [login, password] : accounts) {
            const std::string add = "echo '" + password + "' | " BA_LAUNCHER + exe + common + " add-user " + login +
                                    " Игрок >/dev/null 2>&1";
            [[maybe_unused]] const int existing = std::system(add.c_str()); // fails once the account exists
        }
        return std::make_unique<ServerProcess>(std::vector<std::string>{exe, "--listen", "127.0.0.1:0", "--data-dir",
                                                                        data.string(), "--password-cost", "min",
                                                                        "--quiet"},
                                               2);
    }
    ~ServerProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0)
            ::close(_out);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int port = 0;

private:
    pid_t _pid = -1;
    int _out = -1;
};

struct Outcome {
    int code = -1;
    std::string out, err;
};

struct EndToEnd : ::testing::Test {
    // A folder of the test's own, which is also the client's working folder: relative screenshot names in the
    // scripts land here, and parallel runs of several build trees never share it.
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ba_e2e_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string Quote(const fs::path& p) { return std::string(1, '\'').append(p.string()).append(1, '\''); }
    /// `name`: the script's file name, which titles the summary of a script that notes one.
    Outcome Exec(const std::string& script, const std::string& args, const fs::path& exe = BA_APP_EXE,
                 const std::string& name = "script.txt") {
        const fs::path file = dir / name;
        std::ofstream(file) << script;
        const std::string cmd = "cd " + Quote(dir) + " && " BA_LAUNCHER + Quote(exe) +
                                " --headless --seed 7 --prefs-dir " + Quote(dir / "prefs") + " --script " +
                                Quote(file) + " " + args + " >" + Quote(dir / "out.txt") + " 2>" +
                                Quote(dir / "err.txt");
        const int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(dir / "out.txt");
        r.err = Read(dir / "err.txt");
        return r;
    }
};
} // namespace

TEST_F(EndToEnd, LoadingScreenGivesWayToStart) {
    const Outcome r = Exec(R"(# the first scene loads "Start"
wait-until LoadingPanel visible
expect LoadingPanel/ProgressBar/ProgressImage fill >= 0
wait-until LoginWindow visible 5
expect LoginWindow/Card/LoginBtnPressed/Text text == Войти
expect LoadingPanel hidden
wait-until LoadingPanel gone
)",
                           "");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("Pro :0"), std::string::npos) << r.err; // the client's log goes to stderr
}

TEST_F(EndToEnd, TapsTypesChecksDumpsAndScreenshots) {
    const fs::path shot = dir / "gallery.png";
    const Outcome r = Exec(R"(wait 0.5
type NameInput Иван
type PasswordInput secret
expect PasswordInput text == ******
toggle RememberToggle off
slide VolumeSlider 0.8
expect ProgressImage fill == 0.8
expect VolumeSlider value > 0.79
tap PlayBtn
expect StatusText text ~ Игрок: Иван | запомнить: нет
# Keys as a window delivers them: Back ends the edit as Escape does, so the second Backspace goes nowhere.
type NameInput Иван
key Backspace
key Back
key Backspace 0.2
expect NameInput text == Ива
tap BusyBtn
wait 1
expect WaitingPanel visible
tap WaitingPanel/Background
expect WaitingPanel hidden
expect GamesList value == 1
swipe 1000 300 1000 600 0.3
expect GamesList value < 1
expect GamesList/Viewport/Content/GamesListItem[3]/NameText text == Врата пришельцев
expect Gallery//GamesListItem[3]//NameText text == Врата пришельцев
dump Gallery/Panel
settings
screenshot )" + shot.string() + R"(
quit
expect NeverReached visible
)",
                           "--scene UiGallery --verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("> tap PlayBtn"), std::string::npos);
    EXPECT_NE(r.out.find("  NameInput text=\"Ива\" interactable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PasswordInput text=\"******\""), std::string::npos);
    EXPECT_EQ(r.out.find("secret"), std::string::npos); // a password never reaches the transcript
    EXPECT_NE(r.out.find("ProgressImage fill=0.8"), std::string::npos);
    EXPECT_NE(r.out.find("settings ("), std::string::npos);
    EXPECT_EQ(r.out.find("NeverReached"), std::string::npos); // quit stops the script
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(EndToEnd, FailedExpectationsAndTimeoutsExitNonZeroWithTheReason) {
    struct Case {
        const char* script;
        int code;
        const char* reason;
    };
    const Case cases[] = {
        {"wait-until Subtitle visible\nexpect Canvas/Title text == Something else\nwait 1\n", 1,
         "script.txt:2: expect Canvas/Title text == Something else: text is \"Bonus Arcade\""},
        {"wait-until NoSuchThing visible 0.5\n", 1, "timed out after 0.5 s"},
        {"tap NoSuchButton\n", 1, "no active object matches 'NoSuchButton'"},
        {"wait 1\nfly away\n", 2, "script.txt:2: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        const Outcome r = Exec(std::string(c.script), "--scene Title");
        EXPECT_EQ(r.code, c.code) << c.script << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

// A script that notes a summary ends with it: the notes, then that every step passed or the step that failed.
TEST_F(EndToEnd, SummaryNamesTheFailedStepOrThatAllPassed) {
    const std::string notes = "wait-until Subtitle visible\nsummary text Canvas/Title title\n";
    const Outcome passed = Exec(notes + "wait 0.1\n", "--scene Title", BA_APP_EXE, "walk.txt");
    EXPECT_EQ(passed.code, 0) << passed.out << passed.err;
    EXPECT_NE(passed.out.find("summary:\n  title: Bonus Arcade\nwalk finished: all steps passed\n"), std::string::npos)
        << passed.out;
    EXPECT_EQ(passed.out.find("> "), std::string::npos) << "the trace needs --verbose\n" << passed.out;

    const Outcome failed = Exec(notes + "# a comment line\nexpect Subtitle hidden\nwait 1\n", "--scene Title --verbose",
                                BA_APP_EXE, "walk.txt");
    EXPECT_EQ(failed.code, 1) << failed.out << failed.err;
    EXPECT_NE(failed.out.find("> summary text Canvas/Title title\n"), std::string::npos) << failed.out;
    EXPECT_NE(failed.out.find("  title: Bonus Arcade\nwalk stopped at step 3 of 4 (line 4): expect Subtitle hidden\n"),
              std::string::npos)
        << failed.out;
}

TEST_F(EndToEnd, PhoneShapedHeadlessScreenshot) {
    const fs::path shot = dir / "phone.png";
    const Outcome r = Exec("wait-until LoginWindow visible\nscreenshot " + shot.string() + "\n", "--size 720x1280");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), 24);
    const unsigned w = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    const unsigned h = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    EXPECT_EQ(w, 720u);
    EXPECT_EQ(h, 1280u);
}

// The menu end to end: offline sign-in, the player panel, logout and the guest entry (app/scripts/).
TEST_F(EndToEnd, OfflineSignInLogoutAndGuestEntry) {
    const Outcome r = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/offline_login.txt"), "--verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("> expect PlayerPanel/NameText text == Игрок"), std::string::npos) << r.out;
}

TEST_F(EndToEnd, OnlineSignInAgainstALoopbackServer) {
    const auto server = ServerProcess::Arcade(dir / "server");
    ASSERT_GT(server->port, 0);
    const Outcome r =
        Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/online_login.txt"), "--verbose --server-url " + server->Url());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("secret1"), std::string::npos) << "a password never reaches the transcript";
    EXPECT_EQ(r.err.find("secret1"), std::string::npos) << "nor the log";
}

// A paid game from the menu and back, offline and against the loopback server; a guest's training game.
TEST_F(EndToEnd, BuyPlayAndReturnOfflineOnlineAndAsAGuest) {
    const std::string buy = Read(fs::path(BA_SOURCE_DIR) / "app/scripts/buy_and_play.txt");
    const Outcome offline = Exec(buy, "");
    EXPECT_EQ(offline.code, 0) << offline.out << offline.err;
    EXPECT_NE(offline.err.find("analytics: event Other GameBuy_Penalty cost="), std::string::npos);
    // The balance before the purchase and after the return differ: the panel shows the refreshed user.
    std::vector<std::string> balances;
    for (size_t at = offline.out.find("BonusText text=\""); at != std::string::npos;
         at = offline.out.find("BonusText text=\"", at + 1)) {
        const size_t start = at + 16;
        balances.push_back(offline.out.substr(start, offline.out.find('"', start) - start));
    }
    ASSERT_EQ(balances.size(), 2u) << offline.out;
    EXPECT_NE(balances[0], balances[1]);

    // Online: the same path with the inputs typed in; the server's own random world decides the figures.
    std::string online;
    std::istringstream lines(buy);
    for (std::string line; std::getline(lines, line);) {
        if (line == "tap OfflinePressed") {
            online += "type LoginInput 79001234567\ntype PasswordInput secret1\ntap LoginBtnPressed\n";
        } else {
            online += line + "\n";
        }
    }
    const auto server = ServerProcess::Arcade(dir / "server");
    ASSERT_GT(server->port, 0);
    fs::remove_all(dir / "prefs"); // a first run again: the tutorial hints show once per device
    const Outcome paid = Exec(online, "--server-url " + server->Url());
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("Request POST games/Penalty/turn/"), std::string::npos) << paid.err;
    EXPECT_NE(paid.err.find("Request POST games/Penalty/end/"), std::string::npos) << paid.err;

    fs::remove_all(dir / "prefs");
    const Outcome guest = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/guest_training.txt"), "");
    EXPECT_EQ(guest.code, 0) << guest.out << guest.err;
}

// The air strike end to end: a paid game from the menu and a guest's training game, each pressing on a base until
// it falls and reaching the result window.
TEST_F(EndToEnd, AirStrikePaidAndTraining) {
    const Outcome paid = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/air_strike.txt"), "");
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("analytics: event Other GameBuy_Fighter cost="), std::string::npos);
    fs::remove_all(dir / "prefs");
    const Outcome training = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/air_strike_training.txt"), "");
    EXPECT_EQ(training.code, 0) << training.out << training.err;
}

// The demo that scripts/run plays without a display: every game once, paid and in training. It runs an installed
// copy of the client from a folder of its own, which finds its data under the install prefix.
TEST_F(EndToEnd, InstalledClientPlaysTheDemoFromAnotherFolder) {
    const fs::path prefix = dir / "prefix";
    const std::string install = Quote(BA_CMAKE) + " --install " + Quote(BA_BUILD_DIR) + " --prefix " + Quote(prefix) +
                                " --component client >" + Quote(dir / "install.txt");
    ASSERT_EQ(std::system(install.c_str()), 0) << Read(dir / "install.txt");
    ASSERT_TRUE(fs::is_regular_file(prefix / "share/bonus-arcade/Languages/ru.json"));
    const Outcome r =
        Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/demo.txt"), "", prefix / "bin/bonus-arcade", "demo.txt");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // A newcomer reads the closing summary, not the trace of every step.
    EXPECT_EQ(r.out.find("> tap"), std::string::npos) << r.out;
    for (const char* line : {"summary:\n", "  air strike: won\n", "  penalty: ", "  balance before: ",
                             "  balance after: ", "  tomb: training\n", "\ndemo finished: all steps passed\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.err.find("GameBuy_Fighter"), std::string::npos);
    EXPECT_NE(r.err.find("GameBuy_Penalty"), std::string::npos);
    EXPECT_NE(r.err.find("GameStart_RelicHunter"), std::string::npos);
    EXPECT_NE(r.err.find("GameStart_AlienInvasion"), std::string::npos);
}

// The first sign-in shows the games screen's hint once; a second run over the same settings folder shows none.
TEST_F(EndToEnd, FirstSignInHintOnceAcrossRestarts) {
    const Outcome first = Exec(R"(wait-until LoginWindow visible 10
tap OfflinePressed
wait-until GamesWindow visible 5
wait-until TutorialPanel visible 2
expect TutorialPromptClickedPanel/MessageText text ~ Выберите игру
tap TutorialPromptClickedPanel
wait-until TutorialPanel hidden 2
)",
                               "");
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    const Outcome again = Exec(R"(wait-until LoginWindow visible 10
tap OfflinePressed
wait-until GamesWindow visible 5
wait-until WaitingPanel hidden 5
wait 1
expect TutorialPanel hidden
)",
                               "");
    EXPECT_EQ(again.code, 0) << again.out << again.err;
}

// Help on the games and collections screens and a held ticket played from the bought-games window, at both
// window shapes; the screenshots land in the test's folder.
TEST_F(EndToEnd, HelpCloudsAndAHeldTicketPlayedFromBoughtGames) {
    const std::string script = Read(fs::path(BA_SOURCE_DIR) / "app/scripts/help_and_bought_games.txt");
    for (const char* size : {"1280x720", "720x1280"}) {
        fs::remove_all(dir / "prefs");
        fs::remove(dir / "shot_result.png");
        const fs::path shots = dir / size;
        fs::create_directories(shots);
        std::string placed;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
            placed +=
                (line.rfind("screenshot ", 0) == 0 ? "screenshot " + (shots / line.substr(11)).string() : line) + "\n";
        const Outcome r = Exec(placed, std::string("--size ") + size);
        EXPECT_EQ(r.code, 0) << size << r.out << r.err;
        for (const char* shot : {"help_games.png", "bought_games.png", "help_collections.png"})
            EXPECT_TRUE(fs::exists(shots / shot)) << size << " " << shot;
    }
}

// --debug-panel puts the diagnostic overlay on the menu for one run; the setting is off otherwise.
TEST_F(EndToEnd, DebugPanelFlagShowsVersionAndClientClock) {
    const Outcome on = Exec(R"(wait-until LoginWindow visible 10
wait 1.2
expect MainMenu/DebugPanel/Back/VersionText text ~ - version
expect MainMenu/DebugPanel/Back/ClientTimeText text ~ - ClientTime
)",
                            "--debug-panel");
    EXPECT_EQ(on.code, 0) << on.out << on.err;
    const Outcome off = Exec("wait-until LoginWindow visible 10\nwait 1.2\nexpect DebugPanel hidden\n", "");
    EXPECT_EQ(off.code, 0) << off.out << off.err;
}

// The tomb end to end: a guest's training walk and a paid offline one, tapping a totem of every step through the
// camera until the walk ends and reaching the result window.
TEST_F(EndToEnd, TombTrainingAndPaid) {
    const Outcome training = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/tomb_training.txt"), "--verbose");
    EXPECT_EQ(training.code, 0) << training.out << training.err;
    EXPECT_NE(training.err.find("GameStart_RelicHunter"), std::string::npos);
    fs::remove_all(dir / "prefs");
    const Outcome paid = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/tomb_paid.txt"), "--verbose");
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("analytics: event Other GameBuy_RelicHunter cost="), std::string::npos) << paid.err;
    EXPECT_NE(paid.out.find("GameResultWindow"), std::string::npos) << paid.out;
}

// The penalty game end to end: a guest's training game and a paid offline game, each kicked by swipes until
// the record ends it and the result window shows; the paid one also in a phone-shaped window.
TEST_F(EndToEnd, PenaltyTrainingAndPaid) {
    const Outcome training = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/penalty_training.txt"), "");
    EXPECT_EQ(training.code, 0) << training.out << training.err;
    EXPECT_NE(training.err.find("GameStart_Penalty"), std::string::npos);
    fs::remove_all(dir / "prefs");
    const Outcome paid = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/penalty_paid.txt"), "--size 720x1280");
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("analytics: event Other GameBuy_Penalty cost="), std::string::npos);
}

// Collections and the profile, offline and against the loopback server: back to the games list twice, shards put
// into items lower the player's shards, a claimed reward raises the bonus, the profile lists the leaderboard.
TEST_F(EndToEnd, CollectionsAndProfileOfflineAndOnline) {
    // The figures a script dumped for one text, in order.
    const auto figures = [](const std::string& out, const std::string& name) {
        std::vector<int> values;
        const std::string key = name + " text=\"";
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
            values.push_back(std::stoi(out.substr(at + key.size())));
        return values;
    };
    const auto check = [&](const Outcome& r, size_t spends) {
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        const std::vector<int> shards = figures(r.out, "FragmentsText");
        ASSERT_EQ(shards.size(), spends + 1) << r.out;
        for (size_t i = 1; i < shards.size(); ++i)
            EXPECT_LT(shards[i], shards[i - 1]) << r.out;
        const std::vector<int> bonus = figures(r.out, "BonusText");
        ASSERT_EQ(bonus.size(), 2u) << r.out;
        EXPECT_GT(bonus[1], bonus[0]);
        EXPECT_NE(r.err.find("analytics: event Other GetColectionReward"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("PlayerObject\n"), std::string::npos) << "the player's own row is marked";
    };
    check(Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/collections.txt"), ""), 2);

    // The fake server: the script's item positions are those of its seeded world.
    const auto server = ServerProcess::Fake();
    ASSERT_GT(server->port, 0);
    fs::remove_all(dir / "prefs");
    const Outcome online =
        Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/collections_online.txt"), "--server-url " + server->Url());
    check(online, 3);
    EXPECT_NE(online.err.find("Request POST collections/5/reward"), std::string::npos) << online.err;
}

// A session recorded in a window replays headless to the same end state (the same dump). The window is a real SDL
// window on a virtual X server, driven by a script while the client records the input the engine applied.
TEST_F(EndToEnd, WindowSessionRecordedReplaysHeadlessToTheSameEndState) {
    const fs::path drive = dir / "drive.txt", recording = dir / "recording.txt";
    std::ofstream(drive) << R"(wait-until LoginWindow visible 10
type LoginInput 79001234567
key Left
key Backspace 0.1
tap OfflinePressed
wait-until TutorialPanel visible 5
tap TutorialPromptClickedPanel
wait-until TutorialPanel hidden 2
tap GamesListItem[1]/ItemClicked
wait-until GameRatesWindow visible 5
wait-until TutorialPanel visible 2
tap TutorialPromptClickedPanel
swipe 900 500 600 480 0.2
key Escape 0.25
wait 0.5
)";
    // The X and D-Bus client libraries behind a window keep some memory to the end; the headless runs keep the
    // leak checks.
    const std::string window =
        "cd " + Quote(dir) +
        " && xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " BA_LAUNCHER +
        Quote(BA_APP_EXE) + " --seed 11 --prefs-dir " + Quote(dir / "window-prefs") + " --script " + Quote(drive) +
        " --record " + Quote(recording) + " >" + Quote(dir / "window.txt") + " 2>" + Quote(dir / "window-err.txt");
    ASSERT_EQ(std::system(window.c_str()), 0) << Read(dir / "window.txt") << Read(dir / "window-err.txt");
    const std::string windowLog = Read(dir / "window-err.txt");
    ASSERT_EQ(windowLog.find("running headless"), std::string::npos) << windowLog;
    const std::string script = Read(recording);
    EXPECT_NE(script.find("\nseed 11\nsize 1280x720\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nhold "), std::string::npos) << script;
    EXPECT_NE(script.find("\nevent move "), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey Escape 0.25\n"), std::string::npos) << script;

    const Outcome replay = Exec(script, "--verbose"); // the header's seed replaces --seed 7
    EXPECT_EQ(replay.code, 0) << replay.out << replay.err;
    auto endState = [](const std::string& out) {
        const size_t at = out.rfind("> dump\n");
        return at == std::string::npos ? std::string("<no dump>") : out.substr(at);
    };
    EXPECT_EQ(endState(replay.out), endState(Read(dir / "window.txt")));
    // The recorded Escape closed the rates window in the window and does so again in the replay.
    EXPECT_NE(endState(replay.out).find("\n    GameRatesWindow [inactive]\n"), std::string::npos) << replay.out;
}

// Every menu screen and window, in a game too, at both shapes: the layout check after each screen fails on
// overlapping controls, small text or small targets, measured on the laid-out rectangles.
TEST_F(EndToEnd, EveryScreenPassesTheLayoutCheckAtBothShapes) {
    const std::string walk = Read(fs::path(BA_SOURCE_DIR) / "app/scripts/screen_walk.txt");
    for (const char* size : {"720x1280", "1280x720"}) {
        fs::remove_all(dir / "prefs");
        fs::remove(dir / "shot_result.png");
        const Outcome r = Exec(walk, std::string("--size ") + size);
        EXPECT_EQ(r.code, 0) << size << "\n" << r.out << r.err;
        EXPECT_TRUE(fs::exists(dir / "shot_result.png")) << size;
    }
}

// The back key closes the front window and, in a game, opens and then cancels the exit window; on the login
// window it does nothing, and there Tab and Enter fill the password and sign in.
TEST_F(EndToEnd, BackTabAndEnterKeys) {
    const Outcome back = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/keys_back.txt"), "");
    EXPECT_EQ(back.code, 0) << back.out << back.err;
    const auto server = ServerProcess::Arcade(dir / "server");
    ASSERT_GT(server->port, 0);
    const Outcome login =
        Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/keys_login.txt"), "--server-url " + server->Url());
    EXPECT_EQ(login.code, 0) << login.out << login.err;
}

// A whole air-strike game heard through SDL's disk audio driver (16-bit stereo, as the mixer opens it): the mix
// keeps headroom, no sample reaches full scale.
TEST_F(EndToEnd, AnAirStrikeGameNeverClips) {
    const fs::path script = dir / "air_strike.txt", capture = dir / "audio.raw";
    fs::copy_file(fs::path(BA_SOURCE_DIR) / "app/scripts/air_strike.txt", script);
    const std::string run = "cd " + Quote(dir) +
                            " && xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk "
                            "SDL_DISKAUDIOFILE=" +
                            Quote(capture) + " ASAN_OPTIONS=detect_leaks=0 " BA_LAUNCHER + Quote(BA_APP_EXE) +
                            " --seed 7 --prefs-dir " + Quote(dir / "prefs") + " --script " + Quote(script) + " >" +
                            Quote(dir / "out.txt") + " 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << Read(dir / "out.txt");
    std::ifstream in(capture, std::ios::binary);
    std::vector<int16_t> samples;
    for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);)
        samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u * 2 * 20) << "at least 20 s of sound";
    const auto full =
        std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(full, 0) << "samples at full scale";
}

// The help of both programs: the client's names the scenes --scene takes, the server's its options.
TEST_F(EndToEnd, HelpNamesTheScenesAndTheServerOptions) {
    const std::string client =
        "cd " + Quote(dir) + " && " BA_LAUNCHER + Quote(BA_APP_EXE) + " --help >" + Quote(dir / "out.txt");
    ASSERT_EQ(std::system(client.c_str()), 0);
    const std::string help = Read(dir / "out.txt");
    for (const char* scene : {"Loading", "Start", "Fighter", "Penalty", "RelicHunter", "AlienInvasion"})
        EXPECT_NE(help.find(scene), std::string::npos) << scene << "\n" << help;
    const std::string server = BA_LAUNCHER + Quote(BA_SERVER_EXE) + " --help >" + Quote(dir / "server.txt");
    ASSERT_EQ(std::system(server.c_str()), 0);
    EXPECT_NE(Read(dir / "server.txt").find("--port N"), std::string::npos) << Read(dir / "server.txt");
}

// The alien gates end to end: a guest's training fight aimed through the gyro verb reaches ten kills, the capsule
// is the one training turn, and the result window follows. (An offline player's alien game is still locked.)
TEST_F(EndToEnd, AlienGatesTrainingFightToTheResult) {
    const Outcome r = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/alien_gates_training.txt"), "--verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("GameStart_AlienInvasion"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("GameResultWindow"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "alien_fight.png"));
    EXPECT_EQ(Exec("wait-until LoginWindow visible 10\ngyro Alien 1\n", "").code, 1) << "no alien: a failed command";
}

// The real client against the real server: "Демо" signs in with the demo account of the client's settings, a paid
// game of each kind is bought and played, and after each return the player panel shows the shards the server
// credited; both restart over the same data and the same balance comes back.
TEST_F(EndToEnd, ArcadeServerSessionSurvivesARestartOfBoth) {
    const std::string settings = Read(fs::path(BA_SOURCE_DIR) / "assets/config/client.json");
    const auto setting = [&](const std::string& name) {
        const size_t key = settings.find("\"" + name + "\"");
        const size_t open = settings.find('"', settings.find(':', key) + 1);
        return settings.substr(open + 1, settings.find('"', open + 1) - open - 1);
    };
    const auto figures = [](const std::string& out, const std::string& name) {
        std::vector<int> values;
        const std::string key = name + " text=\"";
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
            values.push_back(std::stoi(out.substr(at + key.size())));
        return values;
    };
    const fs::path data = dir / "server";
    const std::vector<std::pair<std::string, std::string>> demo{{setting("DemoLogin"), setting("DemoPassword")}};
    std::vector<int> bonus;
    {
        const auto server = ServerProcess::Arcade(data, demo);
        ASSERT_GT(server->port, 0);
        const Outcome r = Exec(Read(fs::path(BA_SOURCE_DIR) / "app/scripts/server_session.txt"),
                               "--verbose --server-url " + server->Url());
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        for (const char* game : {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"}) {
            EXPECT_NE(r.err.find(std::string("Request POST games/") + game + "/buy-ticket"), std::string::npos) << game;
            EXPECT_NE(r.err.find(std::string("Request POST games/") + game + "/end/"), std::string::npos) << game;
        }
        const std::vector<int> shards = figures(r.out, "FragmentsText");
        ASSERT_EQ(shards.size(), 5u) << r.out;
        for (size_t i = 1; i < shards.size(); ++i)
            EXPECT_GT(shards[i], shards[i - 1]) << "every game's end credits shards, a loss's too\n" << r.out;
        bonus = figures(r.out, "BonusText");
        ASSERT_EQ(bonus.size(), 1u) << r.out;
        EXPECT_EQ(r.out.find(demo[0].second), std::string::npos) << "the demo password stays out of the transcript";
    }
    const auto server = ServerProcess::Arcade(data, demo);
    ASSERT_GT(server->port, 0);
    const Outcome again = Exec(R"(wait-until LoginWindow visible 10
tap TestUserPressed
wait-until GamesWindow visible 10
wait-until WaitingPanel hidden 5
dump PlayerPanel/BonusText
)",
                               "--server-url " + server->Url());
    ASSERT_EQ(again.code, 0) << again.out << again.err;
    EXPECT_EQ(figures(again.out, "BonusText"), bonus) << again.out;
}
