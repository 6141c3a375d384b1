#include "games/air_strike/rocket_recharger.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

void RocketRecharger::Awake() {
    if (!ClaimInstance())
        return;
    if (GetSceneObject().ChildCount() == 0)
        return;
    std::vector<engine::ui::Image*> images;
    GetSceneObject().GetChild(0).GetComponentsInChildren<engine::ui::Image>(images, true);
    for (engine::ui::Image* image : images) {
        if (image->type == engine::ui::ImageType::Filled) {
            progressBar = image->HandleAs<engine::ui::Image>();
            break;
        }
    }
}

void RocketRecharger::Start() {
    if (!_recharging)
        GetSceneObject().SetActive(false);
}

void RocketRecharger::Recharge(std::function<void()> onRecharged) {
    _recharging = true;
    if (engine::ui::Image* bar = progressBar.Get())
        bar->fillAmount = 0.f;
    GetSceneObject().SetActive(true);
    const engine::Handle<RocketRecharger> self = HandleAs<RocketRecharger>();
    ProgressiveTask::Execute(
        [self](float p) {
            if (RocketRecharger* r = self.Get(); r && r->progressBar)
                r->progressBar->fillAmount = p;
        },
        RECHARGE_TIME,
        [self, onRecharged = std::move(onRecharged)] {
            if (RocketRecharger* r = self.Get()) {
                r->_recharging = false;
                r->GetSceneObject().SetActive(false);
            }
            if (onRecharged)
                onRecharged();
        });
}

} // namespace Exterminator
