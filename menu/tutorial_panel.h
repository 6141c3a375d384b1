// TutorialPanel: the menu overlay that shows a tutorial hint or the registration help, fading in and out.
#pragma once
#include <functional>
#include <string>

#include "base/base_behaviour.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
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

class TutorialPanel : public Base::BaseBehaviour {
public:
    engine::ui::CanvasGroup* opacityGroup = nullptr;
    Tutorial::TutorialPromptClickedPanel* panel = nullptr;

    void Show(const Base::Tutorial::ItemData& item);
    void Show(const std::string& text);
    void Hide();
    void Stop(bool hide = true);
    bool Showing() const { return _showing; }

private:
    void SetOpacity(float alpha);
    float Opacity() const;
    bool _showing = false;
    engine::Tween _tweener;
};

} // namespace UI
