// One scripted game from a fixed seed, pinned: the kicks' animations, the goals and the score, and
// when each turn, sound and end came, hash to one reviewed constant, so any change of behaviour shows there.
#include "games/penalty/tests/penalty_fixture.h"
#include "minigame_framework/testing/game_trace.h"

namespace Penalty::test {
namespace {

using Base::MiniGames::test::GameTrace;

GameTrace PlayScriptedGame(uint32_t seed) {
    PenaltyHarness h(seed);
    h.Outcomes({0, 0, 1});
    GameTrace trace;
    h.TraceEvents(trace);
    h.LoadAndStart();
    for (float side : {-200.f, 0.f, 200.f}) {
        h.KickUp(side);
        trace.Line("kick") << side << h.BallAnimation() << h.KeeperAnimation();
        h.Advance(1.6f);
        trace.Line("reaction") << h.EmotionAnimation() << "goals" << h.TheGame().playerGoals << "score"
                               << h.ScoreText();
        h.Advance(4.4f);
    }
    return trace;
}

TEST(PenaltyDeterminism, ASeededGamePlaysAsPinned) {
    constexpr uint64_t kPinnedGame = 0x4678121bbef2014c;
    // The third kick scored and the game ended.
    Base::MiniGames::test::PlayPinnedTwice([] { return PlayScriptedGame(77); }, kPinnedGame,
                                           {"goals 1 score 1", "end game"});
}

} // namespace
} // namespace Penalty::test
