/*
 * Checks prizes over the rate table's rows and ending rules over hand-written records. Random
 * prizes are drawn many times from a seeded source, so a range error has many chances to show and
 * a failing run repeats. The tomb tests tie offers to wins: offers climb by step, and a finished
 * walk has to pay more than the last of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "rules/prizes.h"
#include "rules/rate_table.h"

namespace {

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;
using rules::Ending;

// A tomb record holds two entries per step, so ten entries make a five-step walk; the Penalty
// cases use the same helper with one entry per kick.
GameTurnEntity Walk(std::vector<int> state, bool finished) {
    GameTurnEntity record;
    record.state = std::move(state);
    record.finished = finished;
    return record;
}

// What a rate row and the purchase window advertise is the whole of what any ending can pay.
TEST(Prizes, EveryEndingPaysWithinTheRatesRanges) {
    rules::SeededRandom random(11);
    const GameTurnEntity won = Walk({0, 1, 1, 0, 0, 1, 1, 0, 0, 1}, true);
    // Two survived steps and three unplayed ones: an unfinished walk with an offer to take, which
    // the TookOffer row needs.
    const GameTurnEntity offering = Walk({0, 1, 1, 0, -1, -1, -1, -1, -1, -1}, false);
    for (size_t game = 0; game < 4; ++game) {
        for (const auto& rate : rules::RatesOf(game)) {
            for (int i = 0; i < 200; ++i) {
                for (const auto& [ending, type, record] : {std::tuple{Ending::Won, MinigameType::Penalty, won},
                                                           {Ending::Won, MinigameType::RelicHunter, won},
                                                           {Ending::Lost, MinigameType::Penalty, won},
                                                           {Ending::TookOffer, MinigameType::RelicHunter, offering}}) {
                    const auto p = rules::PrizesOf(ending, type, *rate, record, random);
                    const std::string what = "game " + std::to_string(game) + " rate " + std::to_string(rate->rateId);
                    ASSERT_GE(p.experience, rate->minExperiencePrize) << what;
                    ASSERT_LE(p.experience, rate->maxExperiencePrize) << what;
                    ASSERT_GE(p.shardsPrize, rate->minShardPrize) << what;
                    ASSERT_LE(p.shardsPrize, rate->maxShardPrize) << what;
                    ASSERT_LE(p.bonusPrize, rate->maxBonusPrize) << what;
                    // Checks both directions at once: a loss must not pay a bonus, and a win or a
                    // taken offer must pay at least 1.
                    ASSERT_EQ(p.bonusPrize > 0, ending != Ending::Lost) << what << ": only a loss pays no bonus";
                }
            }
        }
    }
}

TEST(Prizes, ATombOfferGrowsWithTheStepsAndAFullWalkPaysMore) {
    const auto rate = rules::RatesOf(2)[0]; // the tomb's first rate: bonus up to 15
    ASSERT_EQ(rate->maxBonusPrize, 15);
    // Each of the five steps adds 15 / 5 = 3; before the first step and after the fifth there is
    // nothing to take.
    const std::vector<int> offers{rules::TombOffer(*rate, 0, 5), rules::TombOffer(*rate, 1, 5),
                                  rules::TombOffer(*rate, 2, 5), rules::TombOffer(*rate, 3, 5),
                                  rules::TombOffer(*rate, 4, 5), rules::TombOffer(*rate, 5, 5)};
    EXPECT_EQ(offers, (std::vector<int>{0, 3, 6, 9, 12, 0}));
    Base::Network::RateEntity small;
    // A fifth of 2 is below 1, so this reaches the minimum offer.
    small.maxBonusPrize = 2;
    EXPECT_EQ(rules::TombOffer(small, 1, 5), 1) << "an offer is never nothing while the walk goes on";
    EXPECT_EQ(rules::TombOffer(Base::Network::RateEntity{}, 1, 5), 0) << "a rate without a bonus offers none";

    rules::SeededRandom random(3);
    const GameTurnEntity won = Walk({0, 1, 1, 0, 0, 1, 1, 0, 0, 1}, true);
    // The last offer of a five-step walk is 12, after step 4, so a win has 13 to 15 left to draw
    // from.
    for (int i = 0; i < 200; ++i)
        ASSERT_GT(rules::PrizesOf(Ending::Won, MinigameType::RelicHunter, *rate, won, random).bonusPrize, 12);
    const GameTurnEntity two = Walk({0, 1, 1, 0, -1, -1, -1, -1, -1, -1}, false);
    EXPECT_EQ(rules::PrizesOf(Ending::TookOffer, MinigameType::RelicHunter, *rate, two, random).bonusPrize, 6);
}

TEST(Prizes, AGameEndsByItsLastTurnOrByTakingAnOffer) {
    const auto rate = rules::RatesOf(2)[0];
    struct Case {
        MinigameType type;
        GameTurnEntity record;
        int lastPosition;
        std::optional<Ending> ending;
    };
    // In the finished tomb cases a last pair of 1, 0 is a win for door 1 and 0, 1 is a loss, so
    // door 1's entry comes first in its pair. Reading the position as an offset into the pair
    // would swap the two results.
    const std::vector<Case> cases{
        {MinigameType::Penalty, Walk({0, 1, -1}, true), 1, Ending::Won},
        {MinigameType::Penalty, Walk({0, 0, 0}, true), 2, Ending::Lost},
        {MinigameType::Penalty, Walk({0, -1, -1}, false), 0, std::nullopt}, // unfinished, nothing on offer
        {MinigameType::RelicHunter, Walk({0, 1, -1, -1}, false), 0, Ending::TookOffer},
        {MinigameType::RelicHunter, Walk({-1, -1, -1, -1}, false), 0, std::nullopt}, // no step yet
        {MinigameType::RelicHunter, Walk({0, 1, 1, 0}, true), 1, Ending::Won},
        {MinigameType::RelicHunter, Walk({0, 1, 0, 1}, true), 1, Ending::Lost},
        {MinigameType::AlienInvasion, Walk({-1}, true), 0, Ending::Lost}, // no slot played: not won
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::EndingNow(c.type, *rate, c.record, c.lastPosition), c.ending)
            << ::testing::PrintToString(c.record.state);
}

} // namespace
