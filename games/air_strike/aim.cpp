#include "games/air_strike/aim.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/air_strike/game.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

void Aim::Awake() {
    if (engine::SceneObject* fill = GetSceneObject().FindDeep("Fill"))
        _fill = engine::Handle<engine::ui::Image>(fill->GetComponent<engine::ui::Image>());
}

void Aim::Show() {
    isAnimating = true;
    _hideIn = -1.f;
    // A marker is shown again for a later press: the fill of an earlier showing that is still running must not
    // drive this one.
    const int showing = ++_showing;
    if (engine::ui::Image* fill = _fill.Get())
        fill->fillAmount = 0.f;
    const engine::Handle<Aim> self = HandleAs<Aim>();
    ProgressiveTask::Execute(
        [self, showing](float p) {
            if (Aim* a = self.Get(); a && a->_showing == showing && a->_fill)
                a->_fill->fillAmount = p;
        },
        TIME,
        [self, showing] {
            if (Aim* a = self.Get(); a && a->_showing == showing)
                a->OnFilled();
        });
    Game::PlaySound("AimPlacement", false);
}

void Aim::OnFilled() {
    isAnimating = false; // a marker switched off while filling is now free to be shown again
}

void Aim::Hide() {
    if (isAnimating)
        GetSceneObject().SetActive(false); // put away at once; its fill runs out unseen
    else
        _hideIn = HIDE_DELAY;
    isActive = false;
}

void Aim::Update() {
    if (engine::Expected(_hideIn < 0.f))
        return;
    _hideIn -= GetWorld().GetTime().DeltaTime();
    if (_hideIn <= 0.f) {
        _hideIn = -1.f;
        GetSceneObject().SetActive(false);
    }
}

} // namespace Exterminator
