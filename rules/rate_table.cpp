/*
 * Computes a game's rates from its place in the list alone, so moving a game changes its prices.
 * Rows are built afresh on each call, and a lookup first has to find the game's index.
 */
#include "rules/rate_table.h"

namespace rules {

std::vector<std::shared_ptr<RateEntity>> RatesOf(size_t gameIndex) {
    std::vector<std::shared_ptr<RateEntity>> rates;
    for (int k = 0; k < 4; ++k) {
        // The third game's second rate has index 2 and k 1, so v is 4: cost 12, up to 400
        // experience, 20 bonus and 40 shards.
        const int v = static_cast<int>(gameIndex) + 1 + k;
        auto rate = std::make_shared<RateEntity>();
        rate->rateId = k + 1;
        rate->cost = 3 * v;
        rate->maxExperiencePrize = 100 * v;
        rate->maxBonusPrize = 5 * v;
        rate->maxShardPrize = 10 * v;
        rates.push_back(std::move(rate));
    }
    return rates;
}

std::shared_ptr<RateEntity> RateOf(const Base::MiniGames::GameData& games, std::string_view gameId, int rateId) {
    const auto& list = games.MiniGamesDatas;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Base::Network::MinigameTypeName(list[i]->Type) != gameId)
            continue;
        for (auto& rate : RatesOf(i)) {
            if (rate->rateId == rateId)
                return rate;
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace rules
