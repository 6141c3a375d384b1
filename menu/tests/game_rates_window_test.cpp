// The rates window on the real menu: which rows are locked, buyable or playable for a game's level and tickets,
// the purchase through the offline server, and the "locked" notice.
#include "menu/game_rates/game_rates_window.h"

#include <gtest/gtest.h>

#include "base/counted_text.h"
#include "base/localization.h"
#include "base/text_format.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game_system/testing/client_fixture.h"
#include "menu/game_rates/game_rates_list_item.h"
#include "menu/login/login_window.h"
#include "menu/results/choose_game_result_window.h"
#include "records/testing/record_builders.h"
#include "ui_kit/warning_window.h"

using namespace Base;
using Network::GameEntity;
using Network::RateEntity;
using Network::TicketEntity;
using Network::UserEntity;
using ::UI::GameRates::GameRatesListItem;
using ::UI::GameRates::GameRatesWindow;

namespace {
// One ticket entry to put into a game record. A count of 0 is allowed and makes an entry that
// exists but has nothing left to play.
struct Ticket {
    int rateId, count;
    bool isNew;
};

// Builds a game record whose numbers follow from the rate id, so a test can work out what a row
// must show: rate 3 costs 30 and wins at most 21 shards. A shorter `rateIds` makes a game for
// which some rates have no record.
std::shared_ptr<GameEntity> MakeGame(const std::string& id, int level, const std::vector<Ticket>& tickets,
                                     std::vector<int> rateIds = {1, 2, 3, 4}) {
    auto game = Network::test::MakeGame(id, level);
    for (int r : rateIds) {
        game->rates.push_back(Network::test::MakeRate(r, 10 * r));
        game->rates.back()->maxShardPrize = 7 * r;
    }
    // Tickets are added whatever `rateIds` holds and whatever the level is, which lets a case put
    // a ticket on a locked rate.
    for (const Ticket& t : tickets)
        game->tickets.push_back(Network::test::MakeTickets(t.rateId, t.count, t.isNew));
    return game;
}

// A null pointer counts as off, so a false result means either hidden or absent.
bool On(const engine::SceneObject* o) {
    return o && o->ActiveSelf();
}
// Takes components and asks the object they sit on. For a SceneObject pointer both overloads fit
// equally well and the plain function wins, so the two never clash.
template <class C> bool On(const C* c) {
    return c && c->GetSceneObject().ActiveSelf();
}
} // namespace

// Puts a hand-made player straight into the root object, with no sign-in, so that each test picks
// its own level, tickets, rates and balance.
class GameRatesWindowTest : public test::ClientFixture {
protected:
    GameRatesWindow& Window() { return *Menu().GameRatesWindow; }

    /// A signed-in player holding one game; the rates window shows it.
    void ShowFor(std::shared_ptr<GameEntity> game, int bonus = 1000) {
        // Player, mode, mini-game system and current game are all set before Show, because the
        // tests read the rows right after it without running a frame.
        auto user = Network::test::MakeUser({game}, bonus);
        user->name = "Тест";
        Root().User = user;
        Root().CurrentMode = GameSystem::Mode::Normal;
        MiniGames::MiniGamesSystem::Instance().Init(user);
        Root().CurrentGameId = game->gameId;
        Window().Show();
    }
    // Hidden rows stay in Items() for reuse, so they are filtered out here. The cast is unchecked
    // and relies on this window holding rate rows only.
    std::vector<GameRatesListItem*> Rows() {
        std::vector<GameRatesListItem*> rows;
        for (::UI::BaseListItem* item : Window().Items()) {
            if (item->GetSceneObject().ActiveSelf())
                rows.push_back(static_cast<GameRatesListItem*>(item));
        }
        return rows;
    }
    // Finds the visible row for a rate, or null if there is none. Look rows up again after another
    // ShowFor: row objects are reused and may by then show a different rate.
    GameRatesListItem* Row(int rateId) {
        for (GameRatesListItem* row : Rows()) {
            if (row->Data() && row->Data()->rateId == rateId)
                return row;
        }
        return nullptr;
    }
};

