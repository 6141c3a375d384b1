// The mini-game scene's info and result windows, and the choose-game window, each made from its template on a
// canvas of its own.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "base/localization.h"
#include "base/text_format.h"
#include "catalogue/game_data.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game_system/testing/client_fixture.h"
#include "menu/choose_game/choose_game_list_item.h"
#include "menu/choose_game/choose_game_window.h"
#include "menu/login/login_window.h"
#include "records/testing/record_builders.h"
#include "ui_kit/game_info_window.h"
#include "ui_kit/game_result_window.h"

using namespace Base;
using Base::UI::GameResultWindow;
using ::UI::Minigames::GameInfoWindow;

namespace {
// Creates a window from its template under the given canvas. The scene keeps the object, so tests
// never delete the pointer, but they check it for null first.
template <class T> T* Make(const engine::TemplatePtr& tpl, engine::SceneObject& canvas) {
    return BaseBehaviour::InstantiateUIObject<T>(tpl, &canvas);
}

// The light's turn as a direction, compared with the direction `degrees` round from the start.
void ExpectLightAt(const GameResultWindow& window, float degrees) {
    // Turns the x axis by the light's rotation and compares it with cosine and sine. Whole turns
    // drop out, so 585 degrees is checked as 225. The tolerance of 0.05 allows about 3 degrees.
    const glm::vec3 right = window.BackgroundLight->GetTransform().LocalRotation() * glm::vec3(1.f, 0.f, 0.f);
    const float a = glm::radians(degrees);
    EXPECT_NEAR(right.x, std::cos(a), 0.05f) << degrees;
    EXPECT_NEAR(right.y, std::sin(a), 0.05f) << degrees;
}

// Four plain ints are easy to swap: the order is bonus, shards, experience, points. The result
// window shows the points as the rank.
std::shared_ptr<Network::GameResultEntity> Result(int bonus, int shards, int experience, int points) {
    auto r = std::make_shared<Network::GameResultEntity>();
    r->bonusPrize = bonus;
    r->shardsPrize = shards;
    r->experience = experience;
    r->points = points;
    return r;
}
} // namespace

TEST(GameInfoWindow, ShowsTheGameAndHidesBeforeStarting) {
    engine::test::TestWorld world;
    auto& canvas = engine::ui::CreateCanvas(world, "GameCanvas");
    auto data = MiniGames::GameData::Load();
    ASSERT_TRUE(data) << data.error();
    auto fighter = data.value().GetMiniGameDataContainer("Fighter");
    ASSERT_NE(fighter, nullptr);
    auto* window = Make<GameInfoWindow>(GameInfoWindow::MakeTemplate(), canvas);
    ASSERT_NE(window, nullptr);
    // A window made from the template starts hidden until Show is called.
    EXPECT_FALSE(window->IsShow());

    int starts = 0;
    bool hiddenWhenStarted = false;
    // The action notes whether the window was already hidden at the moment it ran, which a check
    // after the press could not tell.
    window->Show(fighter, 2, [&] {
        ++starts;
        hiddenWhenStarted = !window->IsShow();
    });
    EXPECT_TRUE(window->IsShow());
    EXPECT_EQ(window->TitleText->text, Localization::Get(fighter->Name));
    EXPECT_EQ(window->DiscriptionText->text, Localization::Get(fighter->Description));
    EXPECT_EQ(window->GameIcon->sprite->name, fighter->Icon);
    ASSERT_EQ(window->Stars.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window->Stars[i]->ActiveSelf(), i < 2) << i;
    window->StartButtonPressed();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(hiddenWhenStarted);

    // A start action that shows the window again with a new action leaves it showing, with the new action.
    int second = 0;
    // The outer action replaces the stored one while it is still running. This works only if the
    // window hides before calling the action; hiding afterwards would undo the inner Show.
    window->Show(fighter, 0, [&] { window->Show(fighter, 0, [&] { ++second; }); });
    window->StartButtonPressed();
    EXPECT_TRUE(window->IsShow());
    EXPECT_FALSE(window->Stars[0]->ActiveSelf()) << "level 0: no stars (a scene started on its own)";
    // The second press must run the new action and not the outer one again, which would leave
    // `second` at 0.
    window->StartButtonPressed();
    EXPECT_EQ(second, 1);
}

