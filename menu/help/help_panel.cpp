// The help overlay's fades and its look: a dark veil with a short line on how to close help.
#include "menu/help/help_panel.h"

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/ui/canvas.h"
#include "ui_kit/opacity_fade.h"
#include "ui_kit/widgets.h"

namespace UI {

// The earlier fade is killed first, so two tweens never write the same opacity. The end notice
// goes through a static function, so the callback needs no pointer to the panel.
void HelpPanel::Show(float time) {
    _tweener.Kill();
    GetSceneObject().SetActive(true);
    _tweener =
        OpacityFade::Run(*this, OpacityGroup, 0.f, 1.f, time, [] { Base::Extensions::SafeInvoke(StateChangedAction); });
}

void HelpPanel::Hide(float time) {
    _tweener.Kill();
    auto self = HandleAs<HelpPanel>();
    // Starts from the current opacity, not from 1, so that closing a half-open panel does not make
    // it flash. The panel is deactivated before the notice goes out, so a listener already finds
    // it inactive.
    _tweener = OpacityFade::Run(*this, OpacityGroup, OpacityFade::Alpha(OpacityGroup), 0.f, time, [self] {
        if (auto* p = self.Get())
            p->GetSceneObject().SetActive(false);
        Base::Extensions::SafeInvoke(StateChangedAction);
    });
}

// The panel only reports the tap and does not close itself: the controller decides, and ignores
// the tap while a fade is running.
void HelpPanel::OnPointerClick(engine::ui::PointerEventData& e) {
    (void)e;
    Base::Extensions::SafeInvoke(ClickedAction);
}

HelpPanel& HelpPanel::Build(engine::SceneObject& parent) {
    using namespace Widgets;
    engine::SceneObject& root = engine::ui::CreateUIObject(parent, "HelpPanel");
    RectOf(root).Stretch();
    auto& veil = engine::ui::CreatePanel(root, "Veil", engine::Color::Hex(0x05080f, 0.72f));
    veil.shape = engine::ui::ImageShape::Rect;
    auto& hint = Label(root, "CloseHintText", Base::Localization::Get("help_close_hint"), 22, {0, 0}, {900, 30});
    Place(hint.GetSceneObject(), {0.5f, 0.f}, {0, 18}, {900, 30});
    hint.color = Palette::Muted;
    // Keeps the hint line from catching taps itself.
    hint.raycastTarget = false;
    auto& panel = root.AddComponent<HelpPanel>();
    // The group sits on the root, above both veil and hint, so one alpha value fades them
    // together.
    panel.OpacityGroup = &root.AddComponent<engine::ui::CanvasGroup>();
    root.SetActive(false);
    return panel;
}

} // namespace UI