TEST_F(GameRatesWindowTest, RowStateFollowsGameLevelAndTickets) {
    // The expected flags follow three rules. A rate is locked when its id is above the game's
    // level, so level 2 opens rates 1 and 2. An open rate offers play when its ticket count is
    // above 0, otherwise buy. The count badge appears from two tickets up, even on a locked rate,
    // while the pause mark needs a ticket that is not new.
    struct Case {
        const char* what;
        int level;
        std::vector<Ticket> tickets;
        int rateId;
        bool locked, buy, play, count, pause;
        const char* countText;
    } cases[] = {
        {"level 2, rate 1, no ticket", 2, {}, 1, false, true, false, false, false, ""},
        {"level 2, rate 2 opens at level 2", 2, {}, 2, false, true, false, false, false, ""},
        {"level 2, rate 3 is locked", 2, {}, 3, true, false, false, false, false, ""},
        {"level 2, rate 4 is locked", 2, {}, 4, true, false, false, false, false, ""},
        {"level 0 locks even rate 1", 0, {}, 1, true, false, false, false, false, ""},
        {"one ticket: play, no count", 2, {{1, 1, true}}, 1, false, false, true, false, false, "1"},
        {"three tickets: count 3", 2, {{1, 3, true}}, 1, false, false, true, true, false, "3"},
        {"ticket not new: pause mark", 2, {{2, 1, false}}, 2, false, false, true, false, true, "1"},
        {"an empty ticket entry buys", 2, {{1, 0, true}}, 1, false, true, false, false, false, "0"},
        {"a ticket of a locked rate stays locked", 2, {{3, 2, true}}, 3, true, false, false, true, false, "2"},
    };
    // All cases run on the same window, so this also checks that a refilled row drops its earlier
    // state: rate 1 is locked in the level 0 case and playable in the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowFor(MakeGame("Penalty", c.level, c.tickets));
        GameRatesListItem* row = Row(c.rateId);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Locked(), c.locked);
        EXPECT_EQ(On(row->BuyBtn), c.buy);
        EXPECT_EQ(On(row->PlayBtn), c.play);
        EXPECT_EQ(On(row->CountObject), c.count);
        EXPECT_EQ(On(row->PauseIcon), c.pause);
        if (*c.countText) {
            EXPECT_EQ(row->CountText->text, c.countText);
        }
        EXPECT_EQ(On(row->LockedIcon), c.locked);
        EXPECT_EQ(On(row->LockedText), c.locked);
        // Lock icon and text take the place of cost and rate text, so exactly one of the two pairs
        // is visible.
        EXPECT_EQ(On(row->CostObject), !c.locked);
        EXPECT_EQ(On(row->RateText), !c.locked);
        // The lock button takes presses only while the row is locked; a press on it brings up the
        // notice.
        EXPECT_EQ(row->LockedBtn->interactable, c.locked);
        for (engine::ui::Graphic* g : row->GrayableItems)
            EXPECT_EQ(g->grey, c.locked) << g->GetSceneObject().Name();
        // The cost is filled in even when the lock hides it: the row of rate 4 holds "40".
        EXPECT_EQ(row->CostText->text, std::to_string(10 * c.rateId));
        // Stars count from 0, so rate 2 lights stars 0 and 1 and leaves 2 and 3 dark.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(On(row->Stars[static_cast<size_t>(i)]), i < c.rateId) << "star " << i;
        ASSERT_NE(row->IconImage->sprite, nullptr);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the sprite name may go on after the rate number.
        EXPECT_EQ(row->IconImage->sprite->name.rfind("icons/penalty_rate_" + std::to_string(c.rateId), 0), 0u)
            << row->IconImage->sprite->name;
    }
}

