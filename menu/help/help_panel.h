// HelpPanel: the menu's help overlay that fades in the help clouds of the screen in front.
#pragma once
#include "base/base_behaviour.h"

namespace UI {

class HelpPanel : public Base::BaseBehaviour {
public:
    enum class WindowType { Common = 0, Games = 1, Collection = 2 };
    void Open(WindowType type);
    static HelpPanel& Build(engine::SceneObject& parent);
};

} // namespace UI
