// TutorialPromptPanel: a guided step's prompt, placed over the step's screen rectangle.
#pragma once
#include "base/base_behaviour.h"

namespace engine::ui {
class Text;
}

namespace Tutorial {

struct TutorialHolderItem;

class TutorialPromptPanel : public Base::BaseBehaviour {
public:
    engine::ui::Text* promptText = nullptr;

    /// Shows the step's text as it is (steps carry ready text, not keys) over its CloudRect, and activates.
    void Set(const TutorialHolderItem& item);
};

} // namespace Tutorial
