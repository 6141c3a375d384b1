// One row of the leaderboard.
#pragma once
#include <string>

#include "engine/core/json.h"
#include "records/base_entity.h"

namespace Base::Network {

struct LeaderboardEntity : BaseEntity {
    int userId = 0;
    int position = 0; ///< place in the ranking, as the server numbers it
    std::string name;
    int wins = 0;
    int points = 0;
};
ENGINE_JSON_RECORD(LeaderboardEntity, userId, position, name, wins, points)

} // namespace Base::Network
