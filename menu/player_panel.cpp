/*
 * Copies a user record into the bar's texts and passes the button clicks on. Settings are opened
 * directly through the menu, while profile and help go through the game system; without the target
 * object a click does nothing.
 */
#include "menu/player_panel.h"

#include "game_system/game_system.h"
#include "menu/main_menu_system.h"
#include "menu/profile/profile_window.h"
#include "menu/settings/settings_window.h"
#include "ui_kit/help_cloud.h"
#include "ui_kit/ui_bind.h"

namespace UI {

void PlayerPanel::UpdateUser(const Base::Network::UserEntity& user) {
    Bind::SetText(LevelText, std::to_string(user.level));
    Bind::SetText(NameText, user.name);
    Bind::SetText(BonusText, std::to_string(user.bonus));
    Bind::SetText(FragmentsText, std::to_string(user.shards));
    auto* gs = Base::GameSystem::Instance();
    // Progress comes from the game system, not from the user record; without one the bar is drawn
    // empty.
    Bind::SetFill(ExperienceImage, gs ? gs->GetUserExperienceProgress() : 0.f);
    // Runs on every update, not just the first; null entries are skipped.
    for (HelpCloud* cloud : HelpClouds) {
        if (cloud)
            cloud->Activate();
    }
}

void PlayerPanel::UpdateTitle(const std::string& title) {
    Bind::SetText(TitleText, title);
}

void PlayerPanel::SetTitleHidden(bool hide) {
    if (TitleObject)
        TitleObject->SetActive(!hide);
}

void PlayerPanel::BtnSettingsClicked() {
    if (auto* menu = MainMenuSystem::Instance(); menu && menu->SettingsWindow)
        menu->SettingsWindow->Show();
}

void PlayerPanel::BtnProfileClicked() {
    auto* gs = Base::GameSystem::Instance();
    // The profile opens only in Normal mode; in other modes the click is ignored.
    if (gs && gs->CurrentMode == Base::GameSystem::Mode::Normal)
        gs->ShowProfile();
}

void PlayerPanel::BtnHelpClicked() {
    if (auto* gs = Base::GameSystem::Instance())
        gs->ShowHelp();
}

} // namespace UI