// Signs in offline first, so that the root object has a player whose level and experience the
// result window can be compared with.
class GameResultWindowTest : public test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
        ASSERT_NE(Root().User, nullptr);
        // The canvas needs the world made by the base SetUp, so it cannot be created earlier. The
        // raw pointer does not own it.
        canvas = &engine::ui::CreateCanvas(*world, "GameCanvas", 10);
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(GameResultWindowTest, WinWindowShowsEveryPrizeAndThePlayerAsBeforeTheGame) {
    auto* window = Make<GameResultWindow>(GameResultWindow::WinTemplate(), *canvas);
    ASSERT_NE(window, nullptr);
    // The figures are handed over before Show, so the window starts from the player's level and
    // experience as they were before the prizes.
    window->SetPlayerFigures(Root().GetUserLevel(), Root().GetUserExperienceProgress());
    window->Show(Result(0, 2, 15, 3));
    EXPECT_TRUE(window->IsShow());
    EXPECT_EQ(window->PlayerLevelText->text, "13");
    EXPECT_FLOAT_EQ(window->PlayerExperienceImage->fillAmount, Root().GetUserExperienceProgress());

    // The light turns a half turn a second, for as long as the window is up.
    world->Advance(0.25f);
    // At 180 degrees a second, 0.25 s gives 45 degrees.
    ExpectLightAt(*window, 45.f);
    world->Advance(3.f);
    // 3.25 s in total gives 585 degrees. The long step shows that the light keeps turning past a
    // full circle.
    ExpectLightAt(*window, 585.f);
    world->Advance(0.25f);
    ExpectLightAt(*window, 630.f);

    // The prizes have counted up by now; the offline world keeps none of them, and the window says so.
    EXPECT_EQ(window->BonusText->text, "0");
    EXPECT_EQ(window->FragmentsText->text, "2");
    EXPECT_EQ(window->ExperienceText->text, FormatText(Localization::Get("experience_plus"), 15));
    // The check above takes both sides from the same localized text and would pass with wrong
    // wording; the literal pins what the player reads.
    EXPECT_EQ(window->ExperienceText->text, "+15 опыта");
    EXPECT_EQ(window->RankText->text, "3");
    EXPECT_EQ(window->RewardText->text, Localization::Get("demo_result"));
    EXPECT_EQ(window->ContinueText->text, Localization::Get("continue"));
    EXPECT_EQ(window->PlayerLevelText->text, "13");
    EXPECT_FLOAT_EQ(window->PlayerExperienceImage->fillAmount, Root().GetUserExperienceProgress())
        << "nothing credited, so the bar stays";
}

TEST_F(GameResultWindowTest, LoseWindowLeavesOutTheBonusAndContinueLeavesAfterHiding) {
    auto* window = Make<GameResultWindow>(GameResultWindow::LoseTemplate(), *canvas);
    ASSERT_NE(window, nullptr);
    // The lose template has no bonus text at all, so showing a result must cope with a null
    // pointer there.
    EXPECT_EQ(window->BonusText, nullptr);
    window->Show(Result(0, 4, 20, 1));
    world->Advance(2.f);
    EXPECT_EQ(window->FragmentsText->text, "4");
    EXPECT_EQ(window->RankText->text, "1");

    window->OnContinueClicked();
    EXPECT_FALSE(window->IsShow()) << "without an action, continue only hides";

    // Brings the hidden window back, so that the second press again has something to hide.
    window->Show();
    bool hiddenFirst = false;
    // Records the state from inside the action: a scene change started here must find the window
    // already hidden.
    window->OnContinue = [&] { hiddenFirst = !window->IsShow(); };
    window->OnContinueClicked();
    EXPECT_TRUE(hiddenFirst);
}

