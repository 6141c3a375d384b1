// The result window's reward moment: the experience bar's legs through a level, the count-up and its skip by a
// tap, and the demo world's window that banks nothing.
#include "ui_kit/result_reveal.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "base/text_format.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_service.h"
#include "ui_kit/game_result_window.h"
#include "ui_kit/reward_ledger.h"

namespace {

using UI::ExperienceLeg;
using UI::PlayerStanding;

// Checks the experience legs as plain data, then the reveal inside a whole result window, and last
// the spacing of the win and lose cards. The window tests go through Shown(), which fills the
// ledger, builds the win card and shows a fixed result; they then step the world's time and read
// the widgets. The ledger is a singleton shared by those tests, so the fixture resets it before
// and after each one.
PlayerStanding Standing(int level, int experience, int need) {
    PlayerStanding s;
    s.level = level;
    s.experience = experience;
    s.experienceForNextLevel = need;
    return s;
}

TEST(ExperienceLegs, RunThroughEveryLevelFilledOnTheWay) {
    struct Case {
        const char* what;
        PlayerStanding from;
        int gained;
        std::vector<ExperienceLeg> legs;
    };
    // A full leg takes the rest of its level from the gain. In the exact case 700 + 300 uses it
    // all up, so level 4 opens with an empty leg. In the capped case three full legs spend 150 of
    // the 1000, and the fourth clamps the remaining 850, measured against 50, to a full bar.
    const std::vector<Case> cases{
        {"within the level", Standing(3, 200, 1000), 300, {{3, 0.2f, 0.5f}}},
        {"exactly full", Standing(3, 700, 1000), 300, {{3, 0.7f, 1.f}, {4, 0.f, 0.f}}},
        {"two levels", Standing(3, 800, 1000), 1400, {{3, 0.8f, 1.f}, {4, 0.f, 1.f}, {5, 0.f, 0.2f}}},
        {"no threshold (a guest)", Standing(0, 0, 0), 500, {{0, 0.f, 0.f}}},
        {"capped, the last leg full",
         Standing(1, 0, 50),
         1000,
         {{1, 0.f, 1.f}, {2, 0.f, 1.f}, {3, 0.f, 1.f}, {4, 0.f, 1.f}}},
    };
    for (const Case& c : cases) {
        const auto legs = UI::ExperienceLegs(c.from, c.gained);
        // A wrong count stops the test here, as the loop below indexes both lists together.
        ASSERT_EQ(legs.size(), c.legs.size()) << c.what;
        for (size_t i = 0; i < legs.size(); ++i) {
            EXPECT_EQ(legs[i].level, c.legs[i].level) << c.what << " leg " << i;
            EXPECT_NEAR(legs[i].from, c.legs[i].from, 1e-5f) << c.what << " leg " << i;
            EXPECT_NEAR(legs[i].to, c.legs[i].to, 1e-5f) << c.what << " leg " << i;
        }
    }
}

class ResultRevealTest : public ::testing::Test {
protected:
    void SetUp() override {
        UI::RewardLedger::ResetInstance();
        engine::RenderService::Of(world).SetScreenSize({1280, 720});
        canvas = &engine::ui::CreateCanvas(world, "Canvas");
    }
    void TearDown() override { UI::RewardLedger::ResetInstance(); }

    Base::UI::GameResultWindow& Shown(bool kept, bool training = false) {
        auto& ledger = UI::RewardLedger::Instance();
        // Captures by value: the ledger keeps the rule after this call has returned.
        ledger.PrizesKeptRule = [kept] { return kept; };
        // Half a bar at level 1: the 1400 experience below fills the other 500 and leaves 900 of
        // 1000, hence level 2 at 0.9 in the tests that keep the prizes.
        ledger.Standing = Standing(1, 500, 1000);
        auto& root = engine::Instantiate(Base::UI::GameResultWindow::WinTemplate(), canvas);
        auto* window = root.GetComponent<Base::UI::GameResultWindow>();
        window->Training = training;
        window->SetPlayerFigures(1, 0.5f);
        auto result = std::make_shared<Base::Network::GameResultEntity>();
        result->bonusPrize = 18;
        result->shardsPrize = 28;
        result->experience = 1400;
        result->points = 100;
        window->Show(result);
        return *window;
    }
    static engine::SceneObject& Marker(Base::UI::GameResultWindow& w) {
        return *w.GetSceneObject().Find("RewardCounting");
    }

