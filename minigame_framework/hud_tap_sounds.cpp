/*
 * Walks the scene's object trees at start and adds a tap listener to the buttons it finds, leaving
 * out marked buttons and the skipped subtree.
 */
#include "minigame_framework/hud_tap_sounds.h"

#include "engine/core/guard.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "ui_kit/widgets.h"

namespace Base::MiniGames {

// Nothing records that a button is hooked, so a second walk over the same subtree would make its
// buttons sound twice.
int HudTapSounds::Hook(engine::SceneObject& root) {
    // Returning here also cuts off everything below the skipped object.
    if (&root == skip || !soundOutput)
        return 0;
    int hooked = 0;
    auto* button = root.GetComponent<engine::ui::Button>();
    if (button && !root.GetComponent<OwnPressSound>()) {
        // A weak door: the scene may outlive the sound output in a test that swaps it.
        std::weak_ptr<SoundOutput> door = soundOutput;
        button->onClick.AddListener([door] {
            if (auto out = door.lock())
                out->SoundPlay(::UI::Widgets::kTapSound);
        });
        ++hooked;
    }
    for (int i = 0; i < root.ChildCount(); ++i)
        hooked += Hook(root.GetChild(i));
    return hooked;
}

void HudTapSounds::Start() {
    engine::Scene* scene = GetSceneObject().GetScene();
    if (engine::Expected(!scene))
        return;
    for (const auto& root : scene->Roots())
        Hook(*root);
}

} // namespace Base::MiniGames
