// The games screen on the real menu: its rows follow the game data's order, a game of level 0 is locked for a
// signed-in player only, and a guest's choice starts a training game.
#include "menu/games/games_window.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_system/testing/client_fixture.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_list_item.h"
#include "menu/login/login_window.h"
#include "records/testing/record_builders.h"
#include "ui_kit/card_grid.h"

using namespace Base;
using Base::Games::GamesListItem;

// Works on the menu that the client fixture starts, so the rows checked are the ones the games
// screen itself has filled in.
class GamesWindowTest : public test::ClientFixture {
protected:
    // The window may hold items it has switched off, so only active ones count as rows. The cast
    // is unchecked and relies on the games window's items being GamesListItem. The pointers are
    // borrowed from the menu, so take the list again after the screen changes.
    std::vector<GamesListItem*> Rows() {
        std::vector<GamesListItem*> rows;
        for (::UI::BaseListItem* item : Menu().GamesWindow->Items()) {
            if (item->GetSceneObject().ActiveSelf())
                rows.push_back(static_cast<GamesListItem*>(item));
        }
        return rows;
    }
    // Counts the star objects switched on, which must equal the game's level: a row of level 2 has
    // two lit, a locked one none.
    int ActiveStars(const GamesListItem& row) {
        int n = 0;
        for (auto* star : row.Stars)
            n += star->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(GamesWindowTest, SignedInPlayerCannotOpenAGameOfLevelZero) {
    Menu().LoginWindow->OfflinePressed();
    // Signing in offline runs over time, so the world moves on 2.5 s before the games screen is
    // expected.
    world->Advance(2.5f);
    ASSERT_TRUE(Menu().GamesWindow->IsShow());
    auto rows = Rows();
    // An assertion rather than an expectation, because the code below indexes rows up to rows[3].
    ASSERT_EQ(rows.size(), 4u);
    const char* order[] = {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Data()->gameId, order[i]);
        EXPECT_EQ(ActiveStars(*rows[i]), rows[i]->Data()->level);
        EXPECT_EQ(rows[i]->GetSceneObject().Name(), "GamesListItem");
    }
    EXPECT_EQ(rows[0]->NameText->text, Localization::Get("game_fighter_name"));
    EXPECT_EQ(rows[0]->IconImage->sprite->name, "icons/fighter");
    EXPECT_TRUE(Menu().GamesWindow->CollectionsBtn->ActiveSelf());
    EXPECT_TRUE(Visible("MainMenu/TutorialPanel")) << "the games screen reports its tutorial event";
    // The player panel shows the same coin and shard as the rows and dialogs, and drawn button pictures.
    for (auto [name, sprite] : {std::pair{"BonusIcon", "ui/coin"}, std::pair{"ShardIcon", "ui/shard"},
                                std::pair{"BtnSettingsClicked/Icon", "ui/settings"}}) {
        engine::SceneObject* o = Menu().GetSceneObject().Find(std::string("PlayerPanel/") + name);
        ASSERT_NE(o, nullptr) << name;
        auto* image = o->GetComponent<engine::ui::Image>();
        // Both pointers are checked before the sprite's name is read, so a missing picture fails
        // the test under its own name instead of crashing it.
        ASSERT_TRUE(image && image->sprite) << name;
        EXPECT_EQ(image->sprite->name, sprite);
    }

    // The last row is the one game of level 0 that the checks use; the level is asserted first
    // because the lock checks mean nothing without it.
    GamesListItem* locked = rows[3];
    ASSERT_EQ(locked->Data()->level, 0);
    EXPECT_TRUE(locked->IconImage->grey) << "a locked game looks locked before it is tapped";
    EXPECT_FALSE(rows[0]->IconImage->grey);
    // The message is set at once, but the panel holding it fades in, so its opacity is read only
    // after 0.4 s.
    locked->ItemClicked();
    EXPECT_EQ(locked->LockedPanelText->text, Localization::Get("locked_game"));
    world->Advance(0.4f);
    EXPECT_FLOAT_EQ(locked->LockedPanel->alpha, 1.f);
    EXPECT_FALSE(Menu().GameRatesWindow->IsShow());
    EXPECT_NE(Root().CurrentGameId, "AlienInvasion");

    // The contrast to the locked row: here the same click chooses the game and opens the rates
    // window for it.
    rows[1]->ItemClicked();
    EXPECT_EQ(Root().CurrentGameId, "Penalty");
    EXPECT_TRUE(Menu().GameRatesWindow->IsShow());
    EXPECT_EQ(Menu().GameRatesWindow->GameId(), "Penalty");
}

TEST_F(GamesWindowTest, GuestTrainsOnAnyGameWithoutTheServer) {
    Menu().LoginWindow->GestBtnPressed();
    // Two frames are enough for a guest, where the offline sign-in is given 2.5 s.
    world->Frames(2);
    ASSERT_TRUE(Menu().GamesWindow->IsShow());
    EXPECT_FALSE(Menu().GamesWindow->CollectionsBtn->ActiveSelf());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    GamesListItem* row = rows[2];
    // The same level 0 that locks a row for a signed-in player, so the difference in the checks
    // below comes from the guest session and not from the level.
    ASSERT_EQ(row->Data()->level, 0) << "guests' games have no level";
    EXPECT_FALSE(row->IconImage->grey) << "a guest may train on every game";
    row->ItemClicked();
    EXPECT_FLOAT_EQ(row->LockedPanel->alpha, 0.f);
    EXPECT_FALSE(Menu().GameRatesWindow->IsShow());
    EXPECT_EQ(Root().CurrentGameId, "RelicHunter");
    // The click leaves a complete choice behind without the rates window: one training ticket, and
    // a rate with id 0 that costs nothing. Both pointers are asserted before they are read.
    ASSERT_NE(Root().CurrentTicket, nullptr);
    EXPECT_EQ(Root().CurrentTicket->rateId, Network::TicketEntity::kTrainingRateId);
    EXPECT_EQ(Root().CurrentTicket->count, 1);
    ASSERT_NE(Root().CurrentRate, nullptr);
    EXPECT_EQ(Root().CurrentRate->rateId, 0);
    EXPECT_EQ(Root().CurrentRate->cost, 0);
}

TEST_F(GamesWindowTest, RowsFollowTheGameDataOrderAndSkipGamesTheUserLacks) {
    // Three games go in and two rows come out: AlienInvasion is listed before Fighter but must
    // come after it, and "Nonsense" gets no row because the game data does not have it.
    auto user =
        Network::test::MakeUser({Network::test::MakeGame("AlienInvasion", 2), Network::test::MakeGame("Fighter", 1),
                                 Network::test::MakeGame("Nonsense", 4)});
    // No sign-in runs here, so the user, the mode and the mini-games are set by hand, all before
    // Show, for the rows to reflect this user.
    Root().User = user;
    Root().CurrentMode = GameSystem::Mode::Normal;
    MiniGames::MiniGamesSystem::Instance().Init(user);
    Menu().GamesWindow->Show();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Data()->gameId, "Fighter");
    EXPECT_EQ(rows[1]->Data()->gameId, "AlienInvasion");
    EXPECT_EQ(ActiveStars(*rows[1]), 2);
}

