// LeaderboardController: the leaderboard rows last fetched, in the server's order.
#pragma once
#include <memory>
#include <vector>

#include "records/leaderboard_entity.h"

namespace Base::Leaderboards {

class LeaderboardController {
public:
    std::vector<std::shared_ptr<Network::LeaderboardEntity>> Items;

    void Init(std::vector<std::shared_ptr<Network::LeaderboardEntity>> items) { Items = std::move(items); }
};

} // namespace Base::Leaderboards
