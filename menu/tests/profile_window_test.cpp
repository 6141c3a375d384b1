// The profile with the leaderboard on the real menu: the row looks against the signed-in user, the figures and
// labels, the screen report per show, the guest's profile button; and the treasure window that nothing opens yet.
#include "menu/profile/profile_window.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_window.h"
#include "menu/player_panel.h"
#include "menu/profile/leaderboards_system.h"
#include "menu/profile/leaderbord_item.h"
#include "menu/treasures/chests_system.h"
#include "menu/treasures/choose_treasure_window.h"

using namespace Base;
using Base::Leaderboards::LeaderboardsSystem;
using Base::Network::LeaderboardEntity;
using Base::UI::LeaderbordItem;

namespace {
// Builds a leaderboard entry by hand, so a test can choose each row's owner and position without a
// fetch. Those two decide which look a row gets and therefore have no defaults; name, wins and
// points only end up as text.
std::shared_ptr<LeaderboardEntity> Row(int userId, int position, std::string name = "Игрок", int wins = 0,
                                       int points = 0) {
    auto row = std::make_shared<LeaderboardEntity>();
    row->userId = userId;
    row->position = position;
    row->name = std::move(name);
    row->wins = wins;
    row->points = points;
    return row;
}
} // namespace

// The leaderboard store is one instance for the whole process, not part of the client that the
// fixture builds. It is reset both before and after each test, so entries fetched by one test
// cannot be counted in another.
class ProfileWindowTest : public test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        LeaderboardsSystem::ResetInstance();
    }
    void TearDown() override {
        LeaderboardsSystem::ResetInstance();
        ClientFixture::TearDown();
    }
    Base::UI::ProfileWindow& Window() { return *Menu().ProfileWindow; }
    // Returns the active rows only, in the window's order, because rows left over from a longer
    // list stay in the window switched off. The cast is unchecked and relies on the profile window
    // holding nothing but LeaderbordItem rows.
    std::vector<LeaderbordItem*> Rows() {
        std::vector<LeaderbordItem*> rows;
        for (::UI::BaseListItem* row : Window().Rows()) {
            if (row->GetSceneObject().ActiveSelf())
                rows.push_back(static_cast<LeaderbordItem*>(row));
        }
        return rows;
    }
    // Takes the offline sign-in and gives it 2.5 s of game time to finish; Root().User is needed
    // afterwards for the ids and figures that the tests compare.
    void SignIn() {
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
        ASSERT_TRUE(Root().User);
    }
    // Counts by exact text over the whole log, so the number adds up across shows within a test:
    // one after the first show, two after the second.
    int ProfileReports() {
        int n = 0;
        for (const auto& line : world->log.Lines())
            n += line.text == "analytics: screen Profile" ? 1 : 0;
        return n;
    }
};

TEST_F(ProfileWindowTest, RowsTakeTheLeaderThePlayerOrTheNormalLook) {
    SignIn();
    // The other ids are offsets from the signed-in one, so they can never match the player,
    // whatever id the sign-in hands out.
    const int me = Root().User->userId;
    struct Case {
        int userId, position;
        const char* positionText;
        bool leader, player, normal;
    };
    // Position 0 wins over ownership: {me, 0} takes the leader look although the row is the
    // player's own. {me, 7} takes the player look and {me + 2, 3} the normal one. Position -1
    // belongs to someone else and is no place in the table, so none of the three looks is on, yet
    // the row itself stays visible.
    const Case cases[] = {
        {me + 1, 0, "0.", true, false, false},    {me, 0, "0.", true, false, false},
        {me, 7, "7.", false, true, false},        {me + 2, 3, "3.", false, false, true},
        {me + 3, -1, "-1.", false, false, false},
    };
    std::vector<std::shared_ptr<LeaderboardEntity>> list;
    // Wins follow the position, so 7 gives 47, 3 gives 43 and -1 gives 39, and a figure landing in
    // the wrong row shows up. The first two rows share 40 and are told apart by their entity.
    for (const Case& c : cases)
        list.push_back(Row(c.userId, c.position, "Имя " + std::to_string(c.position), 40 + c.position, 900));
    // Hands the list straight to the menu, which skips the fetch behind Root().ShowProfile and
    // fills the rows within the call.
    Menu().ShowProfile(list);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        // Compares shared pointers, so the row must hold the very entity it was given; an equal
        // copy would fail.
        EXPECT_EQ(rows[i]->Data(), list[i]) << "the server's order";
        EXPECT_EQ(rows[i]->PositionText->text, c.positionText);
        EXPECT_EQ(rows[i]->NameText->text, list[i]->name);
        EXPECT_EQ(rows[i]->WinsText->text, std::to_string(40 + c.position));
        EXPECT_EQ(rows[i]->PointsText->text, "900");
        EXPECT_EQ(rows[i]->LeaderObject->ActiveSelf(), c.leader) << i;
        EXPECT_EQ(rows[i]->PlayerObject->ActiveSelf(), c.player) << i;
        EXPECT_EQ(rows[i]->NormalObject->ActiveSelf(), c.normal) << i;
        EXPECT_TRUE(rows[i]->ItemObject->ActiveSelf());
        EXPECT_FALSE(rows[i]->DeviderObject->ActiveSelf());
    }
}