// A bare test world has no root object and no player, so level and experience keep the template's
// values while the prizes still work.
TEST(GameResultWindowAlone, WithoutTheRootObjectThePrizesShowAndThePlayerStaysAsLaidOut) {
    engine::test::TestWorld world;
    auto& canvas = engine::ui::CreateCanvas(world, "GameCanvas");
    auto* window = Make<GameResultWindow>(GameResultWindow::WinTemplate(), canvas);
    ASSERT_NE(window, nullptr);
    window->Show();
    EXPECT_EQ(window->BonusText->text, "0");
    EXPECT_TRUE(world.log.Contains("shown without a result")) << "a caller that forgot the result is told so";
    window->Show(Result(25, 0, 0, 0));
    // Prizes count up over time, so the final 25 is read only after two seconds.
    world.Advance(2.f);
    EXPECT_EQ(window->BonusText->text, "25");
    EXPECT_EQ(window->PlayerLevelText->text, "");
    EXPECT_FLOAT_EQ(window->PlayerExperienceImage->fillAmount, 0.f);
    // The previous result left 25 on display. It must fall to zero at once, with no time advanced.
    window->Show(nullptr);
    EXPECT_EQ(window->BonusText->text, "0") << "no result shows zero prizes";
}

class ChooseGameWindowTest : public test::ClientFixture {};

// The current rate sets the lowest level a game needs. With rate 2, level 0 is refused, level 2
// just qualifies and level 4 passes.
TEST_F(ChooseGameWindowTest, OnlyGamesAtTheRateLevelCanBeChosenAndConfirmNeedsAChoice) {
    using ::UI::ChooseGame::ChooseGameListItem;
    auto user = Network::test::MakeUser({Network::test::MakeGame("Penalty", 0), Network::test::MakeGame("Fighter", 2),
                                         Network::test::MakeGame("RelicHunter", 4)},
                                        77);
    Root().User = user;
    MiniGames::MiniGamesSystem::Instance().Init(user);
    Root().CurrentRate = Network::test::MakeRate(2, 30);
    // Player, games and rate are in place before the window is built and shown, since Show fills
    // the rows and the header from them.
    auto& window = ::UI::ChooseGame::ChooseGameWindow::Build(Menu().GetSceneObject());
    window.Show();
    EXPECT_TRUE(window.IsShow());
    EXPECT_EQ(window.ChestCostText->text, "30");
    EXPECT_EQ(window.UserBonusesText->text, "77");
    std::vector<ChooseGameListItem*> rows;
    for (auto* item : window.Items())
        rows.push_back(static_cast<ChooseGameListItem*>(item));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Data()->gameId, "Penalty") << "the catalogue's order";
    EXPECT_FALSE(rows[0]->Button->interactable);
    EXPECT_TRUE(rows[1]->Button->interactable);
    EXPECT_TRUE(rows[2]->Button->interactable);
    EXPECT_EQ(rows[2]->GameIcon->sprite->name, "icons/relic_hunter");

    // Confirming without a choice does nothing, so the window stays open.
    window.OnBtnChooseClicked();
    EXPECT_TRUE(window.IsShow()) << "nothing chosen yet";
    rows[1]->OnItemPressed();
    // Only one row can be chosen at a time: pressing the second one must also clear the first and
    // switch off its highlight objects.
    rows[2]->OnItemPressed();
    EXPECT_FALSE(rows[1]->Selected);
    EXPECT_TRUE(rows[2]->Selected);
    for (auto* o : rows[2]->SelectedObjects)
        EXPECT_TRUE(o->ActiveSelf());
    for (auto* o : rows[1]->SelectedObjects)
        EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(window.SelectedGame()->gameId, "RelicHunter");
    window.OnBtnChooseClicked();
    EXPECT_FALSE(window.IsShow());

    // Showing the window again forgets the earlier choice. `rows` still holds the pointers from
    // the first Show, so this also relies on the rows being reused.
    window.Show();
    EXPECT_EQ(window.SelectedGame(), nullptr);
    EXPECT_FALSE(rows[2]->Selected);
    window.OnBackClicked();
    EXPECT_FALSE(window.IsShow());
}
