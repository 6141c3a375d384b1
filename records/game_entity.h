// The user's standing in one mini-game: its level, the stakes on offer and the tickets held per stake.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "records/base_entity.h"
#include "records/minigame_type.h"

namespace Base::Network {

/// One stake of a game. There is deliberately no lowest bonus prize.
struct RateEntity : BaseEntity {
    int rateId = 0; ///< 1-based within the game; also the rate's icon index + 1 and its star count
    int cost = 0;   ///< bonus points per ticket
    int maxExperiencePrize = 0;
    int minExperiencePrize = 0;
    int maxShardPrize = 0;
    int minShardPrize = 0;
    int maxBonusPrize = 0;
};
ENGINE_JSON_RECORD(RateEntity, rateId, cost, maxExperiencePrize, minExperiencePrize, maxShardPrize, minShardPrize,
                   maxBonusPrize)

/// The user's tickets of one rate. Tickets have no id: game + `rateId` name them.
struct TicketEntity : BaseEntity {
    /// `rateId` of the local training ticket, which never goes to the server.
    static constexpr int kTrainingRateId = -1;

    /// False while a game opened on a ticket of this rate is unfinished; opening the rate resumes it.
    bool isNew = false;
    int rateId = 0;
    int count = 0;
};
ENGINE_JSON_RECORD(TicketEntity, isNew, rateId, count)

struct GameEntity : BaseEntity {
    std::string gameId; ///< a MinigameType name
    /// Shown as stars, and the highest unlocked `rateId`.
    int level = 0;
    std::vector<std::shared_ptr<TicketEntity>> tickets;
    std::vector<std::shared_ptr<RateEntity>> rates;

    /// The kind named by `gameId`, compared case-sensitively. Throws std::invalid_argument for any other id.
    MinigameType GeType() const;
};
ENGINE_JSON_RECORD(GameEntity, gameId, level, tickets, rates)

} // namespace Base::Network
