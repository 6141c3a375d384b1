// Where the collections screen's parts sit on a wide screen (rows of the header, the item strip and the reward
// side by side) and on an upright phone (narrower rows: the reward beside the header, the strip below them).
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/scene_object.h"

namespace UI {

glm::vec2 CollectionRowSize(bool tall);
/// Places the parts of one collection row (its root, made by the row template).
void PlaceCollectionRow(engine::SceneObject& row, bool tall);
/// Places the window's subtitle, scroll view and back button below the player panel of that shape.
void PlaceCollectionsWindow(engine::SceneObject& window, bool tall);

} // namespace UI
