// The login window's other entries: the demo account signs in online with the build's demo credentials and leaves
// the remembered record alone; the registration help shows its text on the tutorial panel and sends nothing.
#include "menu/login/login_window.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/client_settings.h"
#include "base/localization.h"
#include "engine/ui/text.h"
#include "game_system/testing/online_client_fixture.h"
#include "menu/tutorial_panel.h"

using Base::Localization;

// Puts known demo credentials into the client settings for each test and restores the old settings
// afterwards.
class LoginEntriesTest : public Base::test::OnlineClientFixture {
protected:
    void SetUp() override {
        OnlineClientFixture::SetUp();
        // The settings are shared by the whole process, so the values in force are kept before
        // they are replaced.
        _saved = Base::ClientSettings::Get();
        Base::ClientSettings::Set({.ShowDebugBtns = true, .DemoLogin = "71238812385", .DemoPassword = "mintoa5"});
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: these settings first, then the base fixture.
        Base::ClientSettings::Set(_saved);
        OnlineClientFixture::TearDown();
    }

private:
    Base::ClientSettings _saved;
};

TEST_F(LoginEntriesTest, TheDemoEntrySignsInOnlineWithTheDemoAccountAndRemembersNothing) {
    // The server gives this answer whatever it is asked, so the path and the body are checked
    // separately below.
    server.Answer([](const std::string&) { return R"({"errors":[],"data":{"userId":3,"name":"Демо","games":[]}})"; });
    // The remembered login differs from the demo one, so a sign-in that used or overwrote the
    // record would be noticed.
    engine::Prefs::SetString("Login", R"({"Login":"79005554433","Password":""})");
    const auto remembered = engine::Prefs::GetString("Login");
    Menu().LoginWindow->TestUserPressed();
    // The answer does not arrive within the press itself, so the client is run until the root has
    // a user.
    ASSERT_TRUE(PumpUntil([this] { return Root().User != nullptr; }));
    EXPECT_EQ(Root().Network()->CurMode(), Base::Network::NetworkSystem::Mode::Online);
    EXPECT_EQ(Root().CurrentMode, Base::GameSystem::Mode::Normal);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    // Only the first request has to be the login; others may follow it.
    EXPECT_EQ(requests.front().path, "/users/login");
    const auto body = nlohmann::json::parse(requests.front().body);
    // The empty default turns a missing key into a failed comparison instead of an exception.
    EXPECT_EQ(body.value("login", ""), "71238812385");
    EXPECT_EQ(body.value("password", ""), "mintoa5");
    EXPECT_EQ(engine::Prefs::GetString("Login"), remembered);
}

TEST_F(LoginEntriesTest, RegistrationHelpShowsItsTextOnTheTutorialPanel) {
    Menu().LoginWindow->RegistarionPressed();
    EXPECT_TRUE(Visible("MainMenu/TutorialPanel"));
    // The panel is checked first because its message text is read through this pointer.
    ASSERT_NE(Menu().TutorialPanel->panel, nullptr);
    EXPECT_EQ(Menu().TutorialPanel->panel->MessageText->text, Localization::Get("registration_help"));
    EXPECT_EQ(Root().Network(), nullptr) << "no facade was made, so nothing was sent";
    EXPECT_TRUE(server.Requests().empty());
}
