// Where the player panel's parts sit on a wide screen (one bar: player left, balances in the middle, buttons
// right) and on an upright phone (two rows: player and buttons, then the balances), so nothing crowds at 720 wide.
#pragma once
#include "engine/scene/scene_object.h"

namespace UI {

/// Places the children of the panel's root for the given shape; the panel's own height changes with it.
void PlacePlayerPanel(engine::SceneObject& root, bool tall);
/// The panel's height (canvas units) for the shape: windows below it keep clear of this much.
float PlayerPanelHeight(bool tall);

} // namespace UI
