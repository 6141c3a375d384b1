// A whole game played twice from the same seed comes out the same to the last figure.
#include <sstream>

#include "games/penalty/tests/penalty_fixture.h"

namespace Penalty::test {
namespace {

std::string PlayScriptedGame(uint32_t seed) {
    PenaltyHarness h(seed);
    h.Outcomes({0, 0, 1});
    std::ostringstream out;
    out.precision(5);
    h.LoadAndStart();
    for (float side : {-200.f, 0.f, 200.f}) {
        h.KickUp(side);
        out << "kick " << h.BallAnimation() << " " << h.KeeperAnimation() << " ";
        h.Advance(1.6f);
        out << h.EmotionAnimation() << " goals " << h.TheGame().playerGoals << "\n";
        h.Advance(4.4f);
    }
    out << "frame " << h.world.GetTime().FrameCount() << " turns";
    for (int t : h.turns->turns)
        out << " " << t;
    out << " ends " << h.turns->endGames << " score " << h.ScoreText() << "\nsounds";
    for (const auto& s : h.sounds->played)
        out << " " << s;
    return out.str();
}

TEST(PenaltyDeterminism, TheSameSeedPlaysTheSameGame) {
    const std::string first = PlayScriptedGame(77);
    EXPECT_EQ(first, PlayScriptedGame(77));
    EXPECT_NE(first.find("ends 1 score 1"), std::string::npos) << first;
}

} // namespace
} // namespace Penalty::test
