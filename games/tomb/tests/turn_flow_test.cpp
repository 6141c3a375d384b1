// The tomb walk's turn flow: starting from fresh, resumed and unplayable records, taps on the totems through the
// camera, the answers and what each part plays, and how the game ends.
#include "games/tomb/tests/tomb_fixture.h"

namespace Sapper::test {
namespace {

using Base::Network::MinigameType;

/// A record with the first `steps` pairs played safe on the left (the helper's order), the rest unplayed.
std::vector<int> WalkedLeft(int steps, int total) {
    // Entries 1 and 0 mark a pair as played with the left side safe. `steps` may equal `total`,
    // which leaves no unplayed pair, but must not exceed it, because the entries are written by
    // index.
    std::vector<int> s = Fresh(total);
    for (int k = 0; k < steps; ++k) {
        s[GameTurnEntity::RelicHunterEntry(k, 0)] = 1;
        s[GameTurnEntity::RelicHunterEntry(k, 1)] = 0;
    }
    return s;
}

TEST_F(TombTest, AFreshWalkFliesInThenWaitsForTheFirstTap) {
    Start(Fresh(5));
    EXPECT_EQ(TombPart().leftTombs.size(), 5u);
    EXPECT_EQ(Moves(), "0/5");
    EXPECT_EQ(G().gameState, GameState::AnimatingStart);
    EXPECT_FALSE(PrizeButtonShown());
    world.Frames(178); // 179 frames in the state: just under 3 s
    EXPECT_EQ(G().gameState, GameState::AnimatingStart);
    // Three more frames make 182, about 3.03 s at 60 frames a second, so the 3 s fly-in is over.
    world.Frames(3);
    EXPECT_EQ(G().gameState, GameState::Idle);
    TapTotem(0, 0);
    EXPECT_EQ(turns->turns, std::vector<int>{0});
}

TEST_F(TombTest, AResumedWalkStandsOnItsStepAndShowsThePlayedSide) {
    // Step 0 was played on the left; the restore must open the left totem, whatever side the right entry holds.
    Start(WalkedLeft(1, 5), false, 40);
    EXPECT_EQ(Moves(), "1/5");
    // Nothing has been advanced in this test: a walk resumed past step 0 skips the fly-in and
    // takes taps straight away.
    EXPECT_EQ(G().gameState, GameState::Idle);
    EXPECT_TRUE(PrizeButtonShown());
    EXPECT_EQ(Bonus(), "40");
    EXPECT_EQ(StateOf(TombPart().leftTombs[0]), "Go_totem_sfgood_static");
    // The right entry of the played pair is 0, not the winning value, so UpdateState leaves that
    // totem in its closed pose.
    EXPECT_EQ(StateOf(TombPart().rightTombs[0]), "Closed");
    EXPECT_EQ(StateOf(TombPart().leftTombs[1]), "Closed");
    EXPECT_EQ(TombPart().currentPos, 1);
}

TEST_F(TombTest, OnlyTheCurrentStepsTotemsTakeTapsAndOnlyWhenIdle) {
    // The same record answers whichever side is tapped, since this test is about which taps are
    // sent and not about their outcome.
    turns->AnswerEvery(Record(WalkedLeft(1, 5)));
    Start(Fresh(5));
    TapTotem(0, 0);
    EXPECT_TRUE(turns->turns.empty()) << "during the fly-over";
    Advance(3.1f);
    // Tomb compares a tapped totem only with the two of its current step, still 0 here, so neither
    // totem of step 1 yields a position.
    TapTotem(1, 0);
    TapTotem(1, 1);
    EXPECT_TRUE(turns->turns.empty()) << "a totem of the next step";
    G().SetIsPause(true);
    TapTotem(0, 1);
    EXPECT_TRUE(turns->turns.empty()) << "paused";
    G().SetIsPause(false);
    TapTotem(0, 1);
    // A single entry also shows that the refused taps were dropped and not queued until the pause
    // ended.
    EXPECT_EQ(turns->turns, std::vector<int>{1});
    EXPECT_EQ(G().gameState, GameState::AnimatingRun);
    // Once a safe answer has moved the current step on to 1, this totem passes Tomb's own check,
    // so it is the running state that has to refuse the tap.
    TapTotem(1, 0);
    EXPECT_EQ(turns->turns, std::vector<int>{1}) << "a tap while the step is animated sends nothing";
    Advance(2.6f);
    EXPECT_EQ(G().gameState, GameState::Idle);
}

TEST_F(TombTest, ASafeStepOpensTheTotemMovesEveryoneOnAndLightsTheNextStep) {
    StartFreshAndWait();
    turns->AnswerEvery(Record(WalkedLeft(1, 5), false, 25));
    // Forget what the opening played, so the counts below cover this tap alone.
    sounds->played.clear();
    TapTotem(0, 0);
    EXPECT_EQ(sounds->Count("Sapper_ClickTomb"), 1);
    EXPECT_EQ(sounds->Count("Sapper_OpenTomb"), 1);
    EXPECT_EQ(StateOf(TombPart().leftTombs[0]), "Go_totem_sfgood");
    EXPECT_EQ(StateOf(TombPart().fxLightLeft), "God_light_end");
    EXPECT_EQ(Moves(), "1/5");
    EXPECT_EQ(Bonus(), "25");
    EXPECT_TRUE(PrizeButtonShown());
    // Both starting points are taken before any time passes, so the differences below measure the
    // whole move of this step.
    const glm::vec3 camFrom = Cam().Node().LocalPosition();
    const glm::vec3 heroFrom = HeroPart().currentPos;
    // The next step's beams are lit 1.0 s after the answer; 1.05 s is just past that.
    Advance(1.05f);
    // rfind with position 0 tests for a prefix: any beam state will do here except the closing
    // one, which the next check rules out.
    EXPECT_EQ(StateOf(TombPart().fxLightLeft).rfind("God_light_", 0), 0u);
    EXPECT_NE(StateOf(TombPart().fxLightLeft), "God_light_end") << "the beams are on step 1";
    const glm::vec3 beam = TombPart().fxLightLeft.Get()->GetSceneObject().GetTransform().LocalPosition();
    // The left totem of step s stands at x = 6s - 7.38, so the beam on step 1 is at -1.38.
    EXPECT_NEAR(beam.x, 6.f - 7.38f, 1e-4f);
    Advance(3.f);
    // A full step moves camera and hero by 6 units, the same spacing as the totems, so the view
    // keeps its place relative to the current pair.
    EXPECT_NEAR(Cam().Node().LocalPosition().x - camFrom.x, 6.f, 1e-3f);
    EXPECT_NEAR(HeroPart().currentPos.x - heroFrom.x, 6.f, 1e-3f);
    EXPECT_EQ(StateOf(TrapPart().traps[0]), "Go_trap_up");
    EXPECT_EQ(StateOf(TrapPart().traps[1]), "Go_trap_down");
}

TEST_F(TombTest, AWrongSideEndsTheWalkWithLightningAndTheResult) {
    StartFreshAndWait();
    // The tapped right entry comes back as 0, the left one as 1, and the record is finished. That
    // makes a failed last turn, so both the totem and the door play their losing states.
    turns->answer = [](int) {
        std::vector<int> s = Fresh(5);
        s[GameTurnEntity::RelicHunterEntry(0, 1)] = 0;
        s[GameTurnEntity::RelicHunterEntry(0, 0)] = 1;
        return Record(s, true, 100);
    };
    const std::string trapBefore = StateOf(TrapPart().traps[0]);
    TapTotem(0, 1);
    EXPECT_EQ(StateOf(TombPart().rightTombs[0]), "Go_totem_sfevel");
    EXPECT_EQ(StateOf(TombPart().door), "door_lose");
    EXPECT_EQ(sounds->Count("Sapper_HeroDie"), 1);
    EXPECT_EQ(Bonus(), "0") << "a finished answer leaves the bonus text";
    EXPECT_FALSE(PrizeButtonShown());
    EXPECT_EQ(G().gameState, GameState::AnimatingLose);
    // The loss is staged in time: by 0.35 s the hero is hidden and one lightning effect exists,
    // while the result is asked for only when the losing state ends.
    Advance(0.35f);
    EXPECT_FALSE(HeroPart().hero.Get()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(CountOf("fx_lightning"), 1);
    Advance(1.8f);
    EXPECT_EQ(G().gameState, GameState::Finished);
    EXPECT_EQ(turns->endGames, 1);
    EXPECT_EQ(StateOf(TrapPart().traps[0]), trapBefore) << "the traps stay";
    G().StopGame();
    EXPECT_EQ(turns->endGames, 1) << "a stop after the end asks for nothing more";
}

TEST_F(TombTest, ASafeAnswerThatJumpsTwoStepsCountsAsAFailure) {
    StartFreshAndWait();
    // One tap may add one played pair. This answer goes from 0 pairs to 2, so it is refused
    // although the tapped entry itself is marked safe.
    turns->AnswerEvery(Record(WalkedLeft(2, 5)));
    TapTotem(0, 0);
    EXPECT_EQ(StateOf(TombPart().leftTombs[0]), "Go_totem_sfevel");
    EXPECT_EQ(sounds->Count("Sapper_HeroDie"), 1);
    EXPECT_EQ(Moves(), "0/5");
    EXPECT_EQ(G().gameState, GameState::AnimatingRun) << "not finished: the game does not end by itself";
    // lastPos still takes the record's count, 2, while the counter on screen stays at 0/5.
    EXPECT_EQ(G().lastPos, 2);
}

TEST_F(TombTest, TheLastStepsMoveIsShortAndItsWinOpensTheDoor) {
    Start(WalkedLeft(3, 5));
    // The first answer brings the walk from step 3 to the last step, 4; the second one finishes
    // it.
    turns->AnswerInOrder({Record(WalkedLeft(4, 5)), Record(WalkedLeft(5, 5), true, 60)});
    const glm::vec3 from = Cam().Node().LocalPosition();
    TapTotem(3, 0);
    Advance(3.2f);
    // The move onto the last step is 3.6 by 1.8 instead of 6 by 3: six tenths of the length on the
    // same slope of 1/2.
    EXPECT_NEAR(Cam().Node().LocalPosition().x - from.x, 3.6f, 1e-3f);
    EXPECT_NEAR(Cam().Node().LocalPosition().y - from.y, 1.8f, 1e-3f);
    // Taken after the short move has ended, so that any movement during the win would show up as a
    // difference.
    const glm::vec3 heroAt = HeroPart().currentPos;
    TapTotem(4, 0);
    EXPECT_EQ(StateOf(TombPart().door), "door_win");
    EXPECT_EQ(StateOf(HeroPart().coin), "Go_bonus_coin_get");
    EXPECT_EQ(G().gameState, GameState::AnimatingWin);
    Advance(2.1f);
    EXPECT_EQ(HeroPart().currentPos, heroAt) << "the winner stays at the door";
    EXPECT_EQ(G().gameState, GameState::Finished);
    EXPECT_EQ(turns->endGames, 1);
}

// A safe answer onto the last step that the record does not mark finished leaves no step to light: it is the
// walk's win all the same, with the door opening and the result asked for.
TEST_F(TombTest, ASafeLastStepNotMarkedFinishedIsStillTheWin) {
    Start(WalkedLeft(4, 5));
    Advance(0.1f);
    // All five pairs are played but the finished flag is false, so the win has to be recognised
    // from the count alone.
    turns->AnswerEvery(Record(WalkedLeft(5, 5), false, 60));
    TapTotem(4, 0);
    EXPECT_EQ(G().gameState, GameState::AnimatingWin);
    EXPECT_EQ(StateOf(TombPart().door), "door_win");
    EXPECT_EQ(Moves(), "5/5");
    EXPECT_FALSE(PrizeButtonShown()) << "no bonus to take on a walk that has ended";
    Advance(2.1f);
    EXPECT_EQ(G().gameState, GameState::Finished);
    EXPECT_EQ(turns->endGames, 1);
    EXPECT_EQ(sounds->Count("Sapper_HeroDie"), 0);
}

// The get-prize button, shown once a bonus is on offer, ends the walk there: the result is asked for at once and
// the totems take no more taps.
TEST_F(TombTest, TheGetPrizeButtonEndsTheWalkWithTheBonusOnOffer) {
    StartFreshAndWait();
    turns->AnswerEvery(Record(WalkedLeft(1, 5), false, 40));
    TapTotem(0, 0);
    Advance(2.6f);
    // These two are assertions that stop the test, because pressing the button proves nothing
    // unless the walk is idle and the button is on show.
    ASSERT_EQ(G().gameState, GameState::Idle);
    ASSERT_TRUE(PrizeButtonShown());
    EXPECT_EQ(Bonus(), "40");
    TapUi(*Hud().getPrizeBtn.Get());
    EXPECT_EQ(G().gameState, GameState::Finished);
    EXPECT_EQ(turns->endGames, 1);
    // Step 1 is the current step and its left totem is still closed, so only the finished state
    // can keep this tap from being sent.
    TapTotem(1, 0);
    EXPECT_EQ(turns->turns.size(), 1u) << "no turn after the walk has ended";
    TapUi(*Hud().getPrizeBtn.Get());
    EXPECT_EQ(turns->endGames, 1) << "the result is asked for once";
}

TEST_F(TombTest, StopGameWhileIdleAsksForTheResultAtOnce) {
    StartFreshAndWait();
    G().StopGame();
    EXPECT_EQ(G().gameState, GameState::Finished);
    EXPECT_EQ(turns->endGames, 1);
    // The totems are still in place after the stop, and a tap on the current step must send no
    // turn.
    TapTotem(0, 0);
    EXPECT_TRUE(turns->turns.empty());
}

// Records a level cannot be laid out from end the game instead; an answer too short to hold the step's pair is a
// failed turn.
TEST_F(TombTest, UnplayableRecordsEndTheGameAndAShortAnswerIsAFailedTurn) {
    struct Case {
        const char* name;
        std::vector<int> start;
    };
    // A single entry makes no whole pair, an empty record has none, and three played pairs out of
    // three leave no step to stand on.
    const Case cases[] = {{"no pair at all", {-1}}, {"empty", {}}, {"every step played", WalkedLeft(3, 3)}};
    for (const Case& c : cases) {
        // Each case gets a harness of its own, so the counts of ended games and totems start from
        // zero; the fixture's own game is kept for the short answer below.
        TombHarness h;
        h.Start(c.start);
        EXPECT_EQ(h.G().gameState, GameState::Finished) << c.name;
        EXPECT_EQ(h.turns->endGames, 1) << c.name;
        EXPECT_EQ(h.CountOf("totem_l"), 0) << c.name;
    }
    StartFreshAndWait();
    // Two entries come back where a walk of five steps has ten. The turn plays as a loss, and the
    // result is asked for once the losing state is over.
    turns->AnswerEvery(Record({1, 0}));
    TapTotem(0, 0);
    EXPECT_EQ(G().gameState, GameState::AnimatingLose);
    EXPECT_EQ(sounds->Count("Sapper_HeroDie"), 1);
    Advance(2.1f);
    EXPECT_EQ(turns->endGames, 1);
}

TEST(TombCurrentPos, CountsLeadingPairsWithoutAnUnplayedEntry) {
    struct Case {
        std::vector<int> state;
        int pos;
    };
    // Counting stops at the first pair that is incomplete or holds a -1. {0, 1, 1, -1} gives 1
    // because its second pair is half played, {0, 1, 1} gives 1 because the last entry has no
    // partner, and {-1, 1, 0, 1} gives 0 although its second pair is complete.
    const Case cases[] = {{{}, 0},           {{-1, -1}, 0},  {{0, 1, -1, -1}, 1}, {{0, 1, 1, -1}, 1},
                          {{1, 0, 0, 1}, 2}, {{0, 1, 1}, 1}, {{-1, 1, 0, 1}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Game::GetCurrentPos(c.state), c.pos) << ::testing::PrintToString(c.state);
}

} // namespace
} // namespace Sapper::test
