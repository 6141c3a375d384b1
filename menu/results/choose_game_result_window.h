// ChooseGameResultWindow: shown right after a ticket purchase; offers to play now or later.
#pragma once
#include "menu/base_window.h"

namespace Base {

class ChooseGameResultWindow : public ::UI::BaseWindow {
public:
    static ChooseGameResultWindow& Build(engine::SceneObject& parent);
};

} // namespace Base
