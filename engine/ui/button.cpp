/*
 * Sends pointer clicks and presses made by code through one check before the listeners run.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

} // namespace engine::ui
