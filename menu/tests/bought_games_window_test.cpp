// The bought-games window on the real menu: a column per game with its held tickets and a training ticket, each
// column as tall as the list (or wrapped into rows upright), and a ticket's play button handing that ticket to the
// root object.
#include "menu/bought_games/bought_games_window.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include <cmath>
#include <set>

#include "engine/render/render_service.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game_system/testing/client_fixture.h"
#include "menu/bought_games/bought_game_list_item.h"
#include "menu/bought_games/bought_game_ticket_item_list_item.h"
#include "menu/games/games_window.h"
#include "menu/login/login_window.h"
#include "menu/tutorial_panel.h"
#include "records/testing/record_builders.h"

using namespace Base;
using namespace ::UI::BoughtGames;

namespace {
// Builds game records by hand, puts them into the mini-games controller and checks what the window
// makes of them. The signed-in tests share one order: log in offline, advance the world, stop the
// tutorial, then set the list, so that the window shows the test's own games. Rows are read
// through `Visible`, because the window keeps rows it no longer needs and merely hides them. The
// guest test leaves the list alone and looks at one button.
std::shared_ptr<Network::GameEntity> Game(const std::string& id, int level, std::vector<std::pair<int, int>> tickets) {
    auto game = Network::test::MakeGame(id, level);
    for (auto [rateId, count] : tickets) {
        // A count of 0 still adds a ticket record, which lets a test check that an empty stack
        // gets no row.
        game->tickets.push_back(Network::test::MakeTickets(rateId, count, true));
        // The price follows from the rate id, so rate 4 costs 400, the figure the price label is
        // checked for.
        game->rates.push_back(Network::test::MakeRate(rateId, 100 * rateId));
    }
    return game;
}

class BoughtGamesWindowTest : public test::ClientFixture {
protected:
    BoughtGamesWindow& Window() { return *Menu().BoughtGamesWindow; }
    // Drops the hidden rows, judging by the row's own flag and not its parents'. The cast is
    // unchecked, so `Row` must be the type that the given list really holds.
    template <class Row> static std::vector<Row*> Visible(const std::vector<::UI::BaseListItem*>& items) {
        std::vector<Row*> rows;
        for (auto* item : items) {
            if (item->GetSceneObject().ActiveSelf())
                rows.push_back(static_cast<Row*>(item));
        }
        return rows;
    }
    // Replaces the controller's list without touching the window, so the tests open or show the
    // window afterwards to see the change.
    void UseGames(std::vector<std::shared_ptr<Network::GameEntity>> games) {
        MiniGames::MiniGamesSystem::Instance().Controller.SetGames(
            std::make_shared<MiniGames::GameList>(std::move(games)));
    }
};
} // namespace

