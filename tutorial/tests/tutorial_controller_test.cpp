/*
 * Checks that a hint is shown once per event and that the seen flags outlive a restart. Each test
 * starts a controller whose callback records the ids shown, reports events to it, and compares
 * both that list and the stored "TutorialSave" text. The preferences must be open before Init,
 * which takes the stored flags over into the items.
 */
#include "tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/scene/testing/test_world.h"

using namespace Base::Tutorial;

namespace {
class TutorialControllerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Open(dir); }
    void TearDown() override { engine::Prefs::Reset(); }
    // The callback keeps a reference to shown, so the list must outlive the controller's use.
    TutorialController& Launch(engine::World& world, std::vector<int>& shown) {
        auto& obj = engine::Instantiate(TutorialController::MakeTemplate(), nullptr);
        auto* c = obj.GetComponent<TutorialController>();
        c->Init([&shown](const ItemData& item) { shown.push_back(item.Id); });
        (void)world;
        return *c;
    }
    // dir refers into folder, so folder must be declared first.
    engine::test::TempFolder folder{"ba_tutorial"};
    const std::filesystem::path& dir = folder.Path();
};
} // namespace

TEST_F(TutorialControllerTest, EachHintOnceEverAndRememberedAcrossRestarts) {
    std::vector<int> shown;
    {
        engine::test::TestWorld world;
        auto& c = Launch(world, shown);
        c.ReportEvent(0);
        c.ReportEvent(0);
        c.ReportEvent(7); // no such item
        EXPECT_EQ(shown, (std::vector<int>{0}));
        EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,0]})");
    }
    // Reopening the same folder stands for a restart: the second controller can know of event 0
    // only from what was stored.
    engine::Prefs::Reset();
    engine::Prefs::Open(dir);
    {
        engine::test::TestWorld world;
        auto& c = Launch(world, shown);
        c.ReportEvent(0);
        c.ReportEvent(2);
        EXPECT_EQ(shown, (std::vector<int>{0, 2}));
        EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,1]})");
    }
}

TEST_F(TutorialControllerTest, ShortOrUnreadableRecordsLeaveLaterHintsUnseenAndUnstored) {
    // The record has a flag for item 0 alone. Event 1 finds none and is shown, but the record
    // isn't lengthened to hold it.
    engine::Prefs::SetString("TutorialSave", R"({"State":[1]})");
    engine::test::TestWorld world;
    std::vector<int> shown;
    auto& c = Launch(world, shown);
    c.ReportEvent(0);
    c.ReportEvent(1);
    EXPECT_EQ(shown, (std::vector<int>{1}));
    EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1]})");
}

TEST_F(TutorialControllerTest, StoredFlagsBelongToItemIdsWhateverTheItemsOrder) {
    engine::Prefs::SetString("TutorialSave", R"({"State":[1,0,0]})");
    engine::test::TestWorld world;
    auto& obj = engine::Instantiate(TutorialController::MakeTemplate(), nullptr);
    auto* c = obj.GetComponent<TutorialController>();
    // Ids and positions differ on purpose. Showing event 2 must set the flag at index 2, giving
    // [1,0,1], although its item stands first.
    c->Items = {{2, "tutorial_collections", false}, {0, "tutorial_games", false}, {1, "tutorial_rates", false}};
    std::vector<int> shown;
    c->Init([&shown](const ItemData& item) { shown.push_back(item.Id); });
    EXPECT_FALSE(c->Items[0].Used) << "the item first in the array is event 2, never seen";
    EXPECT_TRUE(c->Items[1].Used) << "event 0 was stored as seen";
    c->ReportEvent(0);
    c->ReportEvent(2);
    EXPECT_EQ(shown, (std::vector<int>{2}));
    EXPECT_EQ(engine::Prefs::GetString("TutorialSave").value_or(""), R"({"State":[1,0,1]})");
}
