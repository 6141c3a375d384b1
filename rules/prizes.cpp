/*
 * Decides how a game ends and what it pays. EndingNow settles the ending from the record, and
 * PrizesOf turns that ending into prizes within the rate's bounds. Both go through BonusOffer, so
 * an offer that can be taken and the bonus paid for it come from the same formula. Only PrizesOf
 * draws random numbers, and a lost game takes none.
 */
#include "rules/prizes.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "rules/turn_rules.h"

namespace rules {

namespace {

// Multiplies in 64 bits before dividing, so the product cannot overflow and the fraction is
// dropped only once: 50 * 2 / 5 is 20.
int Scaled(int value, int part, int whole) {
    return whole <= 0 ? 0 : static_cast<int>(static_cast<int64_t>(value) * part / whole);
}

// A value that was fixed by hand, pulled into a range that might not hold it.
int Within(int value, int lo, int hi) {
    // With reversed bounds lo wins: a value of 10 between 8 and 3 gives 8.
    return std::max(lo, std::min(value, std::max(lo, hi)));
}

int Steps(const GameTurnEntity& record) {
    return static_cast<int>(record.state.size() / 2);
}

} // namespace

int TombOffer(const RateEntity& rate, int stepsDone, int steps) {
    if (rate.maxBonusPrize < 1 || stepsDone <= 0 || stepsDone >= steps)
        return 0;
    // At least 1, since 0 means no offer: a top prize of 2 after 1 of 5 steps scales to 0 but
    // offers 1.
    return std::max(1, Scaled(rate.maxBonusPrize, stepsDone, steps));
}

int BonusOffer(MinigameType type, const RateEntity& rate, const GameTurnEntity& record) {
    if (type != MinigameType::RelicHunter || record.finished)
        return 0;
    return TombOffer(rate, TombStepsPlayed(record), Steps(record));
}

Ending ByLastTurn(MinigameType type, const GameTurnEntity& record, int lastPosition) {
    try {
        // An unplayed slot reads as -1 and so counts as lost too.
        return record.Result(type, lastPosition) > 0 ? Ending::Won : Ending::Lost;
    } catch (const std::exception&) {
        return Ending::Lost; // no turn was played there
    }
}

std::optional<Ending> EndingNow(MinigameType type, const RateEntity& rate, const GameTurnEntity& record,
                                int lastPosition) {
    if (record.finished)
        return ByLastTurn(type, record, lastPosition);
    if (BonusOffer(type, rate, record) > 0)
        return Ending::TookOffer;
    return std::nullopt;
}

GameResultEntity PrizesOf(Ending ending, MinigameType type, const RateEntity& rate, const GameTurnEntity& record,
                          RandomSource& random) {
    GameResultEntity result;
    if (ending == Ending::Lost) {
        result.experience = Within(10, rate.minExperiencePrize, rate.maxExperiencePrize);
        result.shardsPrize = Within(5, rate.minShardPrize, rate.maxShardPrize);
        return result;
    }
    const int experience = Inclusive(random, rate.minExperiencePrize, rate.maxExperiencePrize);
    const int shards = Inclusive(random, rate.minShardPrize, rate.maxShardPrize);
    const int points = 100 * rate.rateId;
    if (ending == Ending::TookOffer) {
        const int done = TombStepsPlayed(record), steps = Steps(record);
        result.bonusPrize = BonusOffer(type, rate, record);
        // Only the part above the minimum shrinks with the steps done: a minimum of 20 and a draw
        // of 50 after 2 of 5 steps pay 20 + 12 = 32.
        result.experience = rate.minExperiencePrize + Scaled(experience - rate.minExperiencePrize, done, steps);
        result.shardsPrize = rate.minShardPrize + Scaled(shards - rate.minShardPrize, done, steps);
        result.points = Scaled(points, done, steps);
        return result;
    }
    int lowest = 1;
    if (type == MinigameType::RelicHunter) {
        // Walking on past an offer never pays less than the offer declined.
        const int steps = Steps(record);
        // A top prize of 100 over 5 steps last offers 80, so the win draws from 81 to 100. The min
        // keeps the range valid when the offer already equals the top prize, as with a top prize
        // of 1.
        lowest = std::min(rate.maxBonusPrize, TombOffer(rate, steps - 1, steps) + 1);
    }
    result.bonusPrize = rate.maxBonusPrize < 1 ? 0 : Inclusive(random, std::max(1, lowest), rate.maxBonusPrize);
    result.experience = experience;
    result.shardsPrize = shards;
    result.points = points;
    return result;
}

} // namespace rules
