// Button: runs its onClick listeners when clicked (pressed and released over it) while interactable. A listener
// may destroy the button's own object.
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    /// What a click does, for code that presses the button itself (no-op unless active and interactable).
    void Click();
};

} // namespace engine::ui
