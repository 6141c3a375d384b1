// HelpPanel: the menu's help overlay. It dims the screen behind the help clouds and takes every tap while help
// is open; the help controller sets its two notices when it is created.
#pragma once
#include <functional>

#include "base/base_behaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {
class CanvasGroup;
}

namespace UI {

class HelpPanel : public Base::BaseBehaviour, public engine::ui::IPointerClickHandler {
public:
    /// A tap on the panel.
    static inline std::function<void()> ClickedAction;
    /// A fade in or out has finished.
    static inline std::function<void()> StateChangedAction;

    engine::ui::CanvasGroup* OpacityGroup = nullptr;

    /// Opacity 0, activate, fade in over `time`; then StateChangedAction.
    void Show(float time);
    /// Fade out over `time`; then deactivate and StateChangedAction.
    void Hide(float time);
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    /// Builds the panel (hidden) under the menu canvas.
    static HelpPanel& Build(engine::SceneObject& parent);

private:
    engine::Tween _tweener;
};

} // namespace UI
