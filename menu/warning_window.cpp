/*
 * Fills a reusable message window and runs the caller's action when OK is clicked.
 */
#include "menu/warning_window.h"

#include "core/extensions.h"
#include "engine/ui/button.h"
#include "menu/ui_bind.h"

namespace UI {

void WarningWindow::Show(const std::string& title, const std::string& message, std::function<void()> onOkAction,
                         bool showCloseBtn) {
    Bind::SetText(TitleText, title);
    Bind::SetText(MessageText, message);
    _onOkAction = std::move(onOkAction);
    // Set on each call, so the previous caller's choice does not carry over to the next message.
    if (CloseButton)
        CloseButton->GetSceneObject().SetActive(showCloseBtn);
    BaseWindow::Show();
}

void WarningWindow::OnOkClicked() {
    Hide();
    auto action = _onOkAction; // the action may replace _onOkAction by showing the window again
    Base::Extensions::SafeInvoke(action);
}

} // namespace UI
