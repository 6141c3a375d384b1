// The collections screen on the real menu: how rows show their collections and items, the spend confirmation, the
// first-show scroll, the way back to the games screen, and shard spending and reward claims against the offline
// server.
#include "menu/collections/collections_window.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "base/text_format.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game_system/testing/client_fixture.h"
#include "menu/collections/collection_item_list_item.h"
#include "menu/collections/collection_list_item.h"
#include "menu/collections/collections_system.h"
#include "menu/games/games_window.h"
#include "menu/login/login_window.h"
#include "menu/player_panel.h"
#include "ui_kit/warning_window.h"

using namespace Base;
using Base::Network::CollectionEntity;
using Base::Network::CollectionItemEntity;
using Collection::CollectionsSystem;
using ::UI::CollectionItemListItem;
using ::UI::CollectionListItem;

namespace {
// Feeds the collections screen with hand-made records or with the offline server's own, then reads
// the visible rows and cells back. `ShowList` takes the first way and suits checks of exact
// figures; `OpenCollections` takes the second and suits trips between screens, spending and
// claims. The lists live in the `CollectionsSystem` singleton, which outlasts a test, so it is
// reset before and after use. Rows are asked for again after a refresh, since their contents
// change.
std::shared_ptr<CollectionItemEntity> Item(int id, int shards, int required) {
    auto item = std::make_shared<CollectionItemEntity>();
    item->collectionItemId = id;
    item->shards = shards;
    item->shardsRequired = required;
    return item;
}
// An empty name becomes "Collection - " and the id, so a test can predict a title without giving
// one.
std::shared_ptr<CollectionEntity>
MakeCollection(int id, int level, std::vector<std::shared_ptr<CollectionItemEntity>> items, std::string name = "") {
    auto c = std::make_shared<CollectionEntity>();
    c->collectionId = id;
    c->level = level;
    c->name = name.empty() ? "Collection - " + std::to_string(id) : name;
    c->items = std::move(items);
    return c;
}
// Leaves out rows that the list keeps but has hidden. The cast is unchecked: `T` has to match what
// the list holds.
template <class T> std::vector<T*> Active(const std::vector<::UI::BaseListItem*>& rows) {
    std::vector<T*> out;
    for (::UI::BaseListItem* row : rows) {
        if (row->GetSceneObject().ActiveSelf())
            out.push_back(static_cast<T*>(row));
    }
    return out;
}
} // namespace

TEST(CollectionsSystem, SortsByIdStablyAndSumsProgress) {
    CollectionsSystem::ResetInstance();
    // Two collections share id 1, so the sort must keep "first" ahead of "second" as well as put
    // the ids in order.
    CollectionsSystem::Instance().Init({MakeCollection(3, 1, {}), MakeCollection(1, 1, {}, "first"),
                                        MakeCollection(2, 1, {}), MakeCollection(1, 1, {}, "second")});
    std::vector<std::string> order;
    for (const auto& c : CollectionsSystem::Instance().Controller.Collections)
        order.push_back(c->name);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "Collection - 2", "Collection - 3"}));

    struct Case {
        std::vector<std::shared_ptr<CollectionItemEntity>> items;
        float progress;
        bool complete;
    };
    // Progress is the sum of shards over the sum required: (10 + 5) / (20 + 30) = 0.3, where
    // averaging the two items would give 0.33. An item that needs nothing and a collection with no
    // items both give 0 and count as incomplete, so neither divides by zero nor offers a reward.
    const Case cases[] = {
        {{Item(1, 10, 20), Item(2, 5, 30)}, 0.3f, false},
        {{Item(1, 20, 20), Item(2, 30, 30)}, 1.f, true},
        {{Item(1, 0, 0)}, 0.f, false},
        {{}, 0.f, false},
    };
    for (const Case& c : cases) {
        const auto collection = MakeCollection(1, 1, c.items);
        EXPECT_FLOAT_EQ(CollectionsSystem::GetCollectionProgress(*collection), c.progress);
        EXPECT_EQ(CollectionsSystem::IsComplete(*collection), c.complete);
    }
    CollectionsSystem::ResetInstance();
}

