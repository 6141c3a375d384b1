// HelpCloud: a help bubble that belongs to a window; it localises its text once, when first activated.
#pragma once
#include <string>

#include "base/base_behaviour.h"

namespace engine::ui {
class Text;
}

namespace UI {

class HelpCloud : public Base::BaseBehaviour {
public:
    std::string Key;
    engine::ui::Text* CloudText = nullptr;

protected:
    void Awake() override;
};

} // namespace UI
