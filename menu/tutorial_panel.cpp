/*
 * Shows the tutorial prompt and fades it in and out. Show hands the text to the inner box with a
 * callback; a tap reaches PromptClicked, which runs that callback and so calls Hide, and the end
 * of the fade-out deactivates the object. The fades share one tween, which is killed before a new
 * one starts. Callbacks hold handles, so they do nothing once the panel is gone.
 */
#include "menu/tutorial_panel.h"

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tutorial/tutorial_controller.h"
#include "ui_kit/ui_bind.h"

namespace Tutorial {

void TutorialPromptClickedPanel::Show(const std::string& message, std::function<void()> onClickAction) {
    // The blink is started once and left running over later messages. Starting it again midway
    // would take an already faded colour as its base.
    if (!_tweener.IsActive() && ContinueText) {
        auto text = ContinueText->HandleAs<engine::ui::Text>();
        const engine::Color base = ContinueText->color;
        _tweener = engine::TweenFloat(*ContinueText, 1.f, 0.f, 1.f,
                                      [text, base](float a) {
                                          if (auto* t = text.Get())
                                              t->color = engine::Color{base.r, base.g, base.b, base.a * a};
                                      })
                       .SetEase(engine::Ease::InBack)
                       .SetLoops(-1, engine::LoopType::Restart);
    }
    ::UI::Bind::SetText(ContinueText, Base::Localization::Get("click_to_continue"));
    // Each message replaces the action of the one before. The action is kept after a tap, so a
    // second tap runs it again.
    _onClickAction = std::move(onClickAction);
    ::UI::Bind::SetText(MessageText, message);
}

void TutorialPromptClickedPanel::PromptClicked() {
    Base::Extensions::SafeInvoke(_onClickAction);
}

} // namespace Tutorial

namespace UI {

void TutorialPanel::SetOpacity(float alpha) {
    if (opacityGroup)
        opacityGroup->alpha = alpha;
}

float TutorialPanel::Opacity() const {
    return opacityGroup ? opacityGroup->alpha : 1.f;
}

engine::ui::RectTransform* TutorialPanel::Target() const {
    return _targetId >= 0 && TargetOf ? TargetOf(_targetId) : nullptr;
}

void TutorialPanel::Show(const Base::Tutorial::ItemData& item) {
    Show(Base::Localization::Get(item.Text));
    // Set after the text overload, which resets the id to -1.
    _targetId = item.Id;
}

void TutorialPanel::Show(const std::string& text) {
    _targetId = -1;
    _showing = false;
    // An unfinished fade-out must not go on and deactivate the panel that is being shown again.
    _tweener.Kill();
    SetOpacity(0.f);
    GetSceneObject().SetActive(true);
    auto self = HandleAs<TutorialPanel>();
    if (panel) {
        panel->Show(text, [self] {
            if (auto* p = self.Get())
                p->Hide();
        });
    }
    _tweener = engine::TweenFloat(*this, 0.f, 1.f, 0.3f, [self](float a) {
                   if (auto* p = self.Get())
                       p->SetOpacity(a);
               }).OnComplete([self] {
        if (auto* p = self.Get())
            p->_showing = false;
    });
}

void TutorialPanel::Hide() {
    // The flag is true only while a fade-out runs, so a second tap during it doesn't restart the
    // fade.
    if (engine::Expected(_showing))
        return;
    _tweener.Kill();
    _showing = true;
    auto self = HandleAs<TutorialPanel>();
    // Starts from the current opacity: a panel hidden at 0.4 fades from 0.4 without a jump.
    _tweener = engine::TweenFloat(*this, Opacity(), 0.f, 0.3f, [self](float a) {
                   if (auto* p = self.Get())
                       p->SetOpacity(a);
               }).OnComplete([self] {
        if (auto* p = self.Get()) {
            p->_showing = false;
            p->GetSceneObject().SetActive(false);
        }
    });
}

// Ends a fade at once. With hide false the panel stays active at whatever opacity it had reached.
void TutorialPanel::Stop(bool hide) {
    _tweener.Kill();
    _showing = false;
    if (hide) {
        SetOpacity(0.f);
        GetSceneObject().SetActive(false);
    }
}

} // namespace UI