TEST_F(BoughtGamesWindowTest, ColumnPerGameWithHeldTicketsThenTrainingEachAsTallAsTheList) {
    Menu().LoginWindow->OfflinePressed();
    world->Advance(2.5f);
    Menu().TutorialPanel->Stop(true);
    // One game per case: tickets for rates 1 and 3 with a gap between, no tickets, a stack of zero
    // beside full ones, and a locked game.
    UseGames({Game("Penalty", 2, {{1, 2}, {3, 1}}), Game("RelicHunter", 1, {}),
              Game("Fighter", 4, {{1, 0}, {2, 5}, {3, 1}, {4, 9}}), Game("AlienInvasion", 0, {})});
    Menu().GamesWindow->BoughtGamesBtnClicked();
    world->StepFrame();
    ASSERT_TRUE(Window().IsShow());
    EXPECT_TRUE(Window().CollectionsBtn->ActiveSelf());

    auto games = Visible<BoughtGameListItem>(Window().Items());
    ASSERT_EQ(games.size(), 4u);
    struct Expect {
        const char* gameId;
        int stars;
        std::vector<int> rates; // ticket rows in order; -1 the training ticket
    };
    // A game still locked (level 0) gets no training ticket: it cannot be played from here either.
    const Expect expected[] = {
        {"Penalty", 2, {1, 3, -1}}, {"RelicHunter", 1, {-1}}, {"Fighter", 4, {2, 3, 4, -1}}, {"AlienInvasion", 0, {}}};
    const auto* container = Window().ItemTemplate->GetSceneObject().Parent()->GetComponent<engine::ui::RectTransform>();
    // Guards the height check below: if the list had collapsed to zero, columns of zero height
    // would match it and prove nothing.
    ASSERT_GT(container->Size().y, 300.f);
    for (size_t g = 0; g < games.size(); ++g) {
        SCOPED_TRACE(expected[g].gameId);
        EXPECT_EQ(games[g]->Data->Game->gameId, expected[g].gameId);
        int stars = 0;
        for (auto* star : games[g]->Stars)
            stars += star->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(stars, expected[g].stars);
        EXPECT_FLOAT_EQ(games[g]->GetSceneObject().GetComponent<engine::ui::RectTransform>()->sizeDelta.y,
                        container->Size().y);
        auto tickets = Visible<BoughtGameTicketItemListItem>(games[g]->TicketRows());
        // Fatal on a mismatch, because the loop below indexes the expected rates by row number.
        ASSERT_EQ(tickets.size(), expected[g].rates.size());
        EXPECT_EQ(games[g]->LockedText->GetSceneObject().ActiveSelf(), tickets.empty()) << "a locked game says so";
        for (size_t t = 0; t < tickets.size(); ++t) {
            ASSERT_TRUE(tickets[t]->Data);
            EXPECT_EQ(tickets[t]->Data->GameId, expected[g].gameId);
            // Fighter's empty stack for rate 1 must be skipped, so its first row is rate 2. The
            // training row is compared with -1 directly, which ties this table to the record's
            // training rate id.
            EXPECT_EQ(tickets[t]->Data->Ticket->rateId, expected[g].rates[t]);
            EXPECT_EQ(tickets[t]->TrainingTicketGroup->ActiveSelf(), expected[g].rates[t] < 0);
        }
    }
    auto fighter = Visible<BoughtGameTicketItemListItem>(games[2]->TicketRows());
    // Row 2 is rate 4, after rates 2 and 3. The multiplication sign is spelled as UTF-8 bytes, and
    // the literal is split because a 9 right after the escape would be read as another hex digit
    // of it.
    EXPECT_EQ(fighter[2]->CountText->text, "\xC3\x97"
                                           "9");
    EXPECT_EQ(fighter[2]->AmountText->text, "400 бонусов");

    // A refresh with fewer games and tickets reuses the rows it made.
    UseGames({Game("Penalty", 2, {})});
    Window().Show();
    EXPECT_EQ(Visible<BoughtGameListItem>(Window().Items()).size(), 1u);
    // The four columns still exist, three of them hidden, which is also why `games[0]` may be used
    // again below. Its rows drop from three to the training ticket alone.
    EXPECT_EQ(Window().Items().size(), 4u);
    EXPECT_EQ(Visible<BoughtGameTicketItemListItem>(games[0]->TicketRows()).size(), 1u);
}

