/*
 * Tracks whether a widget is pressed and usable, and pushes the matching colour to its target
 * graphic on every Update.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
    if (!targetGraphic) {
        if (auto* g = GetComponent<Graphic>())
            targetGraphic = g->HandleAs<Graphic>();
    }
}

bool Selectable::IsInteractable() const {
    if (!interactable)
        return false;
    if (!_pieces)
        _pieces = &UiRegistry::Of(GetWorld());
    // The walk starts at the object itself, so a CanvasGroup on the widget counts too; disabled
    // groups are passed over.
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent()) {
        if (auto* g = _pieces->First<CanvasGroup>(*o); g && g->Enabled()) {
            if (!g->interactable)
                return false;
            // Tested after the group's own flag, which therefore still applies.
            if (g->ignoreParentGroups)
                break;
        }
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable())
        _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable(), so a widget switched off during a press does not
    // stay pressed.
    _pressed = false;
}

void Selectable::OnDisable() {
    _pressed = false;
}

void Selectable::Update() {
    if (Graphic* g = targetGraphic.Get()) {
        g->SetTint(!IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor);
    }
}

} // namespace engine::ui
