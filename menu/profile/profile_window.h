// ProfileWindow and SettingsWindow: the player's profile with the leaderboard, and the settings.
#pragma once
#include <memory>
#include <vector>

#include "menu/base_window.h"
#include "network/entities/leaderboard_entity.h"

namespace engine::ui {
class Text;
class Slider;
} // namespace engine::ui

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
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* ExitText = nullptr;
    engine::ui::Text* VersionText = nullptr;
    engine::ui::Slider* MusicSlider = nullptr;
    engine::ui::Slider* SoundSlider = nullptr;

    void Show() override;
    /// Hides the window, then logs out (the login window follows whether the server's logout succeeds or not).
    void BtnLogoutPressed();
    void ChangeMusicVolume();
    void ChangeSoundVolume();

    static SettingsWindow& Build(engine::SceneObject& parent);
};

} // namespace Base::UI
