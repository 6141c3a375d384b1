// Filling the profile: labels, the stored leaderboard rows in order, and the signed-in user's figures.
#include "menu/profile/profile_window.h"

#include <string>

#include "base/analytics_controller.h"
#include "base/localization.h"
#include "game_system/game_system.h"
#include "menu/profile/leaderboards_system.h"
#include "menu/profile/leaderbord_item.h"
#include "ui_kit/ui_bind.h"

namespace Base::UI {

// Fills everything before the base Show. The rows come from what LeaderboardsSystem holds at this
// moment; nothing is fetched here, so a later fetch appears only at the next Show.
void ProfileWindow::Show() {
    using ::UI::Bind::SetText;
    AnalyticsController::Instance().ReportScreen(AnalyticsController::kScreenProfile);
    SetText(PointsTitleText, Localization::Get("points"));
    SetText(PointsTitle2Text, Localization::Get("points"));
    SetText(ShardsTitleText, Localization::Get("profile_shards"));
    SetText(BonusesTitleText, Localization::Get("profile_bonuses"));
    SetText(WinsTitleText, Localization::Get("wins"));
    SetText(LeadersTitleText, Localization::Get("leaderbords"));
    SetText(InDevelopTitleText, Localization::Get("in_develop"));
    // Created on the first Show rather than in the constructor, because Build sets
    // LeaderbordItemTemplate after the component exists. Later calls keep the same manager and
    // only update its rows.
    if (!_leaderboards)
        _leaderboards = std::make_unique<::UI::ListItemsManager>(LeaderbordItemTemplate);
    _leaderboards->Update(::UI::ToEntityList(Leaderboards::LeaderboardsSystem::Instance().Controller.Items));
    auto* gs = GameSystem::Instance();
    // With no signed-in user the name, level, bar and figures keep whatever they held before; the
    // labels and the leaderboard are still updated.
    if (gs && gs->User) {
        const Network::UserEntity& user = *gs->User;
        SetText(PlayerNameText, user.name);
        ::UI::Bind::SetFill(PlayerExperienceImage, gs->GetUserExperienceProgress());
        SetText(PlayerLevelText, std::to_string(user.level));
        SetText(PointsText, std::to_string(user.points));
        SetText(FragmentsText, std::to_string(user.shards));
        SetText(BonusesText, std::to_string(user.bonus));
    }
    ::UI::BaseWindow::Show();
}

} // namespace Base::UI
