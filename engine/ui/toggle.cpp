/*
 * Clicks and both setters end in Set, which asks the group before a notifying switch-off, stores
 * the state, updates the check graphic, then has the group turn the other toggles off through
 * their own SetIsOn.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

void Toggle::Start() {
    if (ToggleGroup* g = group.Get())
        g->Add(*this);
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = group.Get();
    // A silent switch-off skips the group's veto, so it can leave the group with none on.
    if (engine::Expected(!on && g && notify && !g->CanSwitchOff(*this)))
        return;
    // Stored before NotifyOn: each toggle switched off there asks CanSwitchOff, which must find
    // this one already on or it would refuse.
    _isOn = on;
    ShowGraphic();
    if (on && g) {
        g->Add(*this);
        g->NotifyOn(*this);
    }
    if (notify)
        onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get())
        g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (engine::Expected(!IsActiveAndEnabled() || !IsInteractable()))
        return;
    SetIsOn(!_isOn);
}

void ToggleGroup::Add(Toggle& toggle) {
    const Handle<Toggle> h = toggle.HandleAs<Toggle>();
    // Start and Set both add, so a repeat is ignored.
    if (std::find(_toggles.begin(), _toggles.end(), h) == _toggles.end())
        _toggles.push_back(h);
}

void ToggleGroup::NotifyOn(Toggle& on) {
    for (const auto& h : _toggles) {
        if (Toggle* t = h.Get(); t && t != &on && t->IsOn())
            t->SetIsOn(false);
    }
}

bool ToggleGroup::CanSwitchOff(const Toggle& toggle) const {
    if (allowSwitchOff)
        return true;
    for (const auto& h : _toggles) {
        if (Toggle* t = h.Get(); t && t != &toggle && t->IsOn())
            return true;
    }
    return false;
}

} // namespace engine::ui
