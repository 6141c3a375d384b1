// LeaderboardsSystem: the process-wide store of the leaderboard the profile window shows, replaced on every fetch.
#pragma once
#include <memory>
#include <vector>

#include "base/singlton.h"
#include "menu/profile/leaderboard_controller.h"

namespace Base::Leaderboards {

class LeaderboardsSystem : public Singlton<LeaderboardsSystem> {
public:
    LeaderboardController Controller;

    void Init(std::vector<std::shared_ptr<Network::LeaderboardEntity>> items) { Controller.Init(std::move(items)); }
};

} // namespace Base::Leaderboards
