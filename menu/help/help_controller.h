// HelpController: knows the help clouds by screen, and opens and closes help: the clouds of the screen in front
// and the dimming help panel fade in together, and a tap on the panel fades everything out. While a fade runs,
// further requests and taps are ignored.
#pragma once
#include <map>
#include <vector>

#include "base/singlton.h"
#include "engine/scene/handle.h"
#include "ui_kit/help_cloud.h"

namespace UI {
class HelpPanel;
}

namespace Base {

class HelpController {
public:
    using WindowType = ::UI::HelpWindowType;

    /// Wires the help panel's tap and fade notices and the clouds' registration to this controller.
    HelpController();

    /// Adds the cloud to its screen's list, once.
    void RegisterCloud(::UI::HelpCloud& cloud);
    /// The `Common` clouds (for any other screen), the screen's clouds and the panel fade in.
    void Show(WindowType window);
    /// Every registered cloud and the panel fade out.
    void Hide();
    bool CanSwitchState() const { return _canSwitchState; }
    /// The live registered clouds of one screen, in registration order.
    std::vector<::UI::HelpCloud*> Clouds(WindowType window) const;

    static HelpController& Instance() { return Singlton<HelpController>::Instance(); }
    /// Tests only: the next Instance() is a fresh controller.
    static void ResetInstance() { Singlton<HelpController>::ResetInstance(); }

private:
    void OnStateChanged() { _canSwitchState = true; }
    static ::UI::HelpPanel* Panel();

    std::map<WindowType, std::vector<engine::Handle<::UI::HelpCloud>>> _clouds;
    float _showingDuration = 0.5f;
    float _hidingDuration = 0.3f;
    bool _canSwitchState = true;
};

} // namespace Base