TEST_F(GameRatesWindowTest, HeaderRowsAndRatesTheServerDidNotSend) {
    // Only rates 1 and 3 get a record. Rates 2 and 4 must still be listed, one open and one locked
    // at level 2.
    ShowFor(MakeGame("Penalty", 2, {}, {1, 3}), 321);
    EXPECT_EQ(Window().TitleText->text, Localization::Get("game_penalty_name"));
    EXPECT_EQ(Window().Title2Text->text, Localization::Get("choose_game_rate"));
    EXPECT_EQ(Window().BonusesText->text, "321");
    // The header stars show the game's level: level 2 lights indexes 0 and 1.
    EXPECT_TRUE(On(Window().Stars[1]));
    EXPECT_FALSE(On(Window().Stars[2]));
    EXPECT_TRUE(world->log.Contains("analytics: screen BuyGame_Penalty"));
    ASSERT_EQ(Rows().size(), 4u);
    GameRatesListItem* missing = Row(2);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->CostText->text, "0") << "a rate without a record is listed at cost 0";
    EXPECT_FALSE(missing->Locked()) << "and follows the level rule like any other";
    EXPECT_TRUE(Row(4)->Locked());

    // This record does contain a rate 2, yet no row may appear for it: the game's own data decides
    // which rates are listed, and the record only fills them in.
    ShowFor(MakeGame("RelicHunter", 4, {}));
    std::vector<int> ids;
    for (GameRatesListItem* row : Rows())
        ids.push_back(row->Data()->rateId);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4})) << "the tomb game has no rate 2; rows are reused, not added";
    // The fourth row is hidden rather than removed, so the pool keeps its size.
    EXPECT_EQ(Window().Items().size(), 4u);
}

// A six-figure balance stays one line, clear of the game's title, inside the card, at both shapes.
TEST_F(GameRatesWindowTest, HeaderBalanceStaysOneLineBesideTheTitleAtBothShapes) {
    // The window is shown afresh after each size change, once wide and once tall.
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        engine::RenderService::Of(*world).SetScreenSize(size);
        ShowFor(MakeGame("Penalty", 2, {}), 123456);
        world->Frames(2);
        // Bounds are read only after the layout has been brought up to date for the new screen
        // size; earlier they could still belong to the previous shape.
        engine::ui::UiService::Of(*world).UpdateLayout();
        engine::DrawList frame;
        engine::RenderService::Of(*world).BuildDrawList(frame);
        engine::SceneObject& card = *Window().GetSceneObject().Find("Card");
        // The named child must exist under the card and carry a RectTransform, since neither
        // lookup is checked.
        auto boundsOf = [&](const char* name) {
            return card.Find(name)->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
        };
        const auto& balance = *Window().BonusesText;
        const auto text = boundsOf("BonusesText"), title = boundsOf("TitleText");
        EXPECT_EQ(balance.Layout().Lines().size(), 1u) << size.x;
        // Adds the widest line to the left edge of the text's box instead of using the box's right
        // edge, because a line can run wider than its box.
        EXPECT_LE(text.x0 + balance.Layout().MaxWidth(),
                  card.GetComponent<engine::ui::RectTransform>()->ScreenBounds().x1)
            << size.x;
        EXPECT_TRUE(title.Intersect(text).Empty()) << "balance and title overlap at " << size.x;
        EXPECT_TRUE(title.Intersect(boundsOf("BonusIcon")).Empty()) << "coin and title overlap at " << size.x;
    }
}

TEST_F(GameRatesWindowTest, LockedRowAndTooLittleBonusShowTheNoticeAndSendNothing) {
    // Level 1 gives both situations in one window: rate 3 is locked, and rate 1 is open at a cost
    // of 10.
    ShowFor(MakeGame("Fighter", 1, {}));
    GameRatesListItem* locked = Row(3);
    locked->LockedItemPressed();
    EXPECT_EQ(locked->LockedPanelText->text, Localization::Get("rate_locked"));
    EXPECT_TRUE(locked->LockedPanel->GetSceneObject().ActiveSelf());

    // Bonus 9 against cost 10: the row says so, and the window itself refuses as well.
    GameRatesListItem* rate1 = Row(1);
    // The rows were shown with a balance of 1000. Lowering it afterwards proves that a press
    // compares the cost with the current balance, not with the one at Show.
    Root().User->bonus = 9;
    rate1->BuyItemPressed();
    EXPECT_EQ(rate1->LockedPanelText->text, Localization::Get("rate_not_enough_bonuses"));
    EXPECT_FALSE(world->log.Contains("FirstGameBuy"));
    EXPECT_TRUE(Window().IsShow());

    // Calls the window directly and so skips the row's own check; the window has to refuse by
    // itself, with a warning instead of the row's notice.
    Window().OnBuyItemAction(rate1->Data());
    EXPECT_TRUE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/TitleText"), Localization::Get("error"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("game.buyTicket.money"));
    EXPECT_TRUE(Visible("MainMenu/WarningWindow/Card/CloseButton"));
    EXPECT_FALSE(world->log.Contains("FirstGameBuy"));
}

