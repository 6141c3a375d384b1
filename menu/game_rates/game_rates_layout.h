// Where the rates window's parts sit on a wide screen (a wide card, one line a rate) and on an upright phone (a
// tall card, two lines a rate: the rate and its cost over its tickets and the button), so that every button keeps
// a finger's size at 720 wide.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/scene_object.h"

namespace UI::GameRates {

glm::vec2 RateRowSize(bool tall);
glm::vec2 RatesCardSize(bool tall);
/// Places the parts of one rate row (its root, made by the row template).
void PlaceRateRow(engine::SceneObject& row, bool tall);
/// Places the window's card: header, list and back button.
void PlaceRatesCard(engine::SceneObject& card, bool tall);

} // namespace UI::GameRates
