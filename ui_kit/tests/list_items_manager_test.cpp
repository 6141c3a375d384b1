/*
 * Checks that a ListItemsManager reuses its rows as the record list shrinks and grows. Each update
 * uses its own value base (100, 200, 300), so the number a row shows tells which update last
 * filled it. The template row sits in the same container as its copies, which is why child counts
 * are one above the item count.
 */
#include "ui_kit/list_items_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"

using namespace UI;

namespace {
struct Record : Base::Network::BaseEntity {
    int value = 0;
};
struct Row : BaseListItem {
    // -1 marks a row that was never filled, as the records here start at 100.
    int shown = -1;
    void Init(std::shared_ptr<Base::Network::BaseEntity> entity) override {
        // Unchecked cast: the manager under test must only be given Record entities.
        shown = std::static_pointer_cast<Record>(entity)->value;
    }
};

EntityList Records(int n, int base) {
    EntityList list;
    for (int i = 0; i < n; ++i) {
        auto r = std::make_shared<Record>();
        r->value = base + i;
        list.push_back(r);
    }
    return list;
}
} // namespace

TEST(ListItemsManager, RowsArePooledAndFollowTheRecordOrder) {
    engine::test::TestWorld world;
    auto& container = world.CreateObject("Content");
    auto tpl = engine::MakeTemplate("GamesListItem", [](engine::SceneObject& root) { root.AddComponent<Row>(); });
    auto& templateRow = *engine::Instantiate(tpl, &container).GetComponent<Row>();
    ListItemsManager manager(&templateRow);

    manager.Update(Records(8, 100));
    ASSERT_EQ(manager.Items().size(), 8u);
    EXPECT_FALSE(templateRow.GetSceneObject().ActiveSelf());
    // The hidden template plus eight copies.
    EXPECT_EQ(container.ChildCount(), 9);

    manager.Update(Records(5, 200));
    EXPECT_EQ(manager.Items().size(), 8u);
    // Rows 0 to 4 now show 200 to 204; rows 5 to 7 are hidden and still hold 105 to 107 from the
    // first update.
    for (int i = 0; i < 8; ++i) {
        auto* row = static_cast<Row*>(manager.Items()[static_cast<size_t>(i)]);
        EXPECT_EQ(row->GetSceneObject().ActiveSelf(), i < 5) << i;
        EXPECT_EQ(row->shown, i < 5 ? 200 + i : 100 + i) << "hidden rows keep their old record";
        EXPECT_EQ(row->GetSceneObject().Name(), "GamesListItem");
    }
    manager.Update(Records(8, 300));
    EXPECT_EQ(container.ChildCount(), 9) << "refreshing with 8 again creates nothing";
    manager.Update({});
    for (auto* row : manager.Items())
        EXPECT_FALSE(row->GetSceneObject().ActiveSelf());
}