TEST_F(GameRatesWindowTest, ASecondNoticeRestartsFromTransparentAndEndsWithTheFirst) {
    ShowFor(MakeGame("Penalty", 1, {}));
    GameRatesListItem* row = Row(4);
    // The hold time comes from the row, so the steps below adapt to it. It must be longer than
    // 0.25 s, or the long step further down would not move time forward.
    const float hold = row->LockedPanelShowTime;
    auto alpha = [&] { return row->LockedPanel->alpha; };
    row->LockedItemPressed();
    EXPECT_FLOAT_EQ(alpha(), 0.f);
    world->Advance(0.5f);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "faded in";

    row->LockedItemPressed(); // the first notice is still holding
    EXPECT_FLOAT_EQ(alpha(), 0.f) << "the new notice starts from transparent";
    world->Advance(0.4f);
    EXPECT_FLOAT_EQ(alpha(), 1.f);

    // The first notice ends 0.6 s + hold after the first press; its hide stops the second one, which would
    // otherwise still be fully visible here.
    world->Advance(0.6f + hold - 0.9f + 0.05f);
    // Time is now hold + 0.65 s after the first press. Left alone, the second notice, started at
    // 0.5 s, would run until hold + 1.1 s.
    EXPECT_FLOAT_EQ(alpha(), 0.f);
    EXPECT_TRUE(row->LockedPanel->GetSceneObject().ActiveSelf()) << "hidden means transparent, not inactive";
    // Goes past the moment when the second notice would have ended, to show that it does not come
    // back.
    world->Advance(1.f);
    EXPECT_FLOAT_EQ(alpha(), 0.f);

    // On its own a notice runs its whole course.
    row->LockedItemPressed();
    // Stops halfway through the hold, when the fade-in is over and the fade-out has not begun.
    world->Advance(0.3f + hold * 0.5f);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    world->Advance(0.3f + hold);
    EXPECT_FLOAT_EQ(alpha(), 0.f);
}

// Signs in through the offline server, so games, rates and tickets come from its data and a
// purchase gets a real reply.
class RatesPurchaseTest : public test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        Menu().LoginWindow->OfflinePressed();
        // The sign-in reply needs time to arrive; the user is null-checked before the window is
        // opened for a game.
        world->Advance(2.5f);
        ASSERT_NE(Root().User, nullptr);
        Root().CurrentGameId = "Penalty";
        Menu().GameRatesWindow->Show();
    }
    // Reads the rate of each active row without a null check, so an active row must have its data
    // set.
    GameRatesListItem* Row(int rateId) {
        for (::UI::BaseListItem* item : Menu().GameRatesWindow->Items()) {
            auto* row = static_cast<GameRatesListItem*>(item);
            if (row->GetSceneObject().ActiveSelf() && row->Data()->rateId == rateId)
                return row;
        }
        return nullptr;
    }
};

