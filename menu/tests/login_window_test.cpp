/*
 * Drives the login window through its own fields, toggle and buttons, and checks both what it
 * shows and what it leaves in the settings, the credential store and the network facade. Most
 * tests fill the two inputs, press an entry button and look at the warning window or the session,
 * or restart the client to see what a new window loads back. A remembered login takes two paths:
 * the settings record gives the login, the credential store gives the password, and the store's
 * answer may come after the window is already up.
 */
#include "menu/login/login_window.h"

#include <gtest/gtest.h>

#include "base/localization.h"
#include "base/settings.h"
#include "engine/storage/credential_store.h"
#include "engine/storage/testing/credential_test_helpers.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game_system/testing/client_fixture.h"
#include "menu/login/login_entity.h"
#include "ui_kit/warning_window.h"

using namespace UI::Login;
using Base::Localization;

class LoginWindowTest : public Base::test::ClientFixture {
protected:
    // Asks the menu anew on each call, because a restart brings a new window; do not keep the
    // reference across Restart.
    LoginWindow& Window() { return *Menu().LoginWindow; }
    // Sets both texts directly; the digit limit test goes through OnSelect and OnText instead, as
    // typing does.
    void Type(const std::string& login, const std::string& password) {
        Window().LoginInput->SetText(login);
        Window().PasswordInput->SetText(password);
    }
};

// An empty message means the input passes. The login is judged before the password and emptiness
// before length, and the first failure is the one reported: "ab" with no password complains of the
// login. Three characters are enough for either field, and a leading space counts as typed, so "
// a" is two.
TEST(LoginValidation, ChecksRunInOrderOnTheTextAsTyped) {
    struct Case {
        const char* login;
        const char* password;
        const char* message;
    } cases[] = {
        {"", "", "enter_login"},
        {"ab", "", "too_short_login"},
        {"ab", "secret", "too_short_login"},
        {"abc", "", "enter_password"},
        {"abc", "12", "too_short_password"},
        {"abc", "123", ""},
        {"Юля", "пар", ""}, // three letters, six bytes each
        {" a", "123", "too_short_login"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginWindow::Validate(c.login, c.password), c.message) << c.login << " / " << c.password;
    }
}

TEST_F(LoginWindowTest, InvalidInputWarnsAndSendsNothing) {
    // The password is long enough, so the two-character login is the only cause of the warning.
    Type("79", "secret");
    Window().LoginBtnPressed();
    EXPECT_TRUE(Visible("MainMenu/WarningWindow"));
    EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("too_short_login"));
    EXPECT_TRUE(Visible("MainMenu/WarningWindow/Card/CloseButton"));
    EXPECT_EQ(Root().Network(), nullptr) << "no facade was made, so no request was sent";
    // Load returning false shows that a refused attempt leaves no remembered login either.
    EXPECT_FALSE(Base::Settings::Load<LoginEntity>("Login"));
}

TEST_F(LoginWindowTest, RememberOnAndOffAcrossRestarts) {
    Type("79001234567", "пароль1");
    // The toggle is set before the button, since it is the sign-in that stores or forgets the
    // login.
    Window().RememberToggle->SetIsOn(true);
    Window().LoginBtnPressed();
    // A missing record would read as empty and pass the next check, but the login found after the
    // restart shows that a record was written.
    const std::string stored = engine::Prefs::GetString("Login").value_or("");
    EXPECT_EQ(stored.find("пароль1"), std::string::npos) << "the password never reaches the settings file";
    Restart();
    EXPECT_EQ(Window().LoginInput->GetText(), "79001234567");
    EXPECT_EQ(Window().PasswordInput->GetText(), "пароль1");

    // The fields are still filled from storage here, so signing in with the toggle off must clear
    // both the record and the stored password.
    Window().RememberToggle->SetIsOn(false);
    Window().LoginBtnPressed();
    Restart();
    EXPECT_EQ(Window().LoginInput->GetText(), "");
    EXPECT_EQ(Window().PasswordInput->GetText(), "");
}

TEST_F(LoginWindowTest, ClearTextPasswordFromAnOlderRecordMovesToProtectedStorage) {
    // Written as raw text, since saving through the window would not put a password into the
    // record.
    engine::Prefs::SetString("Login", R"({"Login":"79005554433","Password":"old-secret"})");
    Restart();
    // The password has to survive the move: the first start after it still fills the field, while
    // the record is already rewritten without it.
    EXPECT_EQ(Window().PasswordInput->GetText(), "old-secret");
    const std::string stored = engine::Prefs::GetString("Login").value_or("");
    EXPECT_EQ(stored.find("old-secret"), std::string::npos) << stored;
    auto again = LoadRememberedLogin();
    // The record itself must remain, as it still carries the login; only its password field is
    // emptied.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Password, "") << "the record no longer carries it";
    std::string protectedPassword;
    // The result comes through a callback. With the store used here it has run by the time the
    // call returns; if it did not, the string would stay empty and the check below would fail.
    LookupRememberedPassword([&](const std::string& password) { protectedPassword = password; });
    EXPECT_EQ(protectedPassword, "old-secret");
}

TEST_F(LoginWindowTest, GuestAndOfflineEntriesBothChooseOfflineButOnlyOfflineSignsIn) {
    Window().GestBtnPressed();
    ASSERT_NE(Root().Network(), nullptr);
    EXPECT_EQ(Root().Network()->CurMode(), Base::Network::NetworkSystem::Mode::Offline);
    EXPECT_EQ(Root().User->name, "Гость");
    // Logging out leads back to the login window, and the time given here lets that finish before
    // the second entry is pressed.
    Root().Logout();
    world->Advance(2.5f);
    Window().OfflinePressed();
    // The mode of the facade is chosen at once, but the session becomes a normal one only when the
    // sign-in completes, so CurrentMode is read after more time has passed.
    EXPECT_EQ(Root().Network()->CurMode(), Base::Network::NetworkSystem::Mode::Offline);
    world->Advance(2.5f);
    EXPECT_EQ(Root().CurrentMode, Base::GameSystem::Mode::Normal);
    EXPECT_TRUE(world->log.Contains("event Other Autorization"));
}