// Upright, the four columns wrap into two rows instead of running off both sides; turned wide in the same run
// they stand in one row again. Every column and every play button stays on the card.
TEST_F(BoughtGamesWindowTest, ColumnsWrapIntoRowsUprightAndStandInOneRowWide) {
    auto& render = engine::RenderService::Of(*world);
    // Set before the login, so the window is upright the first time it opens.
    render.SetScreenSize({720, 1280});
    Menu().LoginWindow->OfflinePressed();
    world->Advance(2.5f);
    Menu().TutorialPanel->Stop(true);
    UseGames({Game("Fighter", 4, {{1, 2}, {2, 5}, {3, 1}, {4, 9}}), Game("Penalty", 2, {{1, 2}}),
              Game("RelicHunter", 1, {}), Game("AlienInvasion", 1, {})});
    Menu().GamesWindow->BoughtGamesBtnClicked();
    world->StepFrame();
    auto games = Visible<BoughtGameListItem>(Window().Items());
    ASSERT_EQ(games.size(), 4u);
    const auto boundsOf = [](engine::SceneObject& o) {
        return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
    };
    const auto inside = [](const engine::ScreenRect& r, const engine::ScreenRect& in) {
        // Half a unit of slack on each side absorbs rounding in the layout.
        return r.x0 >= in.x0 - 0.5f && r.x1 <= in.x1 + 0.5f && r.y0 >= in.y0 - 0.5f && r.y1 <= in.y1 + 0.5f;
    };
    // The window stays open and keeps its rows across both sizes, so the second pass tests
    // rearranging, not a fresh opening.
    for (const glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{1280, 720}}) {
        SCOPED_TRACE(size.x);
        render.SetScreenSize(size);
        // Runs the layout at once; otherwise the bounds read below would still belong to the
        // former size.
        engine::ui::UiService::Of(*world).UpdateLayout();
        const auto card = boundsOf(*Window().GetSceneObject().Find("Card"));
        std::set<int> rows;
        for (auto* game : games) {
            const auto column = boundsOf(game->GetSceneObject());
            EXPECT_TRUE(inside(column, card)) << game->Data->Game->gameId;
            // Columns of one row share this edge, and rounding merges tiny float differences, so
            // the size of the set is the number of rows.
            rows.insert(static_cast<int>(std::lround(column.y1)));
            // The button is held against its own column, a stricter test than the card, since the
            // column has just been checked against the card.
            for (auto* ticket : Visible<BoughtGameTicketItemListItem>(game->TicketRows()))
                EXPECT_TRUE(inside(boundsOf(*ticket->GetSceneObject().Find("OnBtnPlayClicked")), column))
                    << game->Data->Game->gameId;
        }
        EXPECT_EQ(rows.size(), size.x < size.y ? 2u : 1u) << "rows of columns";
    }
}

TEST_F(BoughtGamesWindowTest, PlayingAHeldTicketOrTrainingHandsThatTicketToTheRootObject) {
    Menu().LoginWindow->OfflinePressed();
    world->Advance(2.5f);
    Menu().TutorialPanel->Stop(true);
    // Kept in a local so that the ticket handed over can be compared with the very object in the
    // record.
    auto penalty = Game("Penalty", 2, {{1, 2}});
    UseGames({Game("Fighter", 1, {}), penalty});
    Window().Show();
    auto games = Visible<BoughtGameListItem>(Window().Items());
    ASSERT_EQ(games.size(), 2u);
    auto tickets = Visible<BoughtGameTicketItemListItem>(games[1]->TicketRows());
    ASSERT_EQ(tickets.size(), 2u);
    tickets[0]->OnBtnPlayClicked();
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(Root().CurrentGameId, "Penalty");
    // Comparing shared pointers compares addresses, so an equal copy would fail.
    EXPECT_EQ(Root().CurrentTicket, penalty->tickets[0]) << "the held ticket itself, not a copy";

    // Cleared so that the second half cannot pass on the ticket left by the first. The game id
    // needs no clearing, as it has to change from Penalty to Fighter.
    Root().CurrentTicket = nullptr;
    Window().Show();
    // Fighter holds no tickets, so its first row is the training one.
    Visible<BoughtGameTicketItemListItem>(Visible<BoughtGameListItem>(Window().Items())[0]->TicketRows())[0]
        ->OnBtnPlayClicked();
    EXPECT_EQ(Root().CurrentGameId, "Fighter");
    ASSERT_TRUE(Root().CurrentTicket);
    EXPECT_EQ(Root().CurrentTicket->rateId, Network::TicketEntity::kTrainingRateId);
}

// The counterpart of the signed-in test, which expects the same button to be visible; the window
// itself must still open for a guest.
TEST_F(BoughtGamesWindowTest, GuestSeesNoCollectionsButton) {
    Menu().LoginWindow->GestBtnPressed();
    world->Advance(0.5f);
    Window().Show();
    EXPECT_TRUE(Window().IsShow());
    EXPECT_FALSE(Window().CollectionsBtn->ActiveSelf());
}
