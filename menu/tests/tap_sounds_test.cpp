// The menu's tap sounds, heard through a recording audio sink: choosing a game, pressing a locked game or rate,
// and playing a rate each play their own key, once; every other button taps.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game_system/testing/client_fixture.h"
#include "menu/game_rates/game_rates_list_item.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_list_item.h"
#include "menu/games/games_window.h"
#include "menu/results/choose_game_result_window.h"
#include "menu/settings/settings_window.h"
#include "records/testing/record_builders.h"

using namespace Base;
using Base::Games::GamesListItem;
using ::UI::GameRates::GameRatesListItem;

namespace {

// The four rates are added whatever the level, so a level 1 game also has rows for rates 2 to 4.
// The locked-rate case below needs rate 2 to exist as a row.
std::shared_ptr<Network::GameEntity> Game(const std::string& id, int level) {
    auto game = Network::test::MakeGame(id, level, {}, {Network::test::MakeTickets(1)});
    for (int rateId = 1; rateId <= 4; ++rateId)
        game->rates.push_back(Network::test::MakeRate(rateId, 10));
    return game;
}

class TapSoundsTest : public test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // One game of level 1 and one of level 0, so the same list offers both a game that opens
        // and one that answers with the disabled sound.
        TakeUser(Network::test::MakeUser({Game("Fighter", 1), Game("Penalty", 0)}, 100));
        sounds = &RecordSounds();
    }
    // Shows the window before searching its items. A missing row throws, so the test fails with
    // the game's id instead of going on with a bad reference.
    GamesListItem& GameRow(const std::string& gameId) {
        Menu().GamesWindow->Show();
        for (::UI::BaseListItem* item : Menu().GamesWindow->Items()) {
            auto* row = static_cast<GamesListItem*>(item);
            // Inactive rows are passed over before their data is read, so the order of the two
            // checks matters.
            if (row->GetSceneObject().ActiveSelf() && row->Data()->gameId == gameId)
                return *row;
        }
        throw std::logic_error("no row for " + gameId);
    }
    GameRatesListItem& RateRow(const std::string& gameId, int rateId) {
        // Show takes no game, so the current game id has to be set before the window is shown.
        Root().CurrentGameId = gameId;
        Menu().GameRatesWindow->Show();
        for (::UI::BaseListItem* item : Menu().GameRatesWindow->Items()) {
            auto* row = static_cast<GameRatesListItem*>(item);
            if (row->GetSceneObject().ActiveSelf() && row->Data()->rateId == rateId)
                return *row;
        }
        throw std::logic_error("no rate row " + std::to_string(rateId));
    }
    // Keeps only the keys that start with "Tap_", in the order they were started and with repeats.
    // Other sounds don't disturb a comparison, while a tap played twice gives two entries and
    // fails it.
    std::vector<std::string> Taps() const {
        std::vector<std::string> taps;
        for (const std::string& key : sounds->started) {
            if (key.starts_with("Tap_"))
                taps.push_back(key);
        }
        return taps;
    }

    test::RecordingAudioSink* sounds = nullptr;
};

} // namespace

TEST_F(TapSoundsTest, EachTapPlaysItsOwnKeyOnce) {
    struct Case {
        const char* what;
        // The row is looked up inside the callback, after the sink has been cleared, so a tap key
        // started by merely showing the window would fail the case too.
        std::function<void()> tap;
        const char* key;
    } cases[] = {
        {"choosing a game the player may open", [this] { GameRow("Fighter").ItemClicked(); }, "Tap_Game"},
        {"a game of level 0", [this] { GameRow("Penalty").ItemClicked(); }, "Tap_Disabled_Item"},
        {"a rate above the game's level", [this] { RateRow("Fighter", 2).LockedItemPressed(); }, "Tap_Disabled_Item"},
        {"playing a rate", [this] { RateRow("Fighter", 1).PlayItemPressed(); }, "Tap_Stavka"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink gathers keys across cases; without the clear, the second case would still see
        // the first one's key.
        sounds->started.clear();
        c.tap();
        EXPECT_EQ(Taps(), std::vector<std::string>{c.key});
    }
}

// Every other button of the menu makes the tap sound: the player panel's, the windows' back buttons, the
// purchase window's choices, the tutorial prompt; a bought ticket sounds as the purchase window opens.
TEST_F(TapSoundsTest, EveryMenuButtonTaps) {
    // A failed ASSERT returns from this lambda only, so the test goes on to the next button. The
    // click is invoked on the button directly, without a pointer event.
    const auto pressed = [this](engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << o->Name();
        sounds->started.clear();
        button->onClick.Invoke();
        EXPECT_EQ(Taps(), std::vector<std::string>{"Tap_Game"}) << o->Name();
    };
    engine::SceneObject& menu = Menu().GetSceneObject();
    for (const char* name : {"BtnSettingsClicked", "BtnHelpClicked"})
        pressed(menu.FindDeep(name));
    Menu().SettingsWindow->Show();
    pressed(Menu().SettingsWindow->GetSceneObject().FindDeep("Hide"));
    // Called for its side effect: it selects the game and shows the rates window whose back button
    // is pressed next. The returned row is not needed.
    RateRow("Fighter", 1);
    pressed(Menu().GameRatesWindow->GetSceneObject().FindDeep("Hide"));
    pressed(Menu().GamesWindow->GetSceneObject().FindDeep("BoughtGamesBtnClicked"));

    // No button is pressed here, so the sink is cleared by hand before the call whose sound is
    // checked.
    sounds->started.clear();
    Menu().ShowChooseGameResult();
    EXPECT_EQ(Taps(), std::vector<std::string>{"Tap_Stavka"}) << "a purchase sounds";
    pressed(Menu().ChooseGameResultWindow->GetSceneObject().FindDeep("BtnQuitPressed"));
}
