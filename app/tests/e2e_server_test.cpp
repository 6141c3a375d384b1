// The client against the real arcade-server on loopback: sign-in and a whole session across restarts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"

TEST_F(EndToEnd, OnlineSignInAgainstALoopbackServer) {
    const auto server = ServerProcess::Arcade(dir / "server");
    ASSERT_GT(server->port, 0);
    const Outcome r = Run("online_login.txt", "--verbose --server-url " + server->Url());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("secret1"), std::string::npos) << "a password never reaches the transcript";
    EXPECT_EQ(r.err.find("secret1"), std::string::npos) << "nor the log";
}

// The real client against the real server: "Демо" signs in with the demo account of the client's settings, a paid
// game of each kind is bought and played, and after each return the player panel shows the shards the server
// credited; both restart over the same data and the same balance comes back.
TEST_F(EndToEnd, ArcadeServerSessionSurvivesARestartOfBoth) {
    const fs::path data = dir / "server";
    const std::vector<std::pair<std::string, std::string>> demo = DemoAccount();
    std::vector<int> bonus;
    {
        const auto server = ServerProcess::Arcade(data, demo);
        ASSERT_GT(server->port, 0);
        const Outcome r = Run("server_session.txt", "--verbose --server-url " + server->Url());
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        for (const char* game : {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"}) {
            EXPECT_NE(r.err.find(std::string("Request POST games/") + game + "/buy-ticket"), std::string::npos) << game;
            EXPECT_NE(r.err.find(std::string("Request POST games/") + game + "/end/"), std::string::npos) << game;
        }
        const std::vector<int> shards = Figures(r.out, "FragmentsText");
        ASSERT_EQ(shards.size(), 5u) << r.out;
        // A win may draw no shards at all (the rates' ranges start at 0), so the panel is held to what each end
        // answer credited rather than to a rise.
        std::vector<int> credited;
        std::istringstream log(r.err);
        for (std::string line; std::getline(log, line);) {
            const auto end = line.find("/end/");
            const auto prize = line.find("\"shardsPrize\":");
            if (line.rfind("Answer games/", 0) == 0 && end != std::string::npos && prize != std::string::npos)
                credited.push_back(std::atoi(line.c_str() + prize + 14));
        }
        ASSERT_EQ(credited.size(), 4u) << r.err;
        for (size_t i = 1; i < shards.size(); ++i)
            EXPECT_EQ(shards[i], shards[i - 1] + credited[i - 1]) << "the panel shows the shards each end credited\n"
                                                                  << r.out;
        bonus = Figures(r.out, "BonusText");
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
    EXPECT_EQ(Figures(again.out, "BonusText"), bonus) << again.out;
}

// The tomb's take-the-bonus path against the real server: a safe first door makes the server offer a bonus, the
// get-prize button ends the walk with it, and the balance the client shows is the server's credit. The server's
// turns cannot be foreseen, so a walk whose first door is wrong is played again on a fresh server; 20 wrong first
// doors in a row come once in a million runs.
TEST_F(EndToEnd, ArcadeServerPaysTheTombBonusTakenEarly) {
    const std::string waitForOffer = "wait-until getPrizeBtn visible 5: timed out";
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto server = ServerProcess::Arcade(dir / ("server" + std::to_string(attempt)));
        ASSERT_GT(server->port, 0);
        fs::remove_all(dir / "prefs");
        const Outcome r = Run("server_tomb_prize.txt", "--verbose --server-url " + server->Url());
        if (r.code != 0 && r.out.find(waitForOffer) != std::string::npos)
            continue; // the first door was wrong
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_NE(r.err.find("Request POST games/RelicHunter/end/"), std::string::npos) << r.err;
        const std::vector<int> bonus = Figures(r.out, "BonusText");
        ASSERT_EQ(bonus.size(), 2u) << r.out;
        EXPECT_EQ(bonus[1], bonus[0] - 9 + 3) << "the ticket's cost paid, the offer of 3 credited\n" << r.out;
        return;
    }
    FAIL() << "no walk of 20 had a safe first door";
}

// The reward moment end to end against the real server: the result window counts the prizes up and fills the
// experience bar through the demo player's first level, and back in the menu the prizes fly to the player panel and
// the level card shows the new level (app/scripts/reward_moment.txt says what is checked on the way).
TEST_F(EndToEnd, TheRewardMomentPlaysOutOnlineFromTheResultToTheLevelCard) {
    const Outcome r = RunOneKickRewardOnline(Script("reward_moment.txt"), "");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<int> bonus = Figures(r.out, "BonusText");
    ASSERT_EQ(bonus.size(), 4u) << r.out;
    EXPECT_GE(bonus[2], 1) << "a won game pays a bonus";
    EXPECT_LT(bonus[1], bonus[2]) << "the result window's bonus is on its way up while it counts";
    EXPECT_EQ(bonus[3], bonus[0] + bonus[2]) << "the panel ends on the balance after the purchase plus the prize shown";
}
