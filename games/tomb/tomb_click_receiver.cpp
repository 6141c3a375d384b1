/*
 * Passes a pointer press on to onClick, if set.
 */
#include "games/tomb/tomb_click_receiver.h"

void TombClickReceiver::OnPointerDown(engine::ui::PointerEventData&) {
    if (onClick)
        onClick(GetSceneObject());
}
