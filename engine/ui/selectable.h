// Selectable: the base of interactive widgets: the interactable flag (also switched off by any CanvasGroup
// above), the pressed state, and a colour tint on the target graphic for normal, pressed and disabled.
#pragma once
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    /// The graphic tinted by state; the object's own graphic when unset.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

    /// Own flag and every CanvasGroup above (up to one that ignores its parents).
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool _pressed = false;
    mutable const UiRegistry* _pieces = nullptr; // the world's, found on first use
};

} // namespace engine::ui
