// SettingsWindow: music and sound volumes, the application version and the logout.
#pragma once
#include "ui_kit/base_window.h"

namespace engine::ui {
class Text;
class Slider;
} // namespace engine::ui

namespace Base::UI {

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
