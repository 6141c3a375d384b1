/*
 * Pointer clicks and calls from code share one path, which checks the button's state before
 * running the listeners.
 */
#include "engine/ui/button.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (engine::Expected(!IsActiveAndEnabled() || !IsInteractable()))
        return;
    // Stays last: a listener may destroy this button.
    onClick.Invoke();
}

} // namespace engine::ui
