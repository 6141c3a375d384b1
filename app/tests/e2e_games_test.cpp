// The four games end to end, paid and in training, the installed demo and the sound of a whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"

// A paid game from the menu and back, offline and against the loopback server; a guest's training game.
TEST_F(EndToEnd, BuyPlayAndReturnOfflineOnlineAndAsAGuest) {
    const std::string buy = Script("buy_and_play.txt");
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

    const Outcome guest = RunAfresh("guest_training.txt", "");
    EXPECT_EQ(guest.code, 0) << guest.out << guest.err;
}

// The air strike end to end: a paid game from the menu and a guest's training game, each pressing on a base until
// it falls and reaching the result window.
TEST_F(EndToEnd, AirStrikePaidAndTraining) {
    const Outcome paid = Run("air_strike.txt", "");
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("analytics: event Other GameBuy_Fighter cost="), std::string::npos);
    const Outcome training = RunAfresh("air_strike_training.txt", "");
    EXPECT_EQ(training.code, 0) << training.out << training.err;
}

// The tomb end to end: a guest's training walk and a paid offline one, tapping a totem of every step through the
// camera until the walk ends and reaching the result window.
TEST_F(EndToEnd, TombTrainingAndPaid) {
    const Outcome training = Run("tomb_training.txt", "--verbose");
    EXPECT_EQ(training.code, 0) << training.out << training.err;
    EXPECT_NE(training.err.find("GameStart_RelicHunter"), std::string::npos);
    const Outcome paid = RunAfresh("tomb_paid.txt", "--verbose");
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("analytics: event Other GameBuy_RelicHunter cost="), std::string::npos) << paid.err;
    EXPECT_NE(paid.out.find("GameResultWindow"), std::string::npos) << paid.out;
}

// Taking the tomb's bonus on offer: after a safe first step the get-prize button ends the walk, and the result
// window shows the offer (a fifth of the first rate's 15) as the bonus won.
TEST_F(EndToEnd, TombBonusOfferIsTakenAndShownAsWon) {
    const Outcome r = RunAfresh("tomb_prize.txt", "--verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("GameWin"), std::string::npos) << "a taken bonus is a won game" << r.err;
}

// The penalty game end to end: a guest's training game and a paid offline game, each kicked by swipes until
// the record ends it and the result window shows; the paid one also in a phone-shaped window.
TEST_F(EndToEnd, PenaltyTrainingAndPaid) {
    const Outcome training = Run("penalty_training.txt", "");
    EXPECT_EQ(training.code, 0) << training.out << training.err;
    EXPECT_NE(training.err.find("GameStart_Penalty"), std::string::npos);
    const Outcome paid = RunAfresh("penalty_paid.txt", "--size 720x1280");
    EXPECT_EQ(paid.code, 0) << paid.out << paid.err;
    EXPECT_NE(paid.err.find("analytics: event Other GameBuy_Penalty cost="), std::string::npos);
}

// The alien gates end to end: a guest's training fight aimed through the gyro verb reaches ten kills, the capsule
// is the one training turn, and the result window follows. (An offline player's alien game is still locked.)
TEST_F(EndToEnd, AlienGatesTrainingFightToTheResult) {
    const Outcome r = Run("alien_gates_training.txt", "--verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("GameStart_AlienInvasion"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("GameResultWindow"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "alien_fight.png"));
    EXPECT_EQ(Exec("wait-until LoginWindow visible 10\ngyro Alien 1\n", "").code, 1) << "no alien: a failed command";
}

// A new player's round by mouse, played from what the screen shows: ten kills and the capsules within two
// simulated minutes (the script's time-out), at both window shapes.
TEST_F(EndToEnd, AlienGatesRoundByMouseEndsWithinTwoMinutesAtBothShapes) {
    for (const char* size : {"1280x720", "720x1280"}) {
        const Outcome r = Run("alien_gates_mouse.txt", std::string("--size ") + size);
        EXPECT_EQ(r.code, 0) << size << "\n" << r.out;
        EXPECT_NE(r.out.find("round by mouse: "), std::string::npos) << r.out;
    }
}

// The demo that scripts/run plays without a display: every game once, paid and in training. It runs an installed
// copy of the client from a folder of its own, which finds its data under the install prefix.
TEST_F(EndToEnd, InstalledClientPlaysTheDemoFromAnotherFolder) {
    const fs::path prefix = dir / "prefix";
    const std::string install = Quote(BA_CMAKE) + " --install " + Quote(BA_BUILD_DIR) + " --prefix " + Quote(prefix) +
                                " --component client >" + Quote(dir / "install.txt");
    ASSERT_EQ(std::system(install.c_str()), 0) << Read(dir / "install.txt");
    ASSERT_TRUE(fs::is_regular_file(prefix / "share/bonus-arcade/Languages/ru.json"));
    const Outcome r = Exec(Script("demo.txt"), "", prefix / "bin/bonus-arcade", "demo.txt");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // A newcomer reads the closing summary, not the trace of every step.
    EXPECT_EQ(r.out.find("> tap"), std::string::npos) << r.out;
    for (const char* line : {"summary:\n", "  air strike: won\n", "  penalty: ", "  balance before: ",
                             "  balance after: ", "  tomb: training\n", "\ndemo finished: all steps passed\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Nor the client's log lines: no analytics and no turn records before the summary.
    EXPECT_EQ(r.err.find("analytics: "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\"bonusPrize\""), std::string::npos) << r.err;
}

// A whole air-strike game heard through SDL's disk audio driver (16-bit stereo, as the mixer opens it): the mix
// keeps headroom, no sample reaches full scale.
TEST_F(EndToEnd, AnAirStrikeGameNeverClips) {
    const fs::path script = dir / "air_strike.txt", capture = dir / "audio.raw";
    fs::copy_file(fs::path(BA_SOURCE_DIR) / "app/scripts/air_strike.txt", script);
    const std::string run = InWindow("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quote(capture) + " ") +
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
