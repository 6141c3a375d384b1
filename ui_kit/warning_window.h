// WarningWindow: a titled message with an OK button (and an optional close button). It does not queue: a new
// Show replaces the texts and the OK action.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/template.h"
#include "ui_kit/base_window.h"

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

    /// Builds the window (hidden) under a canvas: a dimmed backdrop and a card with title, message, OK, close.
    template <class T> static T& Build(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& root = MakeRoot(parent, name);
        T& window = root.template AddComponent<T>();
        Fill(root, window);
        return window;
    }
    static engine::TemplatePtr MakeTemplate();
    /// Adds the dimmed backdrop and the card to a window root (hidden afterwards).
    static void Fill(engine::SceneObject& root, WarningWindow& window);

private:
    static engine::SceneObject& MakeRoot(engine::SceneObject& parent, const std::string& name);
    std::function<void()> _onOkAction;
};

/// The exit confirmation: a warning window with its own template.
class ExitWindow : public WarningWindow {
public:
    static engine::TemplatePtr MakeTemplate();
};

} // namespace UI
