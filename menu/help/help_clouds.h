// Where the menu's help clouds sit: the designer's placement of every cloud on the player panel, the games
// screen and its rows, kept in one place so the layouts they sit on stay free of help details.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "ui_kit/help_cloud.h"

namespace Base::Games {
class GamesListItem;
class GamesWindow;
} // namespace Base::Games

namespace UI {
class PlayerPanel;

namespace HelpClouds {

/// Where a cloud's centre sits: `position` away from `anchor` of its parent.
struct Spot {
    glm::vec2 anchor;
    glm::vec2 position;
};

/// A cloud under `parent`, placed at `anchor` of the parent with its centre `position` away.
HelpCloud& Place(engine::SceneObject& parent, HelpWindowType window, const std::string& keyPrefix, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size = {240.f, 140.f});
/// A cloud that moves between two spots as the screen turns: clouds shown together never cover each other.
HelpCloud& Place(engine::SceneObject& parent, HelpWindowType window, const std::string& keyPrefix, Spot wide, Spot tall,
                 glm::vec2 size = {240.f, 140.f});

/// Level, bonuses, shards and settings: shown on every screen.
void AddTo(PlayerPanel& panel);
/// The collections button and the bought-games button of the games screen.
void AddTo(Base::Games::GamesWindow& window);
/// The level stars of a game card (activated only on the tomb game's card).
void AddTo(Base::Games::GamesListItem& row);

} // namespace HelpClouds
} // namespace UI
