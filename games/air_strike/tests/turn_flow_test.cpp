// The game's one turn: what the first destroyed base sends, how resumed records and short records start a game,
// the verdicts, the end of the game and what happens to answers that arrive after the scene has gone.
#include "base/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "games/air_strike/notification.h"
#include "games/air_strike/tests/air_strike_fixture.h"
#include "games/air_strike/texts.h"
#include "games/air_strike/touch_glass.h"
#include "games/air_strike/ui.h"

namespace Exterminator::test {
namespace {

// Plays the turn against the fixture's turns object, which records the requests and gives the
// prepared answers. The checking message lasts 0.6 + 1 + 0.6 = 2.2 s, so the tests look at the
// answer only 2.3 s or more after Finish.
class AirStrikeTurn : public AirStrikeTest {
protected:
    std::string Message() { return Notification::GetInstance()->notificationText->text; }
    bool PanelShown() { return Notification::panel && Notification::panel->ActiveSelf(); }
    /// Brings the base to its last 20 and fires the rocket that destroys it.
    void Finish(int baseId) {
        EnemyBase* b = BaseWithId(baseId);
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on after
        // it.
        ASSERT_NE(b, nullptr);
        b->health(20);
        FireAndLand(Target(b->Node().Position()));
        ASSERT_EQ(Game::GetState().GetBaseHealth(baseId), 0);
    }
};

TEST_F(AirStrikeTurn, TheFirstDestroyedBaseSendsOneTurnAfterTheCheckingMessage) {
    StartAndArrive();
    turns->AnswerEvery(Record({-1, 1, -1}, true));
    Finish(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Message(), Base::Localization::Get("exterminator_checking"));
    EXPECT_TRUE(turns->turns.empty());
    EXPECT_FALSE(TouchGlass::isEnabled);
    Advance(1.7f); // slide in 0.6 s, stay 1 s, slide out 0.6 s
    EXPECT_TRUE(turns->turns.empty());
    Advance(0.6f);
    EXPECT_EQ(turns->turns, std::vector<int>{1});
}

TEST_F(AirStrikeTurn, ASecondBaseDestroyedInFlightAddsItsPointsButSendsNothing) {
    StartAndArrive();
    // The answer is held back, so no verdict interferes while the second rocket lands and time
    // runs on.
    turns->Hold();
    EnemyBase* a = BaseWithId(0);
    EnemyBase* b = BaseWithId(2);
    a->health(20);
    b->health(20);
    // The second rocket leaves one frame after the first, before the first hit ends firing, so it
    // is already in the air when base 0 falls.
    Plane().Fire(Target(a->Node().Position()));
    world.StepFrame();
    Plane().Fire(Target(b->Node().Position()));
    Advance(0.7f);
    EXPECT_EQ(Game::GetState().GetBaseHealth(0), 0);
    EXPECT_EQ(Game::GetState().GetBaseHealth(2), 0);
    EXPECT_EQ(Game::GetState().score, 2 * EnemyBase::SCORE);
    EXPECT_EQ(UI::GetInstance()->scoreCountText->text, "2000");
    Advance(5.f);
    EXPECT_EQ(turns->turns, std::vector<int>{0});
}

TEST_F(AirStrikeTurn, AResumedRecordRemovesThePlayedBasesAndStartsTheScoreAtTheirPoints) {
    // 1 and 0 both mark a played base, -1 an unplayed one. Bases 0 and 2 are played, so the score
    // starts at 2 x 1000 = 2000.
    turns->start = Record({1, -1, 0});
    LoadAndStart();
    EXPECT_EQ(Game::GetState().score, 2000);
    EXPECT_EQ(UI::GetInstance()->scoreCountText->text, "0");
    ASSERT_EQ(Bases().size(), 3u);
    // The played bases disappear about 1 s after the start: still there at 0.9 s, gone at 1.1 s.
    Advance(0.9f);
    EXPECT_EQ(Bases().size(), 3u);
    Advance(0.2f);
    ASSERT_EQ(Bases().size(), 1u);
    EXPECT_EQ(Bases().front()->baseId, 1);
    EXPECT_EQ(Game::GetState().baseHealth, (std::array<int, 3>{0, 100, 0}));

    // The next increase shows the whole total.
    Advance(20.f);
    // Prefers a vehicle with y between -3 and 6; the front one is only the fallback when none lies
    // there.
    EnemyVehicle* v = Vehicles().front();
    for (EnemyVehicle* c : Vehicles())
        if (c->Node().Position().y > -3.f && c->Node().Position().y < 6.f)
            v = c;
    v->health = 40;
    FireAndLand(Target(v->Node().Position()));
    EXPECT_EQ(UI::GetInstance()->scoreCountText->text, std::to_string(2000 + v->SCORE));
}

TEST_F(AirStrikeTurn, ShortRecordsAreReadAsFarAsTheyGo) {
    turns->start = Record({0, 2}); // 2 is no slot value: base 1 keeps the health it had
    Load();
    // Set before StartGame, which reads the record. Slot 0 sets its base's health to 0 and adds
    // 1000, slot 1 leaves these 40, and slot 2 is absent, so base 2 stays at 100.
    Game::GetState().SetBaseHealth(1, 40);
    Game::GetInstance()->StartGame();
    world.StepFrame();
    EXPECT_EQ(Game::GetState().baseHealth, (std::array<int, 3>{0, 40, 100}));
    EXPECT_EQ(Game::GetState().score, 1000);

    // An answer without the slot of the destroyed base is a failed turn, never a read past the record.
    Advance(21.f);
    // The record has only slot 0, while the turn is for base 2 and needs slot 2.
    turns->AnswerEvery(Record({-1}));
    Finish(2);
    Advance(2.5f);
    EXPECT_EQ(turns->turns, std::vector<int>{2});
    EXPECT_EQ(Message(), Texts::ERROR);
    EXPECT_EQ(turns->endGames, 0);
}

TEST_F(AirStrikeTurn, VerdictsShowTheirMessageAndSoundAndTheGameEndsWhateverFinishedSays) {
    struct Case {
        int result;
        bool finished;
        const char* message;
        const char* sound;
    };
    // finished does not follow the result: the third case is a win with finished false, and the
    // game still ends.
    for (const Case c : {Case{1, true, "exterminator_win", "Fighter_MissionComplete"},
                         Case{0, false, "exterminator_lose", "Fighter_MissionFailed"},
                         Case{1, false, "exterminator_win", "Fighter_MissionComplete"}}) {
        SCOPED_TRACE(c.message);
        // The sound and request counts below are expected to be 1 in each case, so nothing may
        // carry over from the previous one.
        FreshDoors();
        turns->AnswerEvery(Record({-1, -1, c.result}, c.finished));
        StartAndArrive();
        EXPECT_EQ(sounds->Count("loop:Fighter_PlaneSound"), 1);
        const glm::vec3 planeStart = Plane().Node().Position();
        Finish(2);
        Advance(2.3f);
        ASSERT_EQ(turns->turns.size(), 1u);
        EXPECT_EQ(Message(), Base::Localization::Get(c.message));
        EXPECT_EQ(sounds->Count(c.sound), 1);
        EXPECT_EQ(Game::GetState().isWin, c.result > 0);
        EXPECT_EQ(Game::GetState().isFinished, c.finished);
        Advance(1.1f);
        EXPECT_NEAR(Plane().Node().Position().y, planeStart.y + 13.5f, 1e-3f); // flown off the top
        Advance(2.f);
        EXPECT_EQ(turns->endGames, 0); // still on screen: 0.6 + 3 + 0.6 s
        Advance(1.3f);
        EXPECT_EQ(turns->endGames, 1);
        EXPECT_FALSE(TouchGlass::isEnabled);
    }
}

TEST_F(AirStrikeTurn, AFailedTurnShowsTheEmergencyLandingAndGoesBackToTheMenu) {
    StartAndArrive();
    turns->AnswerEvery(nullptr); // the service reports the failure to the game
    Finish(0);
    Advance(2.4f);
    EXPECT_EQ(Message(), Texts::ERROR);
    Advance(4.5f);
    EXPECT_EQ(turns->backToMenu, 1);
    EXPECT_EQ(turns->endGames, 0);
}

TEST_F(AirStrikeTurn, AnAnswerThatArrivesAfterTheSceneHasGoneIsDropped) {
    StartAndArrive();
    turns->Hold();
    Finish(1);
    Advance(2.4f);
    // Makes sure the turn was sent and its answer is waiting, or the rest would test nothing.
    ASSERT_TRUE(turns->heldComplete);
    world.Scenes().Register("Empty", [](engine::Scene&) {});
    world.Scenes().LoadSceneAsync("Empty");
    world.Frames(3);
    ASSERT_EQ(Game::GetInstance(), nullptr);
    // Both late answers are delivered with no game left. The 300 frames, 5 s, are longer than the
    // 4.2 s a verdict message would need before ending the game.
    turns->heldComplete(Record({-1, 1, -1}, true));
    turns->heldError();
    world.Frames(300);
    EXPECT_EQ(turns->endGames, 0);
    EXPECT_EQ(turns->backToMenu, 0);
    // These callbacks are static and would otherwise outlive the scene's objects that they call.
    EXPECT_FALSE(TouchGlass::HasOnTouchStart());
    EXPECT_FALSE(Fighter::updateRocketCounter);
    EXPECT_FALSE(EnemyBase::onDestroyed);
}

TEST_F(AirStrikeTurn, ASecondStartIsIgnored) {
    LoadAndStart();
    const size_t things = Bases().size() + Vehicles().size();
    Game::GetInstance()->StartGame();
    world.StepFrame();
    EXPECT_EQ(Bases().size() + Vehicles().size(), things);
    EXPECT_EQ(Plane().RocketCount(), Fighter::ROCKETS_MAX);
    EXPECT_EQ(sounds->Count("loop:Fighter_PlaneSound"), 1);
}

TEST_F(AirStrikeTurn, TheExitButtonAsksTheControllerForItsExitWindow) {
    LoadAndStart();
    auto* exit = world.FindObject("UI/ShowExitWindow");
    ASSERT_NE(exit, nullptr);
    // The button's centre is read from the layout, so a layout pass has to come first.
    engine::ui::UiService::Of(world).UpdateLayout();
    const glm::vec2 at = exit->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    Hold(at, 3);
    EXPECT_EQ(turns->exitWindows, 1);
    // The press belongs to the button and must not also fire a rocket at that spot.
    EXPECT_TRUE(FlyingRockets().empty());
}

TEST_F(AirStrikeTurn, OverlappingMessagesEachRunTheirOwnEndActionOnce) {
    LoadAndStart();
    std::string ended;
    // It takes 4.2 s in all against 2.2 s for the second message, so at 2.5 s only S has run and
    // at 4.5 s both have.
    Notification::Show("long", 3, [&] { ended += 'L'; });
    Notification::Show("short", 1, [&] { ended += 'S'; }); // ends first: 0.6 + 1 + 0.6 s
    Advance(2.5f);
    EXPECT_EQ(ended, "S");
    Advance(2.f);
    EXPECT_EQ(ended, "SL");
    // An end action that shows the next message: the next one keeps its own action, run at its own end.
    Notification::Show("first", 1, [&] {
        ended += 'F';
        // Shown from inside the first one's end action at about 2.2 s, so it ends at about 4.4 s:
        // after the check at 2.5 s and before the one at 5 s.
        Notification::Show("next", 1, [&] { ended += 'N'; });
    });
    Advance(2.5f);
    EXPECT_EQ(ended, "SLF");
    Advance(2.5f);
    EXPECT_EQ(ended, "SLFN");
}

} // namespace
} // namespace Exterminator::test
