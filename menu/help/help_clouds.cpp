#include "menu/help/help_clouds.h"

#include "menu/games/games_list_item.h"
#include "menu/games/games_window.h"
#include "menu/player_panel.h"
#include "ui_kit/widgets.h"

namespace UI::HelpClouds {

HelpCloud& Place(engine::SceneObject& parent, HelpWindowType window, const std::string& keyPrefix, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size) {
    HelpCloud& cloud =
        HelpCloud::Build(parent, window, keyPrefix + "_title", keyPrefix + "_description", {0.f, 0.f}, size);
    Widgets::Place(cloud.GetSceneObject(), anchor, position, size);
    return cloud;
}

void AddTo(PlayerPanel& panel) {
    engine::SceneObject& bar = panel.GetSceneObject();
    // A row just under the bar, each cloud below the figure it explains.
    panel.HelpClouds = {
        &Place(bar, HelpWindowType::Common, "help_level", {0.f, 0.f}, {175, -85}),
        &Place(bar, HelpWindowType::Common, "help_bonuses", {0.5f, 0.f}, {-130, -85}),
        &Place(bar, HelpWindowType::Common, "help_shards", {0.5f, 0.f}, {140, -85}),
        &Place(bar, HelpWindowType::Common, "help_settings", {1.f, 0.f}, {-170, -85}),
    };
}

void AddTo(Base::Games::GamesWindow& window) {
    engine::SceneObject& root = window.GetSceneObject();
    std::vector<HelpCloud*> clouds;
    if (window.CollectionsBtn)
        clouds.push_back(&Place(*window.CollectionsBtn, HelpWindowType::Games, "help_collections_btn", {1.f, 0.5f},
                                {150, 78}, {260, 140}));
    if (engine::SceneObject* bought = root.Find("BoughtGamesBtnClicked"))
        clouds.push_back(&Place(*bought, HelpWindowType::Games, "help_bought_games", {0.5f, 1.f}, {0, 85}, {260, 140}));
    window.HelpClouds = clouds;
}

void AddTo(Base::Games::GamesListItem& row) {
    row.HelpClouds = {
        &Place(row.GetSceneObject(), HelpWindowType::Games, "help_game_level", {0.5f, 0.5f}, {0, -40}, {270, 150})};
}

} // namespace UI::HelpClouds
