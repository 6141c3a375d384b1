/*
 * Opens and closes help by fading the registered clouds and the dimming panel together. Clouds are
 * held as handles grouped by window type, so a destroyed cloud simply drops out. The constructor
 * hooks the controller into the static actions of the panel and the clouds, so it has to exist
 * before they can reach it. Show and Hide share one gate, `_canSwitchState`: each closes it, and
 * the panel's finished fade opens it again.
 */
#include "menu/help/help_controller.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "menu/help/help_panel.h"
#include "menu/main_menu_system.h"

namespace Base {

HelpController::HelpController() {
    // Through Instance(), not this: tests may drop the controller and make a fresh one.
    ::UI::HelpPanel::ClickedAction = [] { Instance().Hide(); };
    ::UI::HelpPanel::StateChangedAction = [] { Instance().OnStateChanged(); };
    ::UI::HelpCloud::RegisterAction = [](::UI::HelpCloud& cloud) { Instance().RegisterCloud(cloud); };
}

void HelpController::RegisterCloud(::UI::HelpCloud& cloud) {
    auto& list = _clouds[cloud.Window];
    // Clouds of a finished run (a test's earlier world) are gone for good.
    std::erase_if(list, [](const auto& h) { return !h.Get(); });
    const auto handle = cloud.HandleAs<::UI::HelpCloud>();
    if (std::find(list.begin(), list.end(), handle) == list.end())
        list.push_back(handle);
}

std::vector<::UI::HelpCloud*> HelpController::Clouds(WindowType window) const {
    std::vector<::UI::HelpCloud*> out;
    if (auto it = _clouds.find(window); it != _clouds.end()) {
        for (const auto& h : it->second) {
            // Registration prunes only its own list, so clouds destroyed since then still have to
            // be skipped here.
            if (auto* cloud = h.Get())
                out.push_back(cloud);
        }
    }
    return out;
}

::UI::HelpPanel* HelpController::Panel() {
    auto* menu = ::UI::MainMenuSystem::Instance();
    return menu ? menu->HelpPanel : nullptr;
}

void HelpController::Show(WindowType window) {
    if (engine::Expected(!_canSwitchState))
        return;
    // Closed before the panel is called; closing it afterwards could overwrite the panel's
    // finished notice and leave help stuck.
    _canSwitchState = false;
    // For Common itself the second loop already covers these clouds, so they are not shown twice.
    if (window != WindowType::Common) {
        for (auto* cloud : Clouds(WindowType::Common))
            cloud->Show(_showingDuration);
    }
    for (auto* cloud : Clouds(window))
        cloud->Show(_showingDuration);
    if (auto* panel = Panel())
        panel->Show(_showingDuration);
    else
        _canSwitchState = true; // no panel to wait for
}

void HelpController::Hide() {
    if (engine::Expected(!_canSwitchState))
        return;
    _canSwitchState = false;
    // The window last shown is not remembered, so the clouds of every window are told to hide.
    for (const auto& [window, list] : _clouds) {
        for (const auto& h : list) {
            if (auto* cloud = h.Get())
                cloud->Hide(_hidingDuration);
        }
    }
    if (auto* panel = Panel())
        panel->Hide(_hidingDuration);
    else
        _canSwitchState = true;
}

} // namespace Base
