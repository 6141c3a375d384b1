// ProfileWindow and SettingsWindow: the player's profile with the leaderboard, and the settings.
#pragma once
#include <memory>
#include <vector>

#include "menu/base_window.h"
#include "network/entities/leaderboard_entity.h"

namespace Base::UI {

class ProfileWindow : public ::UI::BaseWindow {
public:
    void SetRows(std::vector<std::shared_ptr<Network::LeaderboardEntity>> rows) { _rows = std::move(rows); }
    static ProfileWindow& Build(engine::SceneObject& parent);

private:
    std::vector<std::shared_ptr<Network::LeaderboardEntity>> _rows;
};

class SettingsWindow : public ::UI::BaseWindow {
public:
    static SettingsWindow& Build(engine::SceneObject& parent);
};

} // namespace Base::UI