// Needs only a bare world and a grid, not the menu. Leaving gaps aside, four cards of 280x380 in
// 1020x1600 can grow to 1.05 in one column, 1.21 in three and 1.82 in two (1020 / 560), so two
// columns win.
TEST(CardGrid, PicksTheGridWithTheLargestCards) {
    engine::test::TestWorld world;
    auto& grid = world.CreateObject("Grid").AddComponent<::UI::CardGrid>();
    grid.cardSize = {280.f, 380.f};
    grid.spacing = 28.f;
    grid.maxScale = 2.2f;
    struct Case {
        int count;
        glm::vec2 area;
        int columns;
    } cases[] = {
        {4, {1200.f, 395.f}, 4},  // a wide screen: one row
        {4, {1020.f, 1600.f}, 2}, // an upright phone: two by two
        {3, {1020.f, 1600.f}, 2}, // three cards still take two columns (the last row is short)
        {1, {1200.f, 640.f}, 1},  {0, {1200.f, 640.f}, 1},
    };
    for (const Case& c : cases) {
        // With no cards at all the grid must still answer one column, which also keeps the
        // division below from dividing by zero.
        const auto fit = grid.Choose(c.count, c.area);
        EXPECT_EQ(fit.columns, c.columns) << c.count << " in " << c.area.x << "x" << c.area.y;
        EXPECT_LE(fit.scale, grid.maxScale);
        // Division rounded up, so a short last row counts as a row: three cards in two columns
        // give (3 + 2 - 1) / 2 = 2.
        const int rows = c.count > 0 ? (c.count + fit.columns - 1) / fit.columns : 0;
        // Measures the cards alone, without the gaps between them; the small allowance takes up
        // float rounding.
        EXPECT_LE(fit.columns * grid.cardSize.x * fit.scale, c.area.x + 1e-3f) << "the cards fit across";
        EXPECT_LE(rows * grid.cardSize.y * fit.scale, c.area.y + 1e-3f) << "and down";
    }
}

// Each card carries the count of tickets held for its game, over every rate; a card without any has no badge.
TEST_F(GamesWindowTest, EachCardShowsTheTicketsHeldForItsGame) {
    auto user = Network::test::MakeUser();
    for (const char* id : {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"})
        user->games.push_back(Network::test::MakeGame(id, 1));
    // The first number is the rate and the second the count, so Penalty holds 2 + 1 = 3 tickets
    // over two rates.
    user->games[1]->tickets = {Network::test::MakeTickets(1, 2), Network::test::MakeTickets(3, 1)};
    // Two ways to hold nothing that counts: an entry with zero tickets, and a training ticket,
    // which the badge leaves out.
    user->games[2]->tickets = {Network::test::MakeTickets(1, 0),
                               Network::test::MakeTickets(Network::TicketEntity::kTrainingRateId, 1)};
    TakeUser(user);
    Menu().GamesWindow->Show();
    world->Frames(1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const int expected[] = {0, 3, 0, 0};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->Data()->gameId);
        EXPECT_EQ(rows[i]->TicketsBadge->ActiveSelf(), expected[i] > 0);
        // The badge text is compared only where a badge is expected, since a hidden badge's text
        // does not matter.
        if (expected[i] > 0) {
            EXPECT_EQ(rows[i]->TicketsBadgeText->text, std::to_string(expected[i]));
        }
    }
}
