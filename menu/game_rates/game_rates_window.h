// GameRatesWindow: the rates (stakes) of one game, locked, buyable or playable.
#pragma once
#include "menu/base_list_window.h"

namespace UI::GameRates {

class GameRatesWindow : public BaseListWindow {
public:
    static GameRatesWindow& Build(engine::SceneObject& parent);
};

} // namespace UI::GameRates
