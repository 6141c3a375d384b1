// Back from a kept game: the prizes fly to the player panel, whose counters climb from the figures shown before the
// game to the fresh record's; a level filled or a rate opened shows the card; a tap ends each part at once.
#include "menu/reward/reward_moment.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "base/text_format.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_system/testing/client_fixture.h"
#include "menu/player_panel.h"
#include "records/testing/record_builders.h"
#include "ui_kit/reward_ledger.h"

namespace {

// Experience is the same in every record, so two records differ only in the level, prizes and
// games passed in.
std::shared_ptr<Base::Network::UserEntity> User(int level, int bonus, int shards,
                                                std::vector<std::pair<std::string, int>> games) {
    auto user = Base::Network::test::MakeUser({}, bonus);
    user->level = level;
    user->experience = 300;
    user->experienceForNextLevel = 1000;
    user->shards = shards;
    for (auto& [id, gameLevel] : games)
        user->games.push_back(Base::Network::test::MakeGame(id, gameLevel));
    return user;
}

class RewardMomentTest : public Base::test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // The ledger is shared by the whole process. Clearing it after the base set-up also drops
        // anything noted while the menu started, and clearing it again in TearDown keeps a pending
        // prize from reaching another test.
        UI::RewardLedger::Instance().Forget();
    }
    void TearDown() override {
        UI::RewardLedger::Instance().Forget();
        ClientFixture::TearDown();
    }
    // Takes the name by the same route as the game data, id to key to translated text; the id must
    // be known, as the result is used unchecked.
    std::string Name(const char* gameId) {
        return Base::Localization::Get(Root().MiniGamesDatas.GetMiniGameDataContainer(gameId)->Name);
    }
    /// The menu shows `before`, a kept game credits 14 coins and 34 shards, and the fresh record `after` arrives.
    UI::RewardMoment& Return(const Base::Network::UserEntity& before, const Base::Network::UserEntity& after) {
        // The order matters: the first call notes the figures to count from, the pending prizes
        // mark a kept game, and the second call finds both and starts the moment.
        Menu().ShowUser(before);
        UI::RewardLedger::Instance().Pending = UI::CreditedPrizes{14, 34, 1500};
        Menu().ShowUser(after);
        return *Menu().RewardMoment;
    }
    void Tap() {
        // The point is near a corner, away from any card or flyer, because a tap anywhere must do.
        // A frame between press and release keeps them apart.
        engine::Input::Of(*world).PointerDown({40, 40});
        world->Frames(1);
        engine::Input::Of(*world).PointerUp({40, 40});
        world->Frames(1);
    }
};

TEST_F(RewardMomentTest, TheRatesAGameOpensAreListedGameByGame) {
    // Penalty goes from 1 to 3 and opens rates 2 and 3; RelicHunter makes the same climb but lists
    // only 3; Fighter stays at 4. The second record has its games in another order, so they must
    // be matched by id.
    const auto before = UI::PlayerStanding::Of(*User(1, 0, 0, {{"Penalty", 1}, {"RelicHunter", 1}, {"Fighter", 4}}));
    const auto now = User(2, 0, 0, {{"Fighter", 4}, {"Penalty", 3}, {"RelicHunter", 3}, {"AlienInvasion", 2}});
    const auto rate = [](const std::string& game, int r) {
        return Base::FormatText(Base::Localization::Get("level_up_rate"), game, r);
    };
    // The tomb's second rate is not offered, a game at its top opens nothing, a game new to the record opens nothing.
    EXPECT_EQ(
        UI::RewardMoment::OpenedRates(before, *now),
        (std::vector<std::string>{rate(Name("Penalty"), 2), rate(Name("Penalty"), 3), rate(Name("RelicHunter"), 3)}));
}

