/*
 * Turns a press of the back key into at most one step back in the menu. Update waits for the key
 * while the main menu is the current mode, then hands the menu to CloseFrontWindow. That method
 * tests the windows in a fixed order and stops at the first one shown, even when that one must
 * stay open. Some windows are simply hidden, others are closed through their own button handler so
 * that the handler's other work is done too.
 */
#include "menu/back_key.h"

#include <initializer_list>

#include "base/extensions.h"
#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "menu/bought_games/bought_games_window.h"
#include "menu/collections/collections_window.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/help/help_panel.h"
#include "menu/login/login_window.h"
#include "menu/main_menu_system.h"
#include "menu/profile/profile_window.h"
#include "menu/results/choose_game_result_window.h"
#include "menu/settings/settings_window.h"
#include "menu/tutorial_panel.h"
#include "panels/waiting_panel.h"
#include "ui_kit/warning_window.h"

namespace UI {
namespace {
bool Shown(const BaseWindow* w) {
    return w && w->IsShow();
}
bool Shown(const engine::Component* c) {
    return c && c->GetSceneObject().ActiveInHierarchy();
}
// The order of the list matters: only the first shown window is hidden, so those behind it wait
// for another press.
bool HideFirstShown(std::initializer_list<BaseWindow*> windows) {
    for (BaseWindow* w : windows) {
        if (Shown(w)) {
            w->Hide();
            return true;
        }
    }
    return false;
}
} // namespace

bool BackKey::CloseFrontWindow(MainMenuSystem& m) {
    // Front to back, in the canvas's drawing order.
    if (Shown(m.WaitingPanel))
        return false;
    if (Shown(m.WarningWindow)) {
        m.WarningWindow->Hide();
        return true;
    }
    // A hint that is already fading out (Showing() while it hides) needs nothing more.
    if (Shown(m.TutorialPanel) && !m.TutorialPanel->Showing()) {
        if (m.TutorialPanel->panel)
            m.TutorialPanel->panel->PromptClicked();
        return true;
    }
    if (Shown(m.HelpPanel)) {
        Base::Extensions::SafeInvoke(HelpPanel::ClickedAction);
        return true;
    }
    // Returning here, rather than going on, keeps the windows behind the login from being closed
    // unseen.
    if (Shown(m.LoginWindow))
        return false;
    // Windows that their back button simply hides; the purchase result closes as its quit button does.
    if (HideFirstShown({m.SettingsWindow, m.ProfileWindow}))
        return true;
    if (Shown(m.ChooseGameResultWindow)) {
        m.ChooseGameResultWindow->BtnQuitPressed();
        return true;
    }
    if (HideFirstShown({m.BoughtGamesWindow, m.GameRatesWindow}))
        return true;
    if (Shown(m.CollectionsWindow)) {
        // Leaves by the window's own play button handler instead of a bare Hide.
        m.CollectionsWindow->OnBtnPlayClicked();
        return true;
    }
    return false;
}

void BackKey::Update() {
    auto* input = GetWorld().FindService<engine::Input>();
    if (engine::Expected(!input || !input->KeyPressedThisFrame(engine::Key::Escape)))
        return;
    // The menu may not exist yet, so the instance is tested before its mode.
    if (MainMenuSystem* menu = MainMenuSystem::Instance();
        menu && menu->CanvastMode() == MainMenuSystem::Mode::MainMenu)
        CloseFrontWindow(*menu);
}

} // namespace UI