class CollectionsWindowTest : public test::ClientFixture {
protected:
    // Gives each test a signed-in offline user and an empty collections system. The wait lets the
    // login finish, and a missing user stops the test before its body, where `Root().User` is used
    // without a check.
    void SetUp() override {
        ClientFixture::SetUp();
        CollectionsSystem::ResetInstance();
        Menu().LoginWindow->OfflinePressed();
        world->Advance(2.5f);
        ASSERT_TRUE(Root().User);
    }
    // Undoes `SetUp` in reverse: the collections go first, then the base fixture.
    void TearDown() override {
        CollectionsSystem::ResetInstance();
        ClientFixture::TearDown();
    }
    ::UI::CollectionsWindow& Window() { return *Menu().CollectionsWindow; }
    // Reads the window anew on each call, so the result reflects the latest refresh. The order is
    // by rising collection id, whatever order the list came in.
    std::vector<CollectionListItem*> Rows() { return Active<CollectionListItem>(Window().Items()); }
    std::vector<CollectionItemListItem*> Cells(CollectionListItem& row) {
        return Active<CollectionItemListItem>(row.ItemRows());
    }
    /// Shows a fixed list in the window, as the root object does after a fetch.
    void ShowList(std::vector<std::shared_ptr<CollectionEntity>> list) {
        // The list has to be in place before the mode switch brings the screen up; the frames
        // after it let layout and scrolling settle before a test measures them.
        Menu().SetCollections(std::move(list));
        Menu().SwitchMainMenuMode(::UI::MainMenuSystem::MainMenuMode::Collection);
        world->Frames(2);
    }
    /// The collections of the offline server, through the games screen's button.
    void OpenCollections() {
        // Goes through the root object's fetch, so the wait covers the server's answer and the
        // change of screen.
        Root().GoToCollections();
        world->Advance(2.5f);
        ASSERT_TRUE(Window().IsShow());
    }
};

TEST_F(CollectionsWindowTest, RowsShowItemsBadgesRewardsAndTheClaimOnlyWhenComplete) {
    // Given out of order on purpose: the rows must come out as 2, 3, 5, 42, and the indexes below
    // rely on that.
    ShowList({MakeCollection(5, 5, {Item(1, 20, 20), Item(2, 30, 30)}),
              MakeCollection(3, 0, {Item(1, 0, 0), Item(9, 1, 4)}),
              MakeCollection(2, 3, {Item(1, 5, 20), Item(2, 20, 20)}), MakeCollection(42, 2, {Item(1, 1, 2)})});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Data()->collectionId, 2);
    EXPECT_EQ(rows[3]->Data()->collectionId, 42);
    EXPECT_EQ(Window().TitleText->text, Localization::Get("first_steps"));

    // Collection 2 at level 3: reward 30, the level-3 badge, one tappable item and one complete.
    CollectionListItem& two = *rows[0];
    EXPECT_EQ(two.GameName->text, "Collection - 2");
    // Id times level times 5, here 2 * 3 * 5 = 30, the same sum that a claimed reward is checked
    // against in the spending test.
    EXPECT_EQ(two.RewardText1->text, "30");
    EXPECT_EQ(two.RewardText2->text, "30");
    EXPECT_EQ(two.RewardTitleText1->text, Localization::Get("reward"));
    EXPECT_EQ(two.RewardGet->text, Localization::Get("get"));
    // The bar covers the whole collection: (5 + 20) of (20 + 20) is 0.625, though one of its two
    // items is already full.
    EXPECT_FLOAT_EQ(two.LevelProgress->fillAmount, 25.f / 40.f);
    EXPECT_EQ(two.LevelIcon->sprite->name, "collection_badges/3");
    auto cells = Cells(two);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->ItemFragments->text, "5/20");
    EXPECT_FLOAT_EQ(cells[0]->ItemImage->fillAmount, 0.25f);
    EXPECT_TRUE(cells[0]->FragmentsObject->ActiveSelf());
    EXPECT_TRUE(cells[0]->BuyTicketButton->interactable);
    EXPECT_FALSE(cells[0]->PlusBtn->ActiveSelf());
    // The full item loses its shard count and can no longer be pressed, so no shards can be spent
    // on it from here.
    EXPECT_FALSE(cells[1]->FragmentsObject->ActiveSelf());
    EXPECT_FALSE(cells[1]->BuyTicketButton->interactable);
    // The picture name is built from the collection id and then the item id; the fill and the
    // background behind it use the same picture.
    EXPECT_EQ(cells[0]->ItemImage->sprite->name, "collection_items/2/1");
    EXPECT_EQ(cells[0]->ItemImageBackground->sprite->name, "collection_items/2/1");
    EXPECT_FALSE(two.RewardActive->ActiveSelf());
    EXPECT_TRUE(two.RewardPassive->ActiveSelf());

    // Level 0 wears the first badge; an item that requires nothing shows an empty fill; an item id beyond the
    // table shows the default picture.
    CollectionListItem& three = *rows[1];
    EXPECT_EQ(three.LevelIcon->sprite->name, "collection_badges/1");
    // The variable is reused, so the cells checked from here on belong to collection 3.
    cells = Cells(three);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_FLOAT_EQ(cells[0]->ItemImage->fillAmount, 0.f);
    // Item id 9 has no picture of its own, though its collection is in the table; the last check
    // of this test covers a collection that is not.
    EXPECT_EQ(cells[1]->ItemImage->sprite->name, Root().CollectionsData.DefaultSprite);

    // Level 5 wears the level-3 badge; every item complete: the claim state with its button.
    CollectionListItem& five = *rows[2];
    EXPECT_EQ(five.LevelIcon->sprite->name, "collection_badges/3");
    EXPECT_TRUE(five.RewardActive->ActiveSelf());
    EXPECT_FALSE(five.RewardPassive->ActiveSelf());
    // A collection missing from the picture table shows the default picture.
    EXPECT_EQ(Cells(*rows[3])[0]->ItemImage->sprite->name, Root().CollectionsData.DefaultSprite);
}

