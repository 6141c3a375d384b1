// WarningWindow: a titled message with an OK button (and an optional close button). It does not queue: a new
// Show replaces the texts and the OK action.
#pragma once
#include <functional>
#include <string>

#include "menu/base_window.h"

namespace engine::ui {
class Text;
class Button;
} // namespace engine::ui

namespace UI {

class WarningWindow : public BaseWindow {
public:
    engine::ui::Text* MessageText = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Button* CloseButton = nullptr;

    using BaseWindow::Show;
    void Show(const std::string& title, const std::string& message, std::function<void()> onOkAction,
              bool showCloseBtn);
    /// Hides first, then runs the OK action, so the action may show the window again.
    void OnOkClicked();

private:
    std::function<void()> _onOkAction;
};

/// The exit confirmation: a warning window with its own template.
class ExitWindow : public WarningWindow {};

} // namespace UI