TEST_F(RewardMomentTest, PrizesFlyAndCountUpThenTheLevelCardShowsAndGoes) {
    auto& sounds = RecordSounds();
    // The figures agree with the credited prizes: 994 + 14 = 1008 coins and 200 + 34 = 234 shards.
    // The level and Penalty's level both rise from 1 to 2, so the card has a number and an opened
    // rate to show.
    const auto before = User(1, 994, 200, {{"Penalty", 1}});
    const auto after = User(2, 1008, 234, {{"Penalty", 2}});
    auto& moment = Return(*before, *after);
    // The fresh record has already been handed to the menu, yet the panel must still show the old
    // figures one frame into the moment.
    world->Frames(1);
    ASSERT_TRUE(moment.Running());
    EXPECT_EQ(Menu().PlayerPanel->BonusText->text, "994") << "the panel starts from what it showed";
    EXPECT_EQ(Menu().PlayerPanel->LevelText->text, "1");
    world->Advance(0.5f);
    EXPECT_TRUE(moment.CoinFlyers.front()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(moment.ShardFlyers.front()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(moment.LevelUpCard->ActiveSelf()) << "the card waits for the flight";
    // Two seconds in all, by which the flight is over and the card is up but has not yet gone.
    world->Advance(1.5f);
    EXPECT_EQ(Menu().PlayerPanel->BonusText->text, "1008");
    EXPECT_EQ(Menu().PlayerPanel->FragmentsText->text, "234");
    EXPECT_EQ(Menu().PlayerPanel->LevelText->text, "2");
    ASSERT_TRUE(moment.LevelUpCard->ActiveSelf());
    EXPECT_EQ(moment.LevelUpNumberText->text, "2");
    // Only the game's name is looked for, so the wording around it may change.
    EXPECT_NE(moment.LevelUpUnlocksText->text.find(Name("Penalty")), std::string::npos)
        << moment.LevelUpUnlocksText->text;
    // The number of landing sounds is left open, while the card's sound must play exactly once.
    EXPECT_GE(sounds.Count("Tap_Stavka"), 1) << "a landing sounds";
    EXPECT_EQ(sounds.Count("Win"), 1) << "so does the card";
    world->Advance(UI::RewardMoment::kCardTime + 0.1f);
    EXPECT_FALSE(moment.GetSceneObject().ActiveSelf()) << "the card goes by itself";
    // The prizes are used up, so a later refresh of the menu does not play them again.
    EXPECT_FALSE(UI::RewardLedger::Instance().Pending.has_value());
}

TEST_F(RewardMomentTest, ATapEndsTheFlightAndASecondClosesTheCard) {
    auto& moment = Return(*User(1, 994, 200, {}), *User(2, 1008, 234, {}));
    world->Frames(3);
    // The flight has barely begun after three frames, so the final figures can only come from the
    // tap. The level rises from 1 to 2, which is why the card appears at once.
    Tap();
    EXPECT_EQ(Menu().PlayerPanel->BonusText->text, "1008") << "the counters jump to the end";
    EXPECT_FALSE(moment.CoinFlyers.front()->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(moment.LevelUpCard->ActiveSelf());
    Tap();
    EXPECT_FALSE(moment.GetSceneObject().ActiveSelf());
}

TEST_F(RewardMomentTest, NothingPlaysWithoutAKeptGameOrWithoutAFigureToCountFrom) {
    // Both records have level 1 and no games, so no card is due and only the flight can play.
    const auto before = User(1, 994, 200, {});
    const auto after = User(1, 1008, 234, {});
    Menu().ShowUser(*before);
    Menu().ShowUser(*after);
    EXPECT_FALSE(Menu().RewardMoment->Running()) << "a refresh that no game preceded";
    // Forgetting drops the figures shown so far, and only then are prizes set, which leaves a kept
    // game with no starting point. The panel must still take the new figures directly.
    UI::RewardLedger::Instance().Forget();
    UI::RewardLedger::Instance().Pending = UI::CreditedPrizes{14, 34, 10};
    Menu().ShowUser(*after);
    EXPECT_FALSE(Menu().RewardMoment->Running()) << "nothing shown before to count from";
    EXPECT_EQ(Menu().PlayerPanel->BonusText->text, "1008");
    // Without a level or a rate, the flight ends the moment.
    Menu().ShowUser(*before);
    // Now both conditions hold, the figures shown before and the pending prizes, so this refresh
    // does start the moment.
    UI::RewardLedger::Instance().Pending = UI::CreditedPrizes{14, 34, 10};
    Menu().ShowUser(*after);
    ASSERT_TRUE(Menu().RewardMoment->Running());
    // Enough for the flight, and with no card to wait for the moment must be over by then.
    world->Advance(2.f);
    EXPECT_FALSE(Menu().RewardMoment->Running());
    EXPECT_FALSE(Menu().RewardMoment->LevelUpCard->ActiveSelf());
}

} // namespace
