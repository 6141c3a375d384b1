// BackKey: the phone's back key (Escape on a desktop) in the menu. It closes the front window the way its own
// close button would; under a running request, on the login window and on the games screen it does nothing.
#pragma once
#include "base/base_behaviour.h"

namespace UI {

class MainMenuSystem;

class BackKey : public Base::BaseBehaviour {
public:
    /// Closes the front window of `menu`; false when nothing in front can be closed.
    static bool CloseFrontWindow(MainMenuSystem& menu);

protected:
    void Update() override;
};

} // namespace UI