TEST_F(LoginWindowTest, TextsAreLocalisedAndDebugGroupFollowsTheSetting) {
    EXPECT_EQ(TextAt("MainMenu/LoginWindow/Card/Title1Text"), Localization::Get("welcome"));
    EXPECT_EQ(TextAt("MainMenu/LoginWindow/Card/LoginBtnPressed/Text"), Localization::Get("enter"));
    // Compared with the setting rather than with a constant, so the test holds for either default;
    // the lines below then force it off.
    EXPECT_EQ(Window().TestGroup->ActiveSelf(), Window().ShowDebugBtns);
    // The tests' credential store is memory only, as on a desktop without a keyring: the toggle says so.
    EXPECT_EQ(TextAt("MainMenu/LoginWindow/Card/RememberNoteText"), Localization::Get("remember_session_only"));
    Window().ShowDebugBtns = false;
    // Show reads the setting again, so a change takes effect the next time the window is shown.
    Window().Show();
    EXPECT_FALSE(Window().TestGroup->ActiveSelf());
}

// A remembered login and a keyring whose bus takes calls and never answers: the window comes up at once with the
// login filled and stays usable; after the time-out it says beside the toggle that nothing outlives this run.
TEST_F(LoginWindowTest, AKeyringThatNeverAnswersNeitherHoldsUpTheWindowNorHidesThatNothingIsRemembered) {
    // Held by both the test and the backend, so it lives as long as either still uses it.
    auto gate = std::make_shared<engine::test::CredentialGate>();
    // The store's clock is this variable, read through the lambda, so the test can jump past the
    // time-out without waiting for it.
    double now = 0;
    // Install hands back the store that was in place; it is kept to be put back at the end.
    auto previous = engine::CredentialStore::Install(std::make_unique<engine::CredentialStore>(
        std::make_unique<engine::test::SilentCredentialBackend>(gate), [&] { return now; }));
    Base::Settings::Save("Login", LoginEntity{"79001234567", ""});
    Restart(); // the window's lookup goes to the silent keyring: a call that waited for it would hang here
    EXPECT_TRUE(Visible("MainMenu/LoginWindow"));
    EXPECT_EQ(Window().LoginInput->GetText(), "79001234567");
    EXPECT_EQ(Window().PasswordInput->GetText(), "");
    EXPECT_FALSE(Visible("MainMenu/LoginWindow/Card/RememberNoteText")) << "the keyring may still answer";
    // Frames pass but the store's clock stands still, so the lookup is still waiting while the
    // password is typed.
    world->Frames(10);
    Window().PasswordInput->SetText("typed");
    // With a time-out of 3 s the clock jumps to 3.1, and the next frame notices it.
    now += engine::CredentialStore::kTimeoutSeconds + 0.1;
    world->Frames(1);
    EXPECT_EQ(TextAt("MainMenu/LoginWindow/Card/RememberNoteText"), Localization::Get("remember_session_only"));
    EXPECT_EQ(Window().PasswordInput->GetText(), "typed") << "the late answer keeps what was typed";
    EXPECT_TRUE(world->log.Contains("no answer within 3 s"));
    // Put back before the test returns, because the installed store's clock refers to the local
    // variable now.
    engine::CredentialStore::Install(std::move(previous));
    gate->Open();
}

// Typed or pasted, the login keeps at most a phone number's digits; what lays the number out stays.
TEST_F(LoginWindowTest, TheLoginTakesNoMoreDigitsThanAPhoneNumberHas) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"7900123456789", "79001234567"},
        {"+7 (900) 123-45-67 89", "+7 (900) 123-45-67 "},
        {"79001234567", "79001234567"},
    };
    // In the second case 7, 900, 123, 45 and 67 make eleven digits, so 8 and 9 are dropped, while
    // the space before them stays because only digits are counted.
    for (const Case& c : cases) {
        // Each case starts from an empty field, or the digits of the case before would use up the
        // limit.
        Window().LoginInput->SetText("");
        Window().LoginInput->OnSelect();
        Window().LoginInput->OnText(c.typed);
        EXPECT_EQ(Window().LoginInput->GetText(), c.kept) << c.typed;
    }
}

// With no server address, signing in says so rather than report a dropped connection; the demo entry too.
TEST_F(LoginWindowTest, WithNoServerSetSigningInSaysSo) {
    for (auto press : {&LoginWindow::LoginBtnPressed, &LoginWindow::TestUserPressed}) {
        // Valid input on each turn, so the warning can only be about the server and not about the
        // fields.
        Type("79001234567", "secret");
        (Window().*press)();
        world->Frames(2);
        EXPECT_TRUE(Visible("MainMenu/WarningWindow"));
        EXPECT_EQ(TextAt("MainMenu/WarningWindow/Card/MessageText"), Localization::Get("no_server"));
        // Closed before the next turn, otherwise the first button's warning would satisfy the
        // check for the second.
        Menu().WarningWindow->Hide();
    }
    Base::GameSystem::NetworkSettings.ServerUrl = "http://127.0.0.1:9/";
    Type("79001234567", "secret");
    Window().LoginBtnPressed();
    // Only the making of the facade is checked; no reply from that address is needed.
    EXPECT_NE(Root().Network(), nullptr) << "with an address the sign-in goes ahead";
}
