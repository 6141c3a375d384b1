/*
 * Checks the game descriptions in two ways: as loaded from the shipped assets, and as decoded from
 * JSON written inline. Load gives up on a missing asset and names it in its error, while
 * LoadAvailable skips what it can't use, logs a warning and keeps the rest in order. The asset
 * tests therefore depend on the shipped files and their language table; the decoding and reward
 * tests need neither.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "base/localization.h"
#include "catalogue/game_data.h"
#include "engine/core/log.h"

using namespace Base::MiniGames;
using Base::Network::MinigameType;

TEST(GameDataAssets, ShippedAssetsDescribeEachGameOnceInMenuOrder) {
    auto loaded = GameData::Load();
    // Stops the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const auto& datas = loaded->MiniGamesDatas;
    ASSERT_EQ(datas.size(), 4u);
    std::vector<MinigameType> order;
    // Sets drop duplicates, so their sizes at the end tell how many distinct scenes and text keys
    // there are.
    std::set<std::string> scenes, keys;
    for (const auto& data : datas) {
        order.push_back(data->Type);
        EXPECT_FALSE(data->GameSceneName.empty());
        EXPECT_FALSE(data->Icon.empty());
        EXPECT_FALSE(data->Name.empty());
        EXPECT_FALSE(data->Description.empty());
        EXPECT_GE(data->Turns, 1);
        // Every game offers four rates, offline and on the server, and each rate shows its own icon.
        ASSERT_EQ(data->RatesIcons.size(), 4u) << data->GameSceneName;
        // Rate ids count from 1, so rate 4 takes the icon at index 3.
        EXPECT_EQ(data->GetRateIcon(4), data->RatesIcons[3]);
        scenes.insert(data->GameSceneName);
        keys.insert(data->Name);
        keys.insert(data->Description);
    }
    EXPECT_EQ(order, (std::vector<MinigameType>{MinigameType::Fighter, MinigameType::Penalty, MinigameType::RelicHunter,
                                                MinigameType::AlienInvasion}));
    EXPECT_EQ(scenes.size(), 4u);
    // Four names and four descriptions give eight keys only if no two games share one and no name
    // doubles as a description.
    EXPECT_EQ(keys.size(), 8u);
    // The two single-turn games end after their one decisive move; the penalty state has three kick slots.
    EXPECT_EQ(loaded->GetMiniGameDataContainer("Fighter")->Turns, 1);
    EXPECT_EQ(loaded->GetMiniGameDataContainer("AlienInvasion")->Turns, 1);
    EXPECT_LE(loaded->GetMiniGameDataContainer("Penalty")->Turns, 3);
}

TEST(GameDataAssets, EveryTextKeyIsInTheLanguageFile) {
    auto loaded = GameData::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const auto& table = Base::Localization::Instance();
    for (const auto& data : loaded->MiniGamesDatas) {
        // Name and Description hold keys into the language table, not text to show, so a missing
        // entry is caught here by its key.
        EXPECT_TRUE(table.Has(data->Name)) << data->Name;
        EXPECT_TRUE(table.Has(data->Description)) << data->Description;
    }
}

TEST(GameDataAssets, LookupsMatchExactlyAndMissOtherwise) {
    auto loaded = GameData::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const GameData& data = loaded.value();
    auto fighter = data.GetMiniGameDataContainer("Fighter");
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->Type, MinigameType::Fighter);
    // Both lookups must lead to the same container, not to two equal ones.
    EXPECT_EQ(data.GetMiniGameDataBySceneName(fighter->GameSceneName), fighter);
    EXPECT_EQ(data.GetMiniGameDataContainer("fighter"), nullptr);
    EXPECT_EQ(data.GetMiniGameDataContainer("Chess"), nullptr);
    EXPECT_EQ(data.GetMiniGameDataContainer(""), nullptr);
    EXPECT_EQ(data.GetMiniGameDataBySceneName(""), nullptr);
    EXPECT_EQ(data.GetMiniGameDataBySceneName("Start"), nullptr);
    // A default-constructed GameData holds no games, so even a valid name finds nothing.
    EXPECT_EQ(GameData().GetMiniGameDataContainer("Fighter"), nullptr);
}

TEST(GameDataAssets, LoadFailsOnAMissingAsset) {
    // The good asset comes first to show that one missing asset is enough to fail the whole load.
    auto loaded = GameData::Load({"games/fighter", "games/no_such_game"});
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("games/no_such_game"), std::string::npos);
}

TEST(GameDataAssets, LoadAvailableSkipsEachUnusableAssetWithALogLine) {
    // Must exist before the load, so that the warnings are captured.
    engine::LogCapture log;
    // The bad entries stand between and after the good ones, so skipping moves the penalty game
    // from position 2 to index 1.
    const GameData data =
        GameData::LoadAvailable({"games/fighter", "games/no_such_game", "games/penalty", "Languages/ru"});
    ASSERT_EQ(data.MiniGamesDatas.size(), 2u) << "the two good games stay, in order";
    EXPECT_EQ(data.MiniGamesDatas[0]->Type, MinigameType::Fighter);
    EXPECT_EQ(data.MiniGamesDatas[1]->Type, MinigameType::Penalty);
    // One warning for the missing asset and one for the file that isn't game data, counted before
    // the last load below adds to the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "games/no_such_game"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Languages/ru")) << "a file that is no game data";
    EXPECT_TRUE(GameData::LoadAvailable({"games/no_such_game"}).MiniGamesDatas.empty());
}

TEST(MiniGameDataDecoding, RejectsAssetsTheGamesCannotPlay) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a fragment the error must contain. A missing Turns is reported like 0, as
    // below 1, while the string "3" is not converted and the error names the field. Game names are
    // case-sensitive, so "fighter" is unknown.
    const Case cases[] = {
        {"not json", "not JSON"},
        {R"({"Type":"Chess","Turns":1})", "unknown game"},
        {R"({"Type":"fighter","Turns":1})", "unknown game"},
        {R"({"Type":"Fighter","Turns":0})", "below 1"},
        {R"({"Type":"Fighter"})", "below 1"},
        {R"({"Type":"Penalty","Turns":4})", "three kicks"},
        {R"({"Type":"Fighter","Turns":"3"})", "Turns"},
        {R"({"Type":"Fighter","Turns":1,"RatesIcons":"icons/a"})", "RatesIcons"},
    };
    for (const auto& c : cases) {
        auto decoded = DecodeMiniGameData(c.text);
        ASSERT_FALSE(decoded.ok()) << c.text;
        EXPECT_NE(decoded.error().find(c.reason), std::string::npos) << c.text << " -> " << decoded.error();
    }
    // Three turns is the highest the penalty game accepts, as 4 is refused above. Icon, Name and
    // Description may be absent, and two icons are enough for the decoder; the count of four is
    // checked on the shipped assets only.
    auto penalty = DecodeMiniGameData(R"({"Type":"Penalty","GameSceneName":"P","Turns":3,"RatesIcons":["a","b"]})");
    ASSERT_TRUE(penalty.ok()) << penalty.error();
    EXPECT_EQ(penalty->Type, MinigameType::Penalty);
    EXPECT_EQ(penalty->GetRateIcon(2), "b");
}

TEST(MiniGameDataDecoding, RateIconOutsideTheListIsAnIndexError) {
    MiniGameDataContainer data;
    data.RatesIcons = {"one", "two"};
    EXPECT_EQ(data.GetRateIcon(1), "one");
    // Valid ids run from 1 to the list's size, here 1 and 2, so 0, 3 and -1 must all throw instead
    // of reading outside the list.
    EXPECT_THROW(data.GetRateIcon(0), std::out_of_range);
    EXPECT_THROW(data.GetRateIcon(3), std::out_of_range);
    EXPECT_THROW(data.GetRateIcon(-1), std::out_of_range);
}

TEST(CollectionBonusReward, IsIdTimesLevelTimesFiveAndSaturates) {
    struct Case {
        int id, level, reward;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 429496729 x 1 x 5 is 2147483645, the largest multiple of five that fits an int; one id more
    // would saturate. kMax x kMax x 5 is about 2.3e19, beyond even a signed 64-bit integer, so
    // widening alone can't give the right answer. Negative products saturate at the minimum
    // instead.
    const Case cases[] = {
        {3, 2, 30},         {4, 2, 40},         {1, 0, 0},       {0, 7, 0},
        {7, 1, 35},         {kMax, kMax, kMax}, {kMax, 1, kMax}, {429496729, 1, 2147483645},
        {kMin, kMax, kMin}, {-3, 2, -30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::GetCollectionBonusReward(c.id, c.level), c.reward) << c.id << " x " << c.level;
    }
}