    // googletest builds a new fixture for each test, so the world starts fresh while the ledger
    // would carry over.
    engine::test::TestWorld world;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(ResultRevealTest, CountsUpAndFillsThroughTheLevelThenRests) {
    auto& w = Shown(true);
    // By default the count waits 0.25 s and the bar 0.4 s, so two short frames still show the
    // start values.
    world.Frames(2);
    EXPECT_TRUE(Marker(w).ActiveSelf());
    EXPECT_EQ(w.BonusText->text, "0") << "the count starts from nothing";
    EXPECT_NEAR(w.PlayerExperienceImage->fillAmount, 0.5f, 1e-4f) << "the bar starts where the player stood";
    EXPECT_EQ(w.PlayerLevelText->text, "1");
    // With the default timings 0.8 s is about 0.61 of the way through the count, which eases to
    // about 0.85, or some 15 of 18. That leaves room below 18 for the frames already run.
    world.Advance(0.8f);
    const int midway = std::stoi(w.BonusText->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 18);
    // By default the bar starts at 0.4 s and its two legs take 0.4 s and 0.72 s, so the run lasts
    // 1.52 s and is over well before this.
    world.Advance(3.f);
    EXPECT_FALSE(Marker(w).ActiveSelf()) << "scripts wait for the marker to go";
    EXPECT_EQ(w.BonusText->text, "18");
    EXPECT_EQ(w.FragmentsText->text, "28");
    EXPECT_EQ(w.RankText->text, "100");
    EXPECT_EQ(w.ExperienceText->text, Base::FormatText(Base::Localization::Get("experience_plus"), 1400));
    EXPECT_EQ(w.PlayerLevelText->text, "2") << "500 + 1400 of 1000 fills one level";
    EXPECT_NEAR(w.PlayerExperienceImage->fillAmount, 0.9f, 1e-4f);
    EXPECT_TRUE(w.LevelUpText->ActiveSelf());
    const auto& pending = UI::RewardLedger::Instance().Pending;
    ASSERT_TRUE(pending.has_value()) << "the menu plays the kept prizes out";
    EXPECT_EQ(pending->bonus, 18);
    EXPECT_EQ(pending->shards, 28);
}

TEST_F(ResultRevealTest, ATapAnywhereEndsItAtOnce) {
    auto& w = Shown(true);
    world.Frames(3);
    // The tap comes while the count still waits, so final figures one frame later can only come
    // from the skip.
    engine::Input::Of(world).PointerDown({40, 40});
    world.Frames(1);
    EXPECT_FALSE(Marker(w).ActiveSelf());
    EXPECT_EQ(w.BonusText->text, "18");
    EXPECT_EQ(w.PlayerLevelText->text, "2");
    EXPECT_NEAR(w.PlayerExperienceImage->fillAmount, 0.9f, 1e-4f);
}

TEST_F(ResultRevealTest, ADemoWorldSaysItsPrizesAreNotKeptAndBanksNothing) {
    auto& w = Shown(false);
    world.Advance(3.f);
    EXPECT_EQ(w.RewardText->text, Base::Localization::Get("demo_result"));
    EXPECT_EQ(w.BonusText->text, "18") << "the prizes the world drew are still shown";
    EXPECT_NEAR(w.PlayerExperienceImage->fillAmount, 0.5f, 1e-4f) << "nothing was credited";
    EXPECT_EQ(w.PlayerLevelText->text, "1");
    EXPECT_FALSE(w.LevelUpText->ActiveSelf());
    EXPECT_FALSE(UI::RewardLedger::Instance().Pending.has_value());
}

} // namespace

namespace {
// The lose card has one prize line fewer than the win card and is that much shorter: the space between the last
// prize line and the level row is the same on both, with no hole where the bonus line would be.
TEST(GameResultLayout, TheLoseCardLeavesNoGapAboveTheLevelRow) {
    engine::test::TestWorld world;
    engine::RenderService::Of(world).SetScreenSize({1280, 720});
    engine::SceneObject& canvas = engine::ui::CreateCanvas(world, "Canvas");
    // Activates and lays out the card before measuring, since the bounds depend on the layout,
    // then hides it so that the two cards are not active on the canvas together.
    const auto gap = [&](const engine::TemplatePtr& tpl) {
        auto& root = engine::Instantiate(tpl, &canvas);
        root.SetActive(true);
        engine::ui::UiService::Of(world).UpdateLayout();
        auto* w = root.GetComponent<Base::UI::GameResultWindow>();
        const auto bounds = [](engine::SceneObject& o) {
            return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
        };
        // The gap runs from the prize line's y0 down to the level row's y1, so a positive result
        // means the two do not overlap.
        const float lastLine = bounds(w->ExperienceText->GetSceneObject()).y0;
        const float levelRow = bounds(*w->PlayerLevelText->GetSceneObject().Parent()).y1;
        // In the card's own units: each card is scaled to the screen by its own size.
        const float scale = w->ExperienceText->GetSceneObject().GetComponent<engine::ui::RectTransform>()->PixelScale();
        root.SetActive(false);
        return (lastLine - levelRow) / scale;
    };
    const float win = gap(Base::UI::GameResultWindow::WinTemplate());
    const float lose = gap(Base::UI::GameResultWindow::LoseTemplate());
    EXPECT_GT(win, 0.f);
    EXPECT_NEAR(lose, win, 1.f);
}
} // namespace
