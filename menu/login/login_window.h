// LoginWindow: the first screen. Validates login and password, remembers them on request, picks the network
// mode and hands the sign-in to the root object; also the guest, demo and offline entries.
#pragma once
#include "network/network_system.h"
#include "ui_kit/base_window.h"

namespace engine::ui {
class Text;
class InputField;
class Toggle;
} // namespace engine::ui

namespace UI::Login {

class LoginWindow : public BaseWindow {
public:
    static constexpr const char* SettingName = "Login";

    engine::ui::Text* Title1Text = nullptr;
    engine::ui::Text* Title2Text = nullptr;
    engine::ui::Text* PlaceholderLoginText = nullptr;
    engine::ui::Text* PlaceholderPasswordText = nullptr;
    engine::ui::Text* ToggleText = nullptr;
    engine::ui::Text* EnterText = nullptr;
    engine::ui::Text* HelpText = nullptr;
    engine::ui::Text* GuestModeText = nullptr;
    engine::ui::InputField* LoginInput = nullptr;
    engine::ui::InputField* PasswordInput = nullptr;
    engine::ui::Toggle* RememberToggle = nullptr;
    /// Beside the toggle: shown while no protected storage answers, as the password is then kept for this run only.
    engine::ui::Text* RememberNoteText = nullptr;
    bool ShowDebugBtns = false;
    engine::SceneObject* TestGroup = nullptr;

    void Show() override;
    void LoginBtnPressed();
    void GestBtnPressed();
    void TestUserPressed();
    void OfflinePressed();
    void RegistarionPressed();

    /// The first failing check's message key, or empty when both inputs pass.
    static std::string Validate(const std::string& login, const std::string& password);
    /// The digits of a phone number, the country code included.
    static constexpr int kPhoneDigits = 11;
    /// `typed` without the digits past a phone number's; other characters (spaces, brackets, "+") stay.
    static std::string CapPhoneDigits(const std::string& typed);

    /// Builds the window (hidden) under the menu canvas.
    static LoginWindow& Build(engine::SceneObject& parent);

protected:
    /// Takes the credential store's answers, keeps the remember note in step with it, and takes the keys of a
    /// hardware keyboard (Tab moves between the two fields, Enter signs in).
    void Update() override;

private:
    void InitNetworkSystem(Base::Network::NetworkSystem::Mode mode);
    void ShowRememberNote();
    void HandleKeys();
    static bool ServerConfigured();
    static void WarnNoServer();
};

} // namespace UI::Login
