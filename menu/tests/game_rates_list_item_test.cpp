// A rate row whose rate has no icon in the game's data: the row shows no picture instead of throwing, and the
// pooled row shows a picture again once its rate has one.
#include "menu/game_rates/game_rates_list_item.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/image.h"
#include "game_system/testing/client_fixture.h"
#include "menu/game_rates/game_rates_window.h"
#include "records/testing/record_builders.h"

using namespace Base;
using ::UI::GameRates::GameRatesListItem;

class GameRatesListItemTest : public test::ClientFixture {
protected:
    /// The rows of the rates window, by rate id, after showing it for `gameId`.
    std::map<int, GameRatesListItem*> ShowRates(const std::string& gameId) {
        Root().CurrentGameId = gameId;
        Menu().GameRatesWindow->Show();
        std::map<int, GameRatesListItem*> rows;
        for (::UI::BaseListItem* item : Menu().GameRatesWindow->Items()) {
            auto* row = static_cast<GameRatesListItem*>(item);
            if (row->GetSceneObject().ActiveSelf())
                rows[row->Data()->rateId] = row;
        }
        return rows;
    }
};

TEST_F(GameRatesListItemTest, ARateWithoutAnIconShowsNoPicture) {
    TakeUser(Network::test::MakeUser({Network::test::MakeGame("Penalty", 4)}));
    auto& datas = Root().MiniGamesDatas.MiniGamesDatas;
    const auto shipped = datas;
    for (auto& data : datas) {
        if (data->Type == Network::MinigameType::Penalty) {
            auto twoIcons = std::make_shared<MiniGames::MiniGameDataContainer>(*data);
            twoIcons->RatesIcons.resize(2);
            data = twoIcons;
        }
    }

    auto rows = ShowRates("Penalty");
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& [rateId, row] : rows) {
        SCOPED_TRACE(rateId);
        EXPECT_EQ(row->IconImage->GetSceneObject().ActiveSelf(), rateId <= 2);
    }
    EXPECT_EQ(rows[2]->IconImage->sprite->name, "icons/penalty_rate_2");

    datas = shipped;
    rows = ShowRates("Penalty");
    ASSERT_TRUE(rows[4]->IconImage->GetSceneObject().ActiveSelf());
    EXPECT_EQ(rows[4]->IconImage->sprite->name, "icons/penalty_rate_4");
}