TEST_F(ProfileWindowTest, ShowsTheFetchedLeaderboardAndTheUsersFiguresReportingEachShowOnce) {
    SignIn();
    // The full path this time: the leaderboard is fetched into the store first and the window
    // opens from it, hence the wait.
    Root().ShowProfile();
    world->Advance(2.5f);
    ASSERT_TRUE(Window().IsShow());
    EXPECT_EQ(ProfileReports(), 1);
    const auto& stored = LeaderboardsSystem::Instance().Controller.Items;
    ASSERT_GE(stored.size(), 10u);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), stored.size());
    int own = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Data(), stored[i]);
        const bool mine = rows[i]->Data()->userId == Root().User->userId;
        own += mine ? 1 : 0;
        // The player's row has the player look unless it stands at position 0, where the leader
        // look takes over. The expectation therefore holds wherever the offline leaderboard places
        // the player.
        EXPECT_EQ(rows[i]->PlayerObject->ActiveSelf(), mine && rows[i]->Data()->position != 0) << i;
    }
    EXPECT_EQ(own, 1) << "the player appears once in the offline leaderboard";

    const Network::UserEntity& user = *Root().User;
    EXPECT_EQ(Window().PlayerNameText->text, user.name);
    EXPECT_EQ(Window().PlayerLevelText->text, std::to_string(user.level));
    EXPECT_EQ(Window().BonusesText->text, std::to_string(user.bonus));
    EXPECT_EQ(Window().FragmentsText->text, std::to_string(user.shards));
    EXPECT_EQ(Window().PointsText->text, std::to_string(user.points));
    EXPECT_FLOAT_EQ(Window().PlayerExperienceImage->fillAmount, Root().GetUserExperienceProgress());
    EXPECT_EQ(Window().PointsTitleText->text, Localization::Get("points"));
    EXPECT_EQ(Window().PointsTitle2Text->text, Localization::Get("points"));
    EXPECT_EQ(Window().ShardsTitleText->text, Localization::Get("profile_shards"));
    EXPECT_EQ(Window().BonusesTitleText->text, Localization::Get("profile_bonuses"));
    EXPECT_EQ(Window().WinsTitleText->text, Localization::Get("wins"));
    EXPECT_EQ(Window().LeadersTitleText->text, Localization::Get("leaderbords"));
    EXPECT_EQ(Window().InDevelopTitleText->text, Localization::Get("in_develop"));

    // A later, empty leaderboard hides every row but keeps the figures; each show reports the screen once more.
    Window().Hide();
    Menu().ShowProfile({});
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Window().PlayerNameText->text, user.name);
    EXPECT_EQ(ProfileReports(), 2);
}

// Waits as long as the signed-in tests do, so a profile that opened late would still be caught.
TEST_F(ProfileWindowTest, AGuestsProfileButtonDoesNothing) {
    Menu().LoginWindow->GestBtnPressed();
    world->Frames(2);
    Menu().PlayerPanel->BtnProfileClicked();
    world->Advance(2.5f);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_FALSE(Menu().WaitingPanel && Visible("MainMenu/WaitingPanel"));
    EXPECT_EQ(ProfileReports(), 0);
}

TEST_F(ProfileWindowTest, TreasureWindowOnlyShowsAndHidesItself) {
    auto* window = BaseBehaviour::InstantiateUIObject<Base::Treasures::ChooseTreasureWindow>(
        Base::Treasures::ChooseTreasureWindow::MakeTemplate(), &Menu().GetSceneObject());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsShow());
    // Two plain entities are enough, since the treasure row ignores what it is given. The count of
    // 2 also shows that the row used as the item template is not listed among the items.
    window->Init({std::make_shared<Network::BaseEntity>(), std::make_shared<Network::BaseEntity>()});
    window->Show();
    world->Frames(1);
    EXPECT_TRUE(window->IsShow());
    EXPECT_EQ(window->Items().size(), 2u);
    window->Hide();
    EXPECT_FALSE(window->IsShow());
    (void)Base::Chests::ChestsSystem::Instance().Controller;
}
