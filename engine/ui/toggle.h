// Toggle: an on/off switch with a check graphic shown while on. In a ToggleGroup, turning one on turns the
// others off (and the last one cannot be switched off unless the group allows it).
#pragma once
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// The check mark: enabled while on.
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    /// Changes the state and notifies listeners when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool _isOn = true;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggle bookkeeping.
    void NotifyOn(Toggle& toggle);
    bool CanSwitchOff(const Toggle& toggle) const;
    void Add(Toggle& toggle);

private:
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace engine::ui
