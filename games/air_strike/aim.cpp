#include "games/air_strike/aim.h"

#include "base/base_behaviour.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/game.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

void Aim::Awake() {
    if (engine::SceneObject* fill = GetSceneObject().FindDeep("Fill"))
        _fill = engine::Handle<engine::ui::Image>(fill->GetComponent<engine::ui::Image>());
}

void Aim::Show() {
    isAnimating = true;
    if (engine::ui::Image* fill = _fill.Get())
        fill->fillAmount = 0.f;
    const engine::Handle<Aim> self = HandleAs<Aim>();
    ProgressiveTask::Execute(
        [self](float p) {
            if (Aim* a = self.Get(); a && a->_fill)
                a->_fill->fillAmount = p;
        },
        TIME,
        [self] {
            if (Aim* a = self.Get())
                a->OnFilled();
        });
    Game::PlaySound("AimPlacement", false);
}

void Aim::OnFilled() {
    isAnimating = false;
    if (!GetSceneObject().ActiveSelf())
        engine::Destroy(GetSceneObject());
}

void Aim::Hide() {
    if (isAnimating) {
        GetSceneObject().SetActive(false); // destroyed when its fill ends
    } else {
        StartRoutine(
            Base::BaseBehaviour::DoSomethingAfterDelayEnumerator(0.3f, [object = GetSceneObject().GetHandle()] {
                if (engine::SceneObject* o = object.Get())
                    engine::Destroy(*o);
            }));
    }
    isActive = false;
}

} // namespace Exterminator