TEST_F(CollectionsWindowTest, ConfirmationAnnouncesAtMostWhatTheItemStillNeeds) {
    struct Case {
        int userShards;
        int expected;
    };
    // The item holds 8 of 20 and needs 12, so the message names the smaller of 12 and the player's
    // shards: 7 gives 7, 40 gives 12, and 0 gives 0.
    for (const Case c : {Case{7, 7}, Case{40, 12}, Case{0, 0}}) {
        Root().User->shards = c.userShards;
        ShowList({MakeCollection(1, 1, {Item(1, 8, 20)}, "Старинные монеты")});
        Cells(*Rows()[0])[0]->BtnBuyTicketClicked();
        ASSERT_TRUE(Menu().WarningWindow->IsShow());
        EXPECT_EQ(Menu().WarningWindow->TitleText->text, "Старинные монеты");
        EXPECT_EQ(Menu().WarningWindow->MessageText->text,
                  FormatText(Localization::Get("add_shards_message"), c.expected))
            << c.userShards;
        // The window must offer a way out, because confirming spends the shards.
        EXPECT_TRUE(Menu().WarningWindow->CloseButton->GetSceneObject().ActiveSelf());
        // The item is already chosen at the click, before the player has confirmed anything.
        EXPECT_EQ(Root().CurrentCollectionItem->collectionItemId, 1);
        // Hidden again so that the next case cannot pass on a window left open by this one.
        Menu().WarningWindow->Hide();
    }
}

// The first opening starts at the first card, whole (not at the bottom with the top card cut); later openings
// keep the player's place; help goes to the top.
TEST_F(CollectionsWindowTest, ScrollsToTheTopOnTheFirstShowOnlyAndToTheTopForHelp) {
    std::vector<std::shared_ptr<CollectionEntity>> many;
    // Eight cards make the list longer than its view; a list that fits would have no position to
    // keep.
    for (int id = 1; id <= 8; ++id)
        many.push_back(MakeCollection(id, 1, {Item(1, 1, 10)}));
    ShowList(many);
    // 1 is the top of the list and 0 the bottom.
    EXPECT_FLOAT_EQ(Window().Scroll->VerticalNormalizedPosition(), 1.f);
    Window().Scroll->SetVerticalNormalizedPosition(0.6f);
    world->Frames(2);
    // Shows the same list a second time, which must leave the position set above alone.
    ShowList(many);
    EXPECT_NEAR(Window().Scroll->VerticalNormalizedPosition(), 0.6f, 1e-3f);
    Window().ActivateHelpMode();
    world->Frames(2);
    EXPECT_FLOAT_EQ(Window().Scroll->VerticalNormalizedPosition(), 1.f);
}

TEST_F(CollectionsWindowTest, BackReturnsToTheGamesScreenEveryTime) {
    // The second round catches anything the first trip leaves behind that would block the way in
    // or back.
    for (int round = 0; round < 2; ++round) {
        OpenCollections();
        EXPECT_EQ(TextAt("MainMenu/PlayerPanel/TitleObject/TitleText"), Localization::Get("collections"));
        EXPECT_FALSE(Menu().GamesWindow->IsShow());
        // Despite its name, this handler is the way back to the games screen.
        Window().OnBtnPlayClicked();
        world->Advance(2.5f);
        EXPECT_FALSE(Window().IsShow()) << round;
        EXPECT_TRUE(Menu().GamesWindow->IsShow()) << round;
        EXPECT_EQ(TextAt("MainMenu/PlayerPanel/TitleObject/TitleText"), Localization::Get("choose_game")) << round;
    }
}

