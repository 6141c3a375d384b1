// The menu end to end: loading, sign-in, keys, hints, help, collections, the debug panel and the layout walk.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"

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
    const Outcome r = Run("offline_login.txt", "--verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("> expect PlayerPanel/NameText text == Игрок"), std::string::npos) << r.out;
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
    const std::string script = Script("help_and_bought_games.txt");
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

// Collections and the profile, offline and against the loopback server: back to the games list twice, shards put
// into items lower the player's shards, a claimed reward raises the bonus, the profile lists the leaderboard.
TEST_F(EndToEnd, CollectionsAndProfileOfflineAndOnline) {
    const auto check = [&](const Outcome& r, size_t spends) {
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        const std::vector<int> shards = Figures(r.out, "FragmentsText");
        ASSERT_EQ(shards.size(), spends + 1) << r.out;
        for (size_t i = 1; i < shards.size(); ++i)
            EXPECT_LT(shards[i], shards[i - 1]) << r.out;
        const std::vector<int> bonus = Figures(r.out, "BonusText");
        ASSERT_EQ(bonus.size(), 2u) << r.out;
        EXPECT_GT(bonus[1], bonus[0]);
        EXPECT_NE(r.err.find("analytics: event Other GetColectionReward"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("PlayerObject\n"), std::string::npos) << "the player's own row is marked";
    };
    check(Run("collections.txt", ""), 2);

    // The fake server: the script's item positions are those of its seeded world.
    const auto server = ServerProcess::Fake();
    ASSERT_GT(server->port, 0);
    const Outcome online = RunAfresh("collections_online.txt", "--server-url " + server->Url());
    check(online, 3);
    EXPECT_NE(online.err.find("Request POST collections/6/reward"), std::string::npos) << online.err;
}

// Every menu screen and window, in a game too, at both shapes: the layout check after each screen fails on
// overlapping controls, small text or small targets, measured on the laid-out rectangles.
// The walk ends on the reward moment of a kept game, online with the demo account: each shape gets a fresh server.
TEST_F(EndToEnd, EveryScreenPassesTheLayoutCheckAtBothShapes) {
    const std::string walk = Script("screen_walk.txt");
    for (const char* size : {"720x1280", "1280x720"}) {
        for (const char* shot : {"shot_result.png", "shot_reward_level.png"})
            fs::remove(dir / shot);
        const Outcome r = RunOneKickRewardOnline(walk, std::string("--size ") + size);
        EXPECT_EQ(r.code, 0) << size << "\n" << r.out << r.err;
        EXPECT_TRUE(fs::exists(dir / "shot_result.png")) << size;
        EXPECT_TRUE(fs::exists(dir / "shot_reward_level.png")) << size;
    }
}

// The back key closes the front window and, in a game, opens and then cancels the exit window; on the login
// window it does nothing, and there Tab and Enter fill the password and sign in.
TEST_F(EndToEnd, BackTabAndEnterKeys) {
    const Outcome back = Run("keys_back.txt", "");
    EXPECT_EQ(back.code, 0) << back.out << back.err;
    const auto server = ServerProcess::Arcade(dir / "server");
    ASSERT_GT(server->port, 0);
    const Outcome login = Run("keys_login.txt", "--server-url " + server->Url());
    EXPECT_EQ(login.code, 0) << login.out << login.err;
}
