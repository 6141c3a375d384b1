/*
 * Fills two text lines of an overlay: the version once, the clock about once a second.
 * MakeTemplate builds the objects and wires both text pointers, which OnEnable and Update then
 * write through. Update also moves the panel to the end of its siblings on each clock refresh, so
 * panels added later cover it only until the next one.
 */
#include "ui_kit/debug_panel.h"

#include "base/text_format.h"
#include "engine/core/guard.h"
#include "engine/device/app_version.h"
#include "engine/device/local_clock.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace UI {

void DebugPanel::OnEnable() {
    // The version cannot change during a run, so enabling the panel again skips the work.
    if (engine::Expected(_versionShown))
        return;
    _versionShown = true;
    Bind::SetText(VersionText, Base::FormatText("{0} - version", engine::AppVersion()));
}

void DebugPanel::Update() {
    _timeToUpdate += GetWorld().GetTime().DeltaTime();
    // Time adds up frame by frame until it passes one second; until then the clock line keeps its
    // previous text, which is empty at first.
    if (engine::Expected(_timeToUpdate <= 1.f))
        return;
    _timeToUpdate = 0.f;
    Bind::SetText(ClientTimeText, Base::FormatText("{0} - ClientTime", engine::LocalClock::NowText()));
    GetSceneObject().GetTransform().SetAsLastSibling(); // drawn above every other panel
}

engine::TemplatePtr DebugPanel::MakeTemplate() {
    // Built on the first call and shared by later ones.
    static const engine::TemplatePtr tpl = engine::MakeTemplate("DebugPanel", [](engine::SceneObject& root) {
        using namespace Widgets;
        RectOf(root).Stretch();
        // Without this the stretched root and its backing could take taps meant for the screen
        // below.
        root.AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
        auto& panel = root.AddComponent<DebugPanel>();
        auto& back = engine::ui::CreateImage(root, "Back", engine::Color::Hex(0x000000, 0.55f), {420, 62},
                                             engine::ui::ImageShape::RoundedRect);
        back.cornerRadius = 8.f;
        Place(back.GetSceneObject(), {0.f, 0.f}, {8, 8}, {420, 62}, {0.f, 0.f});
        panel.VersionText =
            &Label(back.GetSceneObject(), "VersionText", "", 18, {0, 0}, {400, 26}, engine::TextAnchor::MiddleLeft);
        Place(panel.VersionText->GetSceneObject(), {0.f, 1.f}, {10, -17}, {400, 26}, {0.f, 0.5f});
        panel.ClientTimeText =
            &Label(back.GetSceneObject(), "ClientTimeText", "", 18, {0, 0}, {400, 26}, engine::TextAnchor::MiddleLeft);
        Place(panel.ClientTimeText->GetSceneObject(), {0.f, 0.f}, {10, 17}, {400, 26}, {0.f, 0.5f});
    });
    return tpl;
}

} // namespace UI
