// ProfileWindow: the signed-in player's figures (name, level and experience, points, shards, bonus) beside the
// leaderboard last fetched by the root object.
#pragma once
#include <memory>

#include "ui_kit/base_window.h"
#include "ui_kit/list_items_manager.h"

namespace engine::ui {
class Text;
class Image;
} // namespace engine::ui

namespace Base::UI {

class LeaderbordItem;

class ProfileWindow : public ::UI::BaseWindow {
public:
    engine::ui::Text* PointsTitleText = nullptr;
    engine::ui::Text* ShardsTitleText = nullptr;
    engine::ui::Text* BonusesTitleText = nullptr;
    engine::ui::Text* PointsTitle2Text = nullptr;
    engine::ui::Text* WinsTitleText = nullptr;
    engine::ui::Text* LeadersTitleText = nullptr;
    engine::ui::Text* InDevelopTitleText = nullptr;
    engine::ui::Text* PlayerNameText = nullptr;
    engine::ui::Text* PlayerLevelText = nullptr;
    engine::ui::Text* PointsText = nullptr;
    engine::ui::Text* FragmentsText = nullptr;
    engine::ui::Text* BonusesText = nullptr;
    engine::ui::Image* PlayerExperienceImage = nullptr;
    LeaderbordItem* LeaderbordItemTemplate = nullptr;

    /// Reports the screen, fills the labels, the leaderboard and the user's figures, then shows the window.
    void Show() override;
    std::vector<::UI::BaseListItem*> Rows() const {
        return _leaderboards ? _leaderboards->Items() : std::vector<::UI::BaseListItem*>{};
    }

    static ProfileWindow& Build(engine::SceneObject& parent);

private:
    std::unique_ptr<::UI::ListItemsManager> _leaderboards;
};

} // namespace Base::UI
