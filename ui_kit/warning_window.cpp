/*
 * Builds and runs a modal message card. A template or Build() adds the window component to a root,
 * and Fill() creates the parts, stores them in the component and leaves the root hidden. Show()
 * then sets the texts and the OK action and opens it. OK hides the window and runs the action; the
 * close button only hides it.
 */
#include "ui_kit/warning_window.h"

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/ui/button.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace UI {

// Everything is set before the base Show(), so the window opens with its new content. An empty
// onOkAction also replaces the previous one.
void WarningWindow::Show(const std::string& title, const std::string& message, std::function<void()> onOkAction,
                         bool showCloseBtn) {
    Bind::SetText(TitleText, title);
    Bind::SetText(MessageText, message);
    _onOkAction = std::move(onOkAction);
    if (CloseButton)
        CloseButton->GetSceneObject().SetActive(showCloseBtn);
    BaseWindow::Show();
}

void WarningWindow::OnOkClicked() {
    Hide();
    auto action = _onOkAction; // the action may replace _onOkAction by showing the window again
    Base::Extensions::SafeInvoke(action);
}

engine::SceneObject& WarningWindow::MakeRoot(engine::SceneObject& parent, const std::string& name) {
    return engine::ui::CreateUIObject(parent, name);
}

void WarningWindow::Fill(engine::SceneObject& root, WarningWindow& window) {
    using namespace Widgets;
    RectOf(root).Stretch();
    // Created before the card, so it lies behind it.
    engine::ui::CreatePanel(root, "Backdrop", Palette::Shade);
    auto& card = Card(root, "Card", {640, 380});
    engine::SceneObject& c = card.GetSceneObject();
    window.TitleText = &Label(c, "TitleText", "", 40, {0, 130}, {560, 60});
    window.TitleText->bold = true;
    window.TitleText->display = true;
    window.MessageText = &Label(c, "MessageText", "", 30, {0, 20}, {560, 150});
    auto& ok = ActionButton(c, "OnOkClicked", Base::Localization::Get("ok"), {0, -120}, {260, 76});
    // The listeners keep a raw pointer, which holds because the window component and its buttons
    // share one root.
    auto* self = &window;
    ok.onClick.AddListener([self] { self->OnOkClicked(); });
    auto& close = ActionButton(c, "CloseButton", "\xC3\x97", {0, 0}, {64, 64}, Palette::Secondary);
    // Moves the button from the card's centre to its top right corner: its centre is 44 units in
    // and its half size 32, leaving a gap of 12.
    Place(close.GetSceneObject(), {1.f, 1.f}, {-44, -44}, {64, 64});
    close.onClick.AddListener([self] { self->Hide(); });
    // The rounded display face draws the sign small: the plain face at a size that reads as a close mark.
    if (auto* sign = ButtonLabel(close)) {
        sign->display = false;
        sign->fontSize = 36.f;
    }
    window.CloseButton = &close;
    // Upright: a card across the screen with room for a longer message, and the button across the card.
    ReflowCard(root, card, {640, 380}, {680, 470}, [&c](bool tall) {
        constexpr glm::vec2 mid{0.5f, 0.5f};
        // Children are found by name, so these must match the names given above, or the part
        // silently stays put. The tall title ends at x = 250, clear of the close button's left
        // edge at 340 - 44 - 32 = 264.
        PlaceChild(c, "TitleText", mid, {0, tall ? 165.f : 130.f}, {tall ? 500.f : 560.f, 60});
        PlaceChild(c, "MessageText", mid, {0, tall ? 30.f : 20.f}, tall ? glm::vec2{600, 180} : glm::vec2{560, 150});
        PlaceChild(c, "OnOkClicked", mid, {0, tall ? -170.f : -120.f}, tall ? glm::vec2{600, 84} : glm::vec2{260, 76});
    });
    root.SetActive(false);
}

engine::TemplatePtr WarningWindow::MakeTemplate() {
    return engine::MakeTemplate("WarningWindow",
                                [](engine::SceneObject& root) { Fill(root, root.AddComponent<WarningWindow>()); });
}

// Same content as the warning window, but the root carries an ExitWindow component.
engine::TemplatePtr ExitWindow::MakeTemplate() {
    return engine::MakeTemplate("ExitWindow",
                                [](engine::SceneObject& root) { Fill(root, root.AddComponent<ExitWindow>()); });
}

} // namespace UI