TEST_F(RatesPurchaseTest, BonusEqualToTheCostBuysThenPlayLaterKeepsTheTicket) {
    // The offline player's penalty game has level 2 and holds tickets of rate 1 only: rate 2 is for sale.
    GameRatesListItem* row = Row(2);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(On(row->BuyBtn));
    const auto rate = row->Data();
    // The row says what the rate can win, from the rate's own record.
    EXPECT_EQ(row->PrizeText->text,
              Base::FormatText(Localization::Get("rate_prizes"), rate->minExperiencePrize, rate->maxExperiencePrize,
                               rate->minShardPrize, rate->maxShardPrize, rate->maxBonusPrize));
    EXPECT_NE(row->PrizeText->text.find(std::to_string(rate->maxShardPrize)), std::string::npos);
    // Exactly the cost is the lowest balance that may buy; one less is refused, as with 9 against
    // 10 in the notice test.
    Root().User->bonus = rate->cost;
    row->BuyItemPressed();
    EXPECT_TRUE(world->log.Contains("analytics: event Other GameBuy_Penalty cost=" + std::to_string(rate->cost)));
    // The press closes the window and raises the waiting panel at once; the result window opens
    // only after the reply, hence the wait below.
    EXPECT_FALSE(Menu().GameRatesWindow->IsShow());
    EXPECT_TRUE(Visible("MainMenu/WaitingPanel"));

    world->Advance(2.5f);
    auto* bought = Menu().ChooseGameResultWindow;
    ASSERT_TRUE(bought->IsShow());
    EXPECT_EQ(bought->FragmentsText->text, std::to_string(rate->maxShardPrize));
    EXPECT_EQ(bought->PlayText->text, Localization::Get("play_now"));
    EXPECT_EQ(bought->LaterText->text, Localization::Get("play_later"));
    ASSERT_NE(bought->Icon->sprite, nullptr);
    EXPECT_EQ(bought->Icon->sprite->name, "icons/penalty");
    EXPECT_EQ(bought->PaidText->text, Base::CountedText("ticket_paid", rate->cost));
    EXPECT_NE(bought->PaidText->text.find(std::to_string(rate->cost)), std::string::npos);
    ASSERT_NE(Root().CurrentTicket, nullptr);
    // Nothing on the card comes near its edges: each piece keeps a margin inside the card's face.
    engine::ui::UiService::Of(*world).UpdateLayout();
    engine::SceneObject* card = bought->GetSceneObject().Find("Card");
    ASSERT_NE(card, nullptr);
    const engine::ScreenRect face = card->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
    // 3% of the card's width serves as the margin on all four sides, so a card 1000 wide asks for
    // 30 above and below as well.
    const float margin = 0.03f * (face.x1 - face.x0);
    // Walks the direct children only, so a piece added to the card later is covered without
    // changing the test.
    for (int i = 0; i < card->ChildCount(); ++i) {
        const engine::SceneObject* piece = &card->GetChild(i);
        const engine::ScreenRect r = piece->GetComponent<engine::ui::RectTransform>()->ScreenBounds();
        EXPECT_GE(r.x0 - face.x0, margin) << piece->Name();
        EXPECT_GE(face.x1 - r.x1, margin) << piece->Name();
        EXPECT_GE(r.y0 - face.y0, margin) << piece->Name();
        EXPECT_GE(face.y1 - r.y1, margin) << piece->Name();
    }

    bought->BtnQuitPressed();
    EXPECT_FALSE(bought->IsShow());
    Menu().GameRatesWindow->Show();
    // Show has filled the rows again, so the earlier pointer is not relied on.
    row = Row(2);
    EXPECT_TRUE(row->HasTickets()) << "the ticket waits on the rates window";
    EXPECT_TRUE(On(row->PlayBtn));
    EXPECT_FALSE(On(row->BuyBtn));
}

// Unlike a purchase, playing a held ticket needs no reply: ticket and rate are in the root object
// right after the press, with no time advanced.
TEST_F(RatesPurchaseTest, PlayingAHeldTicketHandsItToTheRootObjectAndCloses) {
    GameRatesListItem* row = Row(1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(On(row->PlayBtn));
    row->PlayItemPressed();
    EXPECT_FALSE(Menu().GameRatesWindow->IsShow());
    EXPECT_TRUE(Visible("MainMenu/WaitingPanel"));
    EXPECT_EQ(Root().CurrentTicket, MiniGames::MiniGamesSystem::Instance().GetTicket("Penalty", 1));
    ASSERT_NE(Root().CurrentRate, nullptr);
    EXPECT_EQ(Root().CurrentRate->rateId, 1);
}
