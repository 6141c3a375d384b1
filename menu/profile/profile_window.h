// ProfileWindow: the player's profile with the leaderboard.
#pragma once
#include <memory>
#include <vector>

#include "records/leaderboard_entity.h"
#include "ui_kit/base_window.h"

namespace Base::UI {

class ProfileWindow : public ::UI::BaseWindow {
public:
    void SetRows(std::vector<std::shared_ptr<Network::LeaderboardEntity>> rows) { _rows = std::move(rows); }
    static ProfileWindow& Build(engine::SceneObject& parent);

private:
    std::vector<std::shared_ptr<Network::LeaderboardEntity>> _rows;
};

} // namespace Base::UI
