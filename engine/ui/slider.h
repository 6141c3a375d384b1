// Slider: a value between minValue and maxValue set by pressing or dragging along it. It sizes its fill
// rectangle and places its handle to show the value.
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    /// Stretched from the start of the fill area to the value (anchors are set by the slider).
    Handle<RectTransform> fillRect;
    /// Placed at the value.
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float Value() const { return _value; }
    /// Clamped (and rounded with wholeNumbers); listeners hear of real changes only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    /// The screen point along the track that stands for a value (for drivers and tests that press there).
    glm::vec2 ScreenPointFor(float value) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void Start() override;

private:
    void Set(float v, bool notify);
    void FromPointer(glm::vec2 screen);
    RectTransform* Track() const;
    void UpdateVisuals();
    float _value = 0.f;
};

} // namespace engine::ui
