/*
 * Checks how a count selects the Russian form of a noun, first as a bare rule and then through
 * text lookup. The lookup tests share the Localization singleton, so each resets it before use and
 * again at the end, to keep its entries out of other tests.
 */
#include "base/counted_text.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/localization.h"
#include "engine/scene/testing/test_world.h"

using namespace Base;

TEST(CountedText, RussianFormAfterACount) {
    // The last two digits take precedence over the last one: 21 is One, but 11 and 111 are Many.
    // The sign is ignored, so -1 is One. INT64_MIN has no positive counterpart in int64_t; it ends
    // in 08 and is Many.
    const struct {
        int64_t count;
        PluralForm form;
    } cases[] = {
        {0, PluralForm::Many},  {1, PluralForm::One},    {2, PluralForm::Few},          {4, PluralForm::Few},
        {5, PluralForm::Many},  {11, PluralForm::Many},  {12, PluralForm::Many},        {14, PluralForm::Many},
        {20, PluralForm::Many}, {21, PluralForm::One},   {22, PluralForm::Few},         {25, PluralForm::Many},
        {101, PluralForm::One}, {111, PluralForm::Many}, {112, PluralForm::Many},       {1004, PluralForm::Few},
        {-1, PluralForm::One},  {-13, PluralForm::Many}, {INT64_MIN, PluralForm::Many},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RussianPlural(c.count), c.form) << c.count;
}

TEST(CountedText, PicksTheFormKeyAndFallsBackToTheKey) {
    engine::test::TestWorld world;
    Localization::ResetInstance();
    // There is no separate key for Many: 13 uses plain "cost", while 1 and 21 use "cost_one" and 3
    // uses "cost_few".
    Localization::Instance().Load(
        {"ru",
         {{"cost", "{0} бонусов"}, {"cost_one", "{0} бонус"}, {"cost_few", "{0} бонуса"}, {"paid", "Оплачено: {0}"}}});
    EXPECT_EQ(CountedText("cost", 1), "1 бонус");
    EXPECT_EQ(CountedText("cost", 3), "3 бонуса");
    EXPECT_EQ(CountedText("cost", 13), "13 бонусов");
    EXPECT_EQ(CountedText("cost", 21), "21 бонус");
    EXPECT_EQ(CountedText("paid", 2), "Оплачено: 2") << "a key without forms serves every count";
    EXPECT_EQ(CountedText("missing", 1), "missing") << "a missing key shows as itself";
    Localization::ResetInstance();
}

// The shipped texts that print a count of bonuses carry all three forms.
TEST(CountedText, ShippedBonusTextsAgreeWithTheirCount) {
    engine::test::TestWorld world;
    // Nothing is loaded by hand after this reset, so the texts compared below have to come from
    // the new instance itself.
    Localization::ResetInstance();
    const struct {
        const char* key;
        int64_t count;
        const char* text;
    } cases[] = {
        {"rate_cost", 1, "1 бонус"},
        {"rate_cost", 2, "2 бонуса"},
        {"rate_cost", 11, "11 бонусов"},
        {"rate_cost", 150, "150 бонусов"},
        {"ticket_paid", 21, "Оплачено: 21 бонус"},
        {"ticket_paid", 34, "Оплачено: 34 бонуса"},
        {"ticket_paid", 500, "Оплачено: 500 бонусов"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountedText(c.key, c.count), c.text) << c.key << " " << c.count;
    Localization::ResetInstance();
}
