/*
 * Runs the sign-in screen: it fills the fields from the remembered record, checks what was typed,
 * and starts a session online, as a guest or offline. Each way in first picks the network mode
 * through InitNetworkSystem and only then calls the game system, which carries on from there.
 * Update drives the credential store, so a remembered password can arrive some frames after Show.
 * Problems are reported through the main menu's warning window.
 */
#include "menu/login/login_window.h"

#include "base/analytics_controller.h"
#include "base/client_settings.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/storage/credential_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game_system/game_system.h"
#include "menu/login/login_entity.h"
#include "menu/main_menu_system.h"
#include "menu/tutorial_panel.h"
#include "panels/waiting_panel.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/warning_window.h"

namespace UI::Login {

// Lengths count characters, not bytes: a phone keyboard may type Cyrillic.
std::string LoginWindow::Validate(const std::string& login, const std::string& password) {
    // Returns the localization key of the first problem, or an empty string when both fields pass.
    // Emptiness is tested before length, since an empty field would otherwise be reported as too
    // short. A login of "ab" gives "too_short_login" whatever the password is.
    if (login.empty())
        return "enter_login";
    if (engine::utf8::Length(login) < 3)
        return "too_short_login";
    if (password.empty())
        return "enter_password";
    if (engine::utf8::Length(password) < 3)
        return "too_short_password";
    return {};
}

std::string LoginWindow::CapPhoneDigits(const std::string& typed) {
    std::string kept;
    int digits = 0;
    for (char ch : typed) {
        // Only digits count towards the limit; spaces, plus signs and letters are kept even after
        // it is reached. With a limit of 3, "+1 23-45" would become "+1 23-". Bytes of multi-byte
        // UTF-8 characters are never in '0' to '9', so they pass through whole.
        const bool digit = ch >= '0' && ch <= '9';
        if (digit && digits == kPhoneDigits)
            continue;
        digits += digit ? 1 : 0;
        kept += ch;
    }
    return kept;
}

bool LoginWindow::ServerConfigured() {
    // Tests only that an address is set, not that the server can be reached.
    return !Base::GameSystem::NetworkSettings.ServerUrl.empty();
}

void LoginWindow::WarnNoServer() {
    if (auto* menu = MainMenuSystem::Instance())
        menu->ShowWarning(Base::Localization::Get("error"), Base::Localization::Get("no_server"), true, nullptr);
}

void LoginWindow::Show() {
    using Base::Localization;
    Bind::SetText(Title1Text, Localization::Get("welcome"));
    Bind::SetText(Title2Text, Localization::Get("login_title"));
    Bind::SetText(PlaceholderLoginText, Localization::Get("login_placeholder"));
    Bind::SetText(PlaceholderPasswordText, Localization::Get("password_placeholder"));
    Bind::SetText(ToggleText, Localization::Get("remember"));
    Bind::SetText(EnterText, Localization::Get("enter"));
    Bind::SetText(HelpText, Localization::Get("help"));
    Bind::SetText(GuestModeText, Localization::Get("guest_mode"));
    auto& analytics = Base::AnalyticsController::Instance();
    analytics.ReportEvent(Base::AnalyticsController::kFirstLaunch);
    analytics.ReportScreen(Base::AnalyticsController::kScreenAutorization);
    auto remembered = LoadRememberedLogin();
    if (TestGroup)
        TestGroup->SetActive(ShowDebugBtns);
    if (remembered) {
        Bind::SetInputText(LoginInput, remembered->Login);
        // Set even when the record has no password: this empties the field, which the callback
        // below requires before it fills in the stored one. It must stay ahead of the lookup,
        // whose answer may come at once.
        Bind::SetInputText(PasswordInput, remembered->Password);
        if (remembered->Password.empty()) {
            // The keyring may take a while (or never answer): the window is usable meanwhile, and a password the
            // player has started typing is not overwritten when the answer comes.
            auto self = HandleAs<LoginWindow>();
            // The answer may come in a later frame, when the window could be gone, so the callback
            // holds a handle and checks it.
            LookupRememberedPassword([self](const std::string& password) {
                LoginWindow* window = self.Get();
                if (window && Bind::InputText(window->PasswordInput).empty())
                    Bind::SetInputText(window->PasswordInput, password);
            });
        }
    }
    ShowRememberNote();
    BaseWindow::Show();
}

void LoginWindow::Update() {
    // Polled before the keys are read, so a password delivered in this frame is already in the
    // field if Enter is pressed in the same frame. Without polling, an answer the store has
    // deferred would not arrive.
    engine::CredentialStore::Instance().Poll();
    ShowRememberNote();
    HandleKeys();
}

void LoginWindow::ShowRememberNote() {
    if (engine::Unexpected(!RememberNoteText, "the login window has no remember note"))
        return;
    engine::SceneObject& note = RememberNoteText->GetSceneObject();
    const bool sessionOnly = !PasswordsOutliveTheSession();
    // Runs every frame but touches the text and the object only when the state has changed. The
    // note is visible exactly while passwords last for this session only.
    if (note.ActiveSelf() != sessionOnly) {
        Bind::SetText(RememberNoteText, Base::Localization::Get("remember_session_only"));
        note.SetActive(sessionOnly);
    }
}

void LoginWindow::HandleKeys() {
    auto* input = GetWorld().FindService<engine::Input>();
    auto* ui = GetWorld().FindService<engine::ui::UiService>();
    if (engine::Expected(!input || !ui || !LoginInput || !PasswordInput))
        return;
    // Keys reach this window only while it is in front: no warning, hint or request above it.
    if (MainMenuSystem* m = MainMenuSystem::Instance()) {
        // Update can still run under these panels; without this check, Enter would submit the form
        // again behind a warning or a pending request. The three are tested differently: the
        // warning by its own IsShow, the tutorial by its own active flag, the waiting panel by its
        // whole parent chain.
        const bool covered = (m->WarningWindow && m->WarningWindow->IsShow()) ||
                             (m->TutorialPanel && m->TutorialPanel->GetSceneObject().ActiveSelf()) ||
                             (m->WaitingPanel && m->WaitingPanel->GetSceneObject().ActiveInHierarchy());
        if (engine::Expected(covered))
            return;
    }
    if (input->KeyPressedThisFrame(engine::Key::Tab)) {
        engine::SceneObject& login = LoginInput->GetSceneObject();
        engine::SceneObject& password = PasswordInput->GetSceneObject();
        // Only a selected login field moves on to the password; from the password, another object
        // or no selection, Tab goes to the login.
        ui->Events().SetSelected(ui->Events().Selected() == &login ? &password : &login);
    } else if (input->KeyPressedThisFrame(engine::Key::Enter)) {
        LoginBtnPressed();
    }
}

void LoginWindow::LoginBtnPressed() {
    const std::string login = Bind::InputText(LoginInput);
    const std::string password = Bind::InputText(PasswordInput);
    const std::string problem = Validate(login, password);
    if (!problem.empty()) {
        if (auto* menu = MainMenuSystem::Instance()) {
            menu->ShowWarning(Base::Localization::Get("error"), Base::Localization::Get(problem), true, nullptr);
        }
        return;
    }
    // Done before the request is sent, so the choice is kept whatever the server answers. With the
    // toggle off, a record remembered earlier is erased as well.
    if (Bind::IsOn(RememberToggle)) {
        RememberLogin({login, password});
    } else {
        ForgetLogin();
    }
    // Without a server address a sign-in could only fail as a dropped connection would: say what is missing.
    if (!ServerConfigured())
        return WarnNoServer();
    // The network system has to be set up in the chosen mode before Login is called on the game
    // system.
    InitNetworkSystem(Base::Network::NetworkSystem::Mode::Online);
    if (auto* gs = Base::GameSystem::Instance())
        gs->Login(login, password);
}

void LoginWindow::GestBtnPressed() {
    // Guest play uses the offline mode, so it needs neither a server address nor valid fields.
    InitNetworkSystem(Base::Network::NetworkSystem::Mode::Offline);
    if (auto* gs = Base::GameSystem::Instance())
        gs->Gest();
}

void LoginWindow::TestUserPressed() {
    if (!ServerConfigured())
        return WarnNoServer();
    InitNetworkSystem(Base::Network::NetworkSystem::Mode::Online);
    // The account comes from the client settings; the input fields are not read, and the
    // remembered record stays as it was.
    const auto& settings = Base::ClientSettings::Get();
    if (auto* gs = Base::GameSystem::Instance())
        gs->Login(settings.DemoLogin, settings.DemoPassword);
}

void LoginWindow::OfflinePressed() {
    InitNetworkSystem(Base::Network::NetworkSystem::Mode::Offline);
    // Uses a fixed name and bypasses Validate, so whatever is typed in the fields has no effect.
    if (auto* gs = Base::GameSystem::Instance())
        gs->Login("User", "");
}

void LoginWindow::RegistarionPressed() {
    auto* menu = MainMenuSystem::Instance();
    // Only shows instructions; no account is created here. While the panel is active, HandleKeys
    // ignores Tab and Enter.
    if (menu && menu->TutorialPanel)
        menu->TutorialPanel->Show(Base::Localization::Get("registration_help"));
}

void LoginWindow::InitNetworkSystem(Base::Network::NetworkSystem::Mode mode) {
    auto* gs = Base::GameSystem::Instance();
    if (engine::Expected(!gs))
        return;
    // The mode is stored first because InitNetworkSystem takes no argument and has to find the
    // choice on the game system.
    gs->NetworkMode = mode;
    gs->InitNetworkSystem();
}

} // namespace UI::Login
