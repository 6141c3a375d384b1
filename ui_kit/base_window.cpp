#include "ui_kit/base_window.h"

#include "base/extensions.h"
#include "ui_kit/help_cloud.h"

namespace UI {

void BaseWindow::Show() {
    Base::Extensions::SafeInvoke(OnWindowShowAction, this);
    GetSceneObject().SetActive(true);
    for (HelpCloud* cloud : HelpClouds) {
        if (cloud)
            cloud->Activate();
    }
}

void BaseWindow::Hide() {
    GetSceneObject().SetActive(false);
}

bool BaseWindow::IsShow() const {
    return GetSceneObject().ActiveSelf();
}

} // namespace UI
