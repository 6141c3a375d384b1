// TutorialPanel: the menu overlay that shows a tutorial hint or the registration help, fading in and out.
#pragma once
#include <functional>
#include <string>

#include "base/base_behaviour.h"
#include "engine/tween/tween.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::ui
namespace Base::Tutorial {
struct ItemData;
}

namespace Tutorial {

/// The message box of the tutorial panel: a message and a blinking "tap to continue" line.
class TutorialPromptClickedPanel : public Base::BaseBehaviour {
public:
    engine::ui::Text* MessageText = nullptr;
    engine::ui::Text* ContinueText = nullptr;

    void Show(const std::string& message, std::function<void()> onClickAction);
    void PromptClicked();

private:
    std::function<void()> _onClickAction;
    engine::Tween _tweener;
};

} // namespace Tutorial

namespace UI {

class MainMenuSystem;
class TutorialHintLayout;

class TutorialPanel : public Base::BaseBehaviour {
public:
    engine::ui::CanvasGroup* opacityGroup = nullptr;
    Tutorial::TutorialPromptClickedPanel* panel = nullptr;
    /// The element a hint describes, by the hint's event number; null when the hint points at nothing.
    std::function<engine::ui::RectTransform*(int id)> TargetOf;
    /// Places the card beside the target of the shown hint.
    TutorialHintLayout* hintLayout = nullptr;

    /// The panel under `parent`, pointing its hints at the rows of the menu's games, rates and collections.
    static TutorialPanel& Build(engine::SceneObject& parent, const MainMenuSystem& menu);

    void Show(const Base::Tutorial::ItemData& item);
    void Show(const std::string& text);
    void Hide();
    void Stop(bool hide = true);
    bool Showing() const { return _showing; }
    /// The element the shown hint points at, or null (the registration help, or a target not on screen).
    engine::ui::RectTransform* Target() const;

private:
    void SetOpacity(float alpha);
    float Opacity() const;
    bool _showing = false;
    int _targetId = -1;
    engine::Tween _tweener;
};

} // namespace UI
