// The game's one turn: the capsule pick sends it, the chosen capsule opens, the panel goes at 3 s and the result
// at 3.8 s; a lost connection shows its message; an answer without its slot is a failed turn.
#include "engine/ui/canvas.h"
#include "games/alien_gates/tests/alien_gates_fixture.h"
#include "games/alien_gates/ui_panel_final.h"

namespace quasoid::test {
namespace {

// Each test begins on the end panel of a fight with ten kills, faded in and waiting for a pick.
class AlienGatesTurn : public AlienGatesTest {
protected:
    void SetUp() override {
        LoadAndStart();
        TheGame().player->enemyFrag = 10;
        Hud().ShowFinalPanel();
        // The panel's alpha rises by 2 per second and is full after 0.5 s, so 0.6 s leaves it in
        // Show.
        Advance(0.6f);
    }
    UIPanelFinal& Panel() { return *Hud().panelFinal.Get(); }
    // Fires the button's click event directly, with no pointer input, so the test drives the same
    // listeners a tap would reach.
    void Pick(bool blue) {
        engine::SceneObject* b = Panel().GetSceneObject().Find(blue ? "btn_blue" : "btn_yellow");
        b->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // Matches the whole text on objects named text_msg, so a longer or shorter message does not
    // count.
    bool MessageShown(const std::string& text) {
        for (auto* t : world.FindObjectsOfType<engine::ui::Text>())
            if (t->GetSceneObject().Name() == "text_msg" && t->text == text)
                return true;
        return false;
    }
};

TEST_F(AlienGatesTurn, TheCapsuleSendsTheSingleTurnAndTheResultFollowsAtThreePointEight) {
    ASSERT_EQ(Panel().state, UIPanelFinal::State::Show);
    EXPECT_EQ(turns->starts, 1);
    Pick(false);
    EXPECT_EQ(turns->turns, std::vector<int>{0});
    EXPECT_EQ(Panel().state, UIPanelFinal::State::AnimateCapsula);
    EXPECT_FALSE(Panel().capsulaBlue->interactable);
    EXPECT_FALSE(Panel().capsulaYellow->interactable);
    EXPECT_EQ(Panel().selectedCapsula.Get(), Panel().capsulaYellow.Get());
    EXPECT_EQ(sounds->Count("Quasoid_UISelectCapsula"), 1);
    // Travel and fade both take 0.5 s, so at 0.55 s the yellow capsule rests at (0, -30) and the
    // blue one is fully transparent.
    Advance(0.55f);
    auto* rt = Panel().capsulaYellow->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, 0.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, -30.f, 1e-3f);
    EXPECT_NEAR(Panel().capsulaBlue->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.f, 1e-6f);
    // Now 3.05 s after the pick, just past the 3 s at which the panel starts to go.
    Advance(2.5f);
    EXPECT_EQ(Panel().state, UIPanelFinal::State::Hiding);
    Advance(0.55f);
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf()) << "inactive again 3.5 s after the answer";
    EXPECT_EQ(turns->endGames, 0);
    // Total 3.85 s: the result is due at 3.8 s and was still absent at 3.6 s.
    Advance(0.25f);
    EXPECT_EQ(turns->endGames, 1);
    // Three more seconds show that no second turn is sent.
    Advance(3.f);
    EXPECT_EQ(turns->turns.size(), 1u);
}

TEST_F(AlienGatesTurn, AnAnswerOfZeroStillOpensTheChosenCapsule) {
    turns->AnswerEvery(Record({0}, true));
    Pick(true);
    EXPECT_EQ(Panel().state, UIPanelFinal::State::AnimateCapsula) << "a lost turn still opens the capsule";
}

TEST_F(AlienGatesTurn, AShortRecordIsAFailedTurn) {
    // An empty record differs from one holding a zero: it has no slot to read, so the capsule must
    // stay shut.
    turns->AnswerEvery(Record({}, true));
    Pick(true);
    EXPECT_EQ(LogCount("Alien gates: the turn answer holds no result"), 1);
    EXPECT_NE(Panel().state, UIPanelFinal::State::AnimateCapsula);
    world.StepFrame();
    EXPECT_TRUE(MessageShown("Нет соединения с сервером"));
    // Long enough for the way back to the menu, which replaces the result after a failed turn.
    Advance(4.f);
    EXPECT_EQ(turns->endGames, 0);
    EXPECT_EQ(turns->backToMenu, 1);
}

TEST_F(AlienGatesTurn, TheErrorCallbackShowsTheConnectionMessage) {
    turns->AnswerEvery(nullptr);
    Pick(true);
    world.StepFrame();
    EXPECT_TRUE(MessageShown("Нет соединения с сервером"));
}

} // namespace
} // namespace quasoid::test
