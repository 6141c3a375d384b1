// BaseWindow: a menu window shown and hidden by activating its scene object; showing also wakes its help clouds.
#pragma once
#include <functional>
#include <vector>

#include "base/base_behaviour.h"

namespace UI {

class HelpCloud;

class BaseWindow : public Base::BaseBehaviour {
public:
    /// Raised every time any window is shown (nothing in the client subscribes).
    static inline std::function<void(BaseWindow*)> OnWindowShowAction;

    std::vector<HelpCloud*> HelpClouds;

    virtual void Show();
    virtual void Hide();
    /// The window's own active flag, regardless of its parents.
    bool IsShow() const;
};

} // namespace UI
