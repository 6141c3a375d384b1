// The kick cycle through the doors: what a swipe sends, goals and saves, the end of the game, failed turns,
// resumed and broken records, and a scene left during Ready.
#include "games/penalty/tests/penalty_fixture.h"

#include "games/penalty/texts.h"

namespace Penalty::test {
namespace {

TEST_F(PenaltyTest, ADownwardSwipeOrAPlainTapLeavesTheBallOnTheSpotAndTheSurfaceOn) {
    LoadAndStart();
    const glm::vec2 mid = Screen() * 0.5f;
    // Screen y grows upwards here, as in KickUp, which adds to y; subtracting 150 therefore makes
    // this swipe a downward one.
    Swipe(mid, mid + glm::vec2(0.f, -150.f));
    Input().PointerDown(mid);
    world.StepFrame();
    Input().PointerUp(mid);
    world.StepFrame();
    EXPECT_TRUE(turns->turns.empty());
    // The surface goes off when a kick is accepted, so finding it still on, with no turn sent,
    // shows that neither gesture counted as a kick.
    EXPECT_TRUE(TouchGlass::isEnabled);
    EXPECT_TRUE(TheBall().IsShown());
    EXPECT_EQ(BallAnimation(), "");
}

TEST_F(PenaltyTest, TheFingerHintGoesAtTheFirstPressAndStaysAwayForTheGame) {
    Load();
    // Loading alone must not show the hint: BuildHud hides it, and it takes StartGame and a frame
    // to bring it up.
    EXPECT_FALSE(UI::GetInstance()->IsFingerShown());
    TheGame().StartGame();
    world.StepFrame();
    EXPECT_TRUE(UI::GetInstance()->IsFingerShown());
    Input().PointerDown(Screen() * 0.5f);
    world.StepFrame();
    EXPECT_FALSE(UI::GetInstance()->IsFingerShown());
    Input().PointerUp(Screen() * 0.5f);
    world.StepFrame();
    // A whole kick with its reaction brings the game back to Ready, the moment at which the hint
    // could wrongly return.
    KickAndWait();
    EXPECT_FALSE(UI::GetInstance()->IsFingerShown());
}

TEST_F(PenaltyTest, ASaveSendsTheKickNumberAndGetsReadyForTheNext) {
    Outcomes({0, 0, 0});
    LoadAndStart();
    KickUp();
    EXPECT_FALSE(TouchGlass::isEnabled);
    // The fake door records the position sent with each turn. The first kick sends 0 and the
    // second, below, sends 1, so the number counts kicks whether or not they scored.
    ASSERT_EQ(turns->turns, std::vector<int>{0});
    EXPECT_NE(KeeperAnimation().find("_joy"), std::string::npos) << KeeperAnimation();
    EXPECT_EQ(TheGame().playerTrials, 1);
    Advance(1.5f); // the catch is over: the keeper gives way to a positive emotion
    EXPECT_FALSE(Keeper().IsShown());
    EXPECT_TRUE(Emotion().IsShown());
    EXPECT_EQ(EmotionAnimation().rfind("anim_joy_", 0), 0u) << EmotionAnimation();
    EXPECT_EQ(sounds->Count("Penalty_Stadium_Disapproval"), 1);
    // About 3.5 seconds after the kick the round must be fully reset: surface on, ball and keeper
    // back, emotion hidden.
    Advance(2.f);
    EXPECT_TRUE(TouchGlass::isEnabled);
    EXPECT_TRUE(TheBall().IsShown());
    EXPECT_TRUE(Keeper().IsShown());
    EXPECT_FALSE(Emotion().IsShown());
    KickUp(-200.f);
    EXPECT_EQ(turns->turns, (std::vector<int>{0, 1}));
    EXPECT_EQ(ScoreText(), "0");
}

TEST_F(PenaltyTest, AGoalShowsTheMessageForTwoSecondsAddsExactlyOneAndEndsTheGame) {
    // The script repeats by position modulo its length, so a single 1 makes any kick a goal, and
    // the fake record finishes at that goal.
    Outcomes({1});
    LoadAndStart();
    KickUp(150.f);
    EXPECT_EQ(KeeperAnimation().find("_joy"), std::string::npos) << KeeperAnimation();
    EXPECT_EQ(BallAnimation().substr(BallAnimation().size() - 2), "_1");
    // Steps until the emotion appears instead of waiting a fixed time; 90 frames at 60 a second
    // allow 1.5 seconds for the dive.
    for (int i = 0; i < 90 && !Emotion().IsShown(); ++i)
        world.StepFrame();
    ASSERT_TRUE(Emotion().IsShown());
    EXPECT_EQ(TheGame().playerGoals, 1);
    EXPECT_EQ(ScoreText(), "1");
    EXPECT_TRUE(NotificationShown());
    EXPECT_EQ(NotificationText(), Texts::GOAL);
    EXPECT_EQ(sounds->Count("Penalty_Stadium_Approval"), 1);
    EXPECT_EQ(sounds->CountPrefix("Penalty_Goal_Comment"), 0); // two seconds after the kick
    // Two negative emotions, each from the list, then the end request.
    const std::string first = EmotionAnimation();
    EXPECT_NE(
        std::find(GoalKeeperEmotion::NEGATIVE_EMOTIONS.begin(), GoalKeeperEmotion::NEGATIVE_EMOTIONS.end(), first),
        GoalKeeperEmotion::NEGATIVE_EMOTIONS.end());
    Advance(1.7f);
    // Had the first emotion still been running, its track time would be about 1.7 seconds by now;
    // a value under 0.5 means a fresh animation has started.
    EXPECT_TRUE(Emotion().animation->GetCurrent(0)->TrackTime() < 0.5f); // the second one is playing
    EXPECT_EQ(sounds->CountPrefix("Penalty_Goal_Comment"), 1);
    Advance(3.f);
    EXPECT_EQ(turns->endGames, 1);
    // Checked again after the end request, so a goal counted twice anywhere in the reaction would
    // show.
    EXPECT_EQ(TheGame().playerGoals, 1);
    EXPECT_FALSE(NotificationShown());
}

// The end request follows the last reaction by 1.5 s after the third comment, 0.3 s otherwise. The comment
// number is drawn with the kick, so seeds are tried until both kinds have been seen.
TEST(PenaltyEnd, TheEndRequestWaitsLongerAfterTheThirdComment) {
    bool seenLong = false, seenShort = false;
    for (uint32_t seed = 1; seed < 40 && !(seenLong && seenShort); ++seed) {
        PenaltyHarness h(seed);
        h.Outcomes({0, 0, 0});
        // With two slots already played, one kick fills the last: position 2 is answered with 0,
        // and 2 + 1 reaches the record's size of 3, so it finishes. The record must be set before
        // LoadAndStart, which reads it.
        h.turns->start = Record({0, 0, -1});
        h.LoadAndStart();
        h.KickUp();
        int frames = 0;
        while (!(h.Emotion().IsShown() && h.Emotion().animation->GetCurrent(0)->IsComplete()) && frames < 600) {
            h.world.StepFrame();
            ++frames;
        }
        ASSERT_LT(frames, 600);
        // The kick's number is read back from the save sound that was played, as the save and the
        // goal comment share it. Zero would mean that no numbered save sound was heard.
        int id = 0;
        for (int i = 1; i <= 3; ++i)
            if (h.sounds->Count("Penalty_GoalKeeper_Save" + std::to_string(i)))
                id = i;
        ASSERT_NE(id, 0);
        // Counts frames from the end of the reaction to the end request. The tolerance of 0.05
        // seconds is three frames: a delay of 1.5 seconds passes at about 87 to 93 frames, one of
        // 0.3 at about 15 to 21.
        int after = 0;
        while (h.turns->endGames == 0 && after < 200) {
            h.world.StepFrame();
            ++after;
        }
        const float seconds = static_cast<float>(after) / 60.f;
        EXPECT_NEAR(seconds, id == 3 ? Game::END_DELAY_LONG : Game::END_DELAY_SHORT, 0.05f) << "seed " << seed;
        (id == 3 ? seenLong : seenShort) = true;
    }
    // Both kinds must turn up within seeds 1 to 39; otherwise one of the two delays would have
    // gone untested.
    EXPECT_TRUE(seenLong);
    EXPECT_TRUE(seenShort);
}

TEST_F(PenaltyTest, AFailedTurnSaysSoAndLeavesAfterASecondWithTheSurfaceOff) {
    // A null answer stands for a turn that failed.
    turns->AnswerEvery(nullptr);
    LoadAndStart();
    KickUp();
    EXPECT_TRUE(NotificationShown());
    EXPECT_EQ(NotificationText(), "Сервер недоступен");
    // The two waits bracket the one-second delay: nothing yet at 0.9, gone by 1.1.
    Advance(0.9f);
    EXPECT_EQ(turns->backToMenu, 0);
    Advance(0.2f);
    EXPECT_EQ(turns->backToMenu, 1);
    EXPECT_FALSE(TouchGlass::isEnabled);
}

TEST_F(PenaltyTest, AResumedRecordCountsFromItsFirstUnplayedSlotAndItsGoals) {
    turns->start = Record({0, 1, -1});
    LoadAndStart();
    // Slots 0 and 1 are played, so the next kick is number 2, and the single 1 among them is the
    // goal already scored.
    EXPECT_EQ(TheGame().playerTrials, 2);
    EXPECT_EQ(TheGame().playerGoals, 1);
    EXPECT_EQ(ScoreText(), "1");
    KickUp();
    EXPECT_EQ(turns->turns, std::vector<int>{2});
}

TEST_F(PenaltyTest, ARecordLeftUnfinishedAfterItsLastSlotEndsTheGame) {
    // With finishes off, no answer marks the record as finished, so the game has to notice by
    // itself that slot 2 was the last. The fourth swipe below must send nothing.
    Outcomes({0, 0, 0}, false);
    LoadAndStart();
    for (int kick = 0; kick < 4; ++kick)
        KickAndWait();
    EXPECT_EQ(turns->turns, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(turns->endGames, 1);
    EXPECT_TRUE(turns->failures.empty());
}

TEST_F(PenaltyTest, ShortOrInconsistentRecordsAreFailedTurns) {
    // A null answer marks a record that is already broken at the start, so no kick is made. The
    // other cases start well and fail on the answer: in the third the kick is number 1, but the
    // answer holds slot 0 only.
    struct Case {
        std::shared_ptr<GameTurnEntity> start, answer;
    };
    const Case cases[] = {
        {Record({-1, 0, -1}), nullptr},               // a played slot after an unplayed one
        {Record({-1, -1, -1}), Record({})},           // the answer has no slot for the kick
        {Record({0, -1, -1}), Record({0})},           // nor here
        {Record({-1, -1, -1}), Record({-1, -1, -1})}, // the kick's slot is still unplayed
    };
    for (const Case& c : cases) {
        // A fresh harness for each case keeps the failure count at exactly one.
        PenaltyHarness h;
        h.turns->start = c.start;
        h.turns->AnswerEvery(c.answer);
        h.LoadAndStart();
        if (c.answer)
            h.KickUp();
        EXPECT_EQ(h.turns->failures.size(), 1u);
        EXPECT_FALSE(TouchGlass::isEnabled);
        EXPECT_EQ(h.turns->endGames, 0);
        // The long wait catches a delayed step that would switch the surface back on after the
        // failure.
        h.Advance(5.f);
        EXPECT_FALSE(TouchGlass::isEnabled);
    }
}

TEST_F(PenaltyTest, AGameLeftDuringReadyLeavesNoTouchStateOrCallbackToTheNextScene) {
    LoadAndStart();
    ASSERT_TRUE(TouchGlass::isEnabled);
    // Confirms there is something to clean up; without it the checks after the scene change could
    // pass on state that was never set. The surface's flag and callbacks are static and so outlive
    // the scene's objects.
    ASSERT_TRUE(TouchGlass::HasOnSwipe());
    world.Scenes().Register("Elsewhere", [](engine::Scene& s) { s.CreateObject("Nothing"); });
    auto op = world.Scenes().LoadSceneAsync("Elsewhere");
    for (int i = 0; i < 10 && !op->IsDone(); ++i)
        world.StepFrame();
    EXPECT_FALSE(TouchGlass::isEnabled);
    EXPECT_FALSE(TouchGlass::HasOnSwipe());
    EXPECT_FALSE(TouchGlass::HasOnTouchStart());

    auto first = turns;
    // The new door is put in place before the second load, and the old one is kept in first, so a
    // swipe that still reached the previous game would be seen there.
    turns = std::make_shared<FakeTurns>();
    Load("Penalty2");
    KickUp(); // the info window would still be up: nothing may kick
    TheGame().StartGame();
    world.StepFrame();
    KickUp();
    EXPECT_TRUE(first->turns.empty());
    // Exactly one turn: the swipe made before StartGame must not have counted.
    EXPECT_EQ(turns->turns, std::vector<int>{0});
}

TEST(PenaltyRandom, TwoItemListsGiveTheFirstFor51OfThe100Draws) {
    const std::vector<std::string> two{"anim1", "anim3"};
    int first = 0;
    // Runs through each draw from 0 to 99 once, so the split is counted exactly, 51 to 49, and no
    // random source is involved.
    for (int r = 0; r < 100; ++r)
        first += Game::PickOfTwo(two, r) == "anim1" ? 1 : 0;
    EXPECT_EQ(first, 51);
    // An empty list gives the type's default value, so callers get 0 or an empty name and no
    // failure.
    EXPECT_EQ(Game::GetRandomFromList(std::vector<int>{}), 0);
    EXPECT_EQ(Game::GetRandomFromList(std::vector<std::string>{}), "");
    EXPECT_EQ(Game::GetRandomFromList(std::vector<int>{7}), 7);
    const int picked = Game::GetRandomFromList(std::vector<int>{4, 7, 8});
    EXPECT_TRUE(picked == 4 || picked == 7 || picked == 8);
}

} // namespace
} // namespace Penalty::test
