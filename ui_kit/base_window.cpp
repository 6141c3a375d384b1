#include "ui_kit/base_window.h"

#include "base/extensions.h"
#include "engine/core/arrivals.h"
#include "ui_kit/help_cloud.h"

namespace UI {

void BaseWindow::Show() {
    engine::Arrivals::Note(); // a window opening is a turn boundary, not a steady frame
    Base::Extensions::SafeInvoke(OnWindowShowAction, this);
    GetSceneObject().SetActive(true);
    for (HelpCloud* cloud : HelpClouds) {
        if (cloud)
            cloud->Activate();
    }
}

void BaseWindow::Hide() {
    engine::Arrivals::Note();
    GetSceneObject().SetActive(false);
}

bool BaseWindow::IsShow() const {
    return GetSceneObject().ActiveSelf();
}

} // namespace UI
