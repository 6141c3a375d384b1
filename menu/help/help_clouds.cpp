#include "menu/help/help_clouds.h"

#include "menu/games/games_list_item.h"
#include "menu/games/games_window.h"
#include "menu/player_panel.h"
#include "ui_kit/orientation_layout.h"
#include "ui_kit/widgets.h"

namespace UI::HelpClouds {

HelpCloud& Place(engine::SceneObject& parent, HelpWindowType window, const std::string& keyPrefix, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size) {
    HelpCloud& cloud =
        HelpCloud::Build(parent, window, keyPrefix + "_title", keyPrefix + "_description", {0.f, 0.f}, size);
    Widgets::Place(cloud.GetSceneObject(), anchor, position, size);
    return cloud;
}

HelpCloud& Place(engine::SceneObject& parent, HelpWindowType window, const std::string& keyPrefix, Spot wide, Spot tall,
                 glm::vec2 size) {
    HelpCloud& cloud = Place(parent, window, keyPrefix, wide.anchor, wide.position, size);
    engine::SceneObject& root = cloud.GetSceneObject();
    OrientationLayout::AddTo(root, [&root, wide, tall, size](bool upright) {
        const Spot& at = upright ? tall : wide;
        Widgets::Place(root, at.anchor, at.position, size);
    });
    return cloud;
}

void AddTo(PlayerPanel& panel) {
    engine::SceneObject& bar = panel.GetSceneObject();
    // Wide: a row just under the bar, each cloud below the figure it explains. Upright, four do not fit across:
    // two rows, the player's row (level, settings) over the balances' row (bonuses, shards), as on the bar.
    // Each cloud has room for its body at the clouds' one size, so none is shrunk below the others: the shards'
    // body, the longest, gets a wider cloud.
    constexpr glm::vec2 bottomLeft{0.f, 0.f}, bottomMid{0.5f, 0.f}, bottomRight{1.f, 0.f};
    constexpr glm::vec2 size{262.f, 150.f}, wider{310.f, 150.f};
    panel.HelpClouds = {
        &Place(bar, HelpWindowType::Common, "help_level", {bottomLeft, {175, -85}}, {bottomLeft, {140, -85}}, size),
        &Place(bar, HelpWindowType::Common, "help_bonuses", {bottomMid, {-130, -85}}, {bottomLeft, {140, -240}}, size),
        &Place(bar, HelpWindowType::Common, "help_shards", {bottomMid, {170, -85}}, {bottomRight, {-167, -240}}, wider),
        &Place(bar, HelpWindowType::Common, "help_settings", {bottomRight, {-170, -85}}, {bottomRight, {-140, -85}},
               size),
    };
}

void AddTo(Base::Games::GamesWindow& window) {
    engine::SceneObject& root = window.GetSceneObject();
    std::vector<HelpCloud*> clouds;
    // Wide, the collections cloud stands off the button's right end, below the tomb card's cloud; upright both
    // buttons span the screen, so each cloud sits right above its own button.
    constexpr glm::vec2 top{0.5f, 1.f};
    if (window.CollectionsBtn)
        clouds.push_back(&Place(*window.CollectionsBtn, HelpWindowType::Games, "help_collections_btn",
                                {{1.f, 0.5f}, {150, 50}}, {top, {0, 85}}, {260, 140}));
    if (engine::SceneObject* bought = root.Find("BoughtGamesBtnClicked"))
        clouds.push_back(
            &Place(*bought, HelpWindowType::Games, "help_bought_games", {top, {0, 85}}, {top, {0, 85}}, {260, 140}));
    window.HelpClouds = clouds;
}

void AddTo(Base::Games::GamesListItem& row) {
    // Upright, the card stands over the buttons' clouds: its cloud rises to clear them.
    constexpr glm::vec2 mid{0.5f, 0.5f};
    row.HelpClouds = {&Place(row.GetSceneObject(), HelpWindowType::Games, "help_game_level", {mid, {0, -40}},
                             {mid, {0, 20}}, {270, 150})};
}

} // namespace UI::HelpClouds
