// ChestsSystem: the process-wide chest store beside the collections and leaderboard stores; empty until chests
// carry contents.
#pragma once
#include "base/singlton.h"
#include "menu/treasures/chests_controller.h"

namespace Base::Chests {

class ChestsSystem : public Singlton<ChestsSystem> {
public:
    Treasures::ChestsController Controller;
};

} // namespace Base::Chests
