// TombClickReceiver: sits on the root of every totem, beside its collider; a press on the totem (a pointer cast
// through the camera) calls onClick with the totem's object.
#pragma once
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

class TombClickReceiver : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    using ClickFunction = std::function<void(engine::SceneObject& tapped)>;
    void SetOnClickFunction(ClickFunction func) { onClick = std::move(func); }
    void OnPointerDown(engine::ui::PointerEventData& e) override;

    ClickFunction onClick;
};
