// Where the profile's parts sit: on a wide screen the player's figures on the left of the card and the leaderboard
// on the right; on an upright phone one column, the player and the figures (a row each) over the leaderboard.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/scene_object.h"

namespace Base::UI {

/// Centres of the leaderboard's wins and points columns from its centre, shared by the rows and their heads.
inline constexpr float kWinsX = 105.f;
inline constexpr float kPointsX = 210.f;

glm::vec2 ProfileCardSize(bool tall);
/// Places the parts of the card made by the profile template; the leaderboard's rows keep their own layout.
void PlaceProfileCard(engine::SceneObject& card, bool tall);

} // namespace Base::UI