TEST_F(CollectionsWindowTest, SpendingFillsAnItemAndAFullCollectionPaysItsReward) {
    OpenCollections();
    auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    // The last row has the highest collection id.
    CollectionListItem& row = *rows.back();
    // Id and level are copied as numbers, because the claim raises the level in the data and the
    // reward is worked out from the level before it.
    const int id = row.Data()->collectionId;
    const int level = row.Data()->level;
    // Plenty for the items here, so each spend is limited by what the item needs and not by what
    // the player has.
    Root().User->shards = 1000;

    // Spends on one item per pass until the collection is full. The limit of 8 ends the loop if
    // spending stops having an effect, instead of letting the test hang.
    for (int guard = 0; guard < 8 && !CollectionsSystem::IsComplete(*Rows().back()->Data()); ++guard) {
        CollectionItemListItem* open = nullptr;
        for (CollectionItemListItem* cell : Cells(*Rows().back())) {
            // Without a break, the last item that can still be pressed is taken.
            if (cell->BuyTicketButton->interactable)
                open = cell;
        }
        // An unfinished collection must have at least one item to spend on; without one there is
        // nothing to press.
        ASSERT_NE(open, nullptr);
        // Taken before the press, since the spend changes the item's shards.
        const int needed = open->Entity()->shardsRequired - open->Entity()->shards;
        const int before = Root().User->shards;
        open->BtnBuyTicketClicked();
        Menu().WarningWindow->OnOkClicked();
        world->Advance(4.5f); // the spend, then the user refresh
        EXPECT_EQ(Root().User->shards, before - needed);
        EXPECT_EQ(TextAt("MainMenu/PlayerPanel/FragmentsText"), std::to_string(before - needed));
        // The same cell is read after the refresh, which works because the list refills its cells
        // in place.
        EXPECT_FALSE(open->BuyTicketButton->interactable) << "the item is complete";
        EXPECT_TRUE(Window().IsShow());
    }
    CollectionListItem& full = *Rows().back();
    ASSERT_TRUE(full.RewardActive->ActiveSelf());
    // Read before the claim, so the check below measures the gain alone.
    const int bonus = Root().User->bonus;
    full.GetRewardBtnPressed();
    world->Advance(4.5f);
    // A collection with id 4 at level 1 would pay 4 * 1 * 5 = 20. The panel's label must show the
    // new total too, not just the user record.
    EXPECT_EQ(Root().User->bonus, bonus + id * level * 5);
    EXPECT_EQ(TextAt("MainMenu/PlayerPanel/BonusText"), std::to_string(bonus + id * level * 5));
    CollectionListItem& again = *Rows().back();
    EXPECT_EQ(again.Data()->level, level + 1);
    EXPECT_FALSE(again.RewardActive->ActiveSelf());
    EXPECT_TRUE(again.RewardPassive->ActiveSelf());
    // The next level starts from nothing, which is also why the claim state is gone again.
    EXPECT_FLOAT_EQ(again.LevelProgress->fillAmount, 0.f);
}

// A row of six items at 1280x720 and upright: every cell is wholly clear of the reward area beside it.
TEST_F(CollectionsWindowTest, ASixItemRowStaysClearOfTheRewardAtBothShapes) {
    for (glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{720, 1280}}) {
        SCOPED_TRACE(screen.x);
        // Set before the list is shown, so the row is built for this shape.
        engine::RenderService::Of(*world).SetScreenSize(screen);
        ShowList({MakeCollection(
            1, 1, {Item(1, 1, 10), Item(2, 1, 10), Item(3, 1, 10), Item(4, 1, 10), Item(5, 1, 10), Item(6, 1, 10)})});
        world->Frames(2);
        ASSERT_EQ(Rows().size(), 1u);
        const auto cells = Cells(*Rows()[0]);
        ASSERT_EQ(cells.size(), 6u);
        const auto bounds = [](engine::SceneObject& o) {
            return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
        };
        // The items hold 1 of 10, so the collection is incomplete and the passive reward is the
        // one on show.
        const auto reward = bounds(*Rows()[0]->GetSceneObject().Find("RewardPassive"));
        for (auto* cell : cells) {
            const auto b = bounds(cell->GetSceneObject());
            // Being clear along one axis is enough: the cell ends before the reward begins, or
            // lies wholly above or below it. Touching edges pass; a cell to the right of the
            // reward at the same height does not.
            const bool apart = b.x1 <= reward.x0 || b.y1 <= reward.y0 || b.y0 >= reward.y1;
            EXPECT_TRUE(apart) << "cell " << b.x0 << ".." << b.x1 << " reward " << reward.x0 << ".." << reward.x1;
        }
    }
}
