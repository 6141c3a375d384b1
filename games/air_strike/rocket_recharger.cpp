/*
 * Shows a reload's progress through two callbacks given to ProgressiveTask: one fills the bar, the
 * other hides it and hands control back to the caller.
 */
#include "games/air_strike/rocket_recharger.h"

#include <vector>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/fill_bar.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

void RocketRecharger::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    progressBar = FindFillImage(GetSceneObject());
}

void RocketRecharger::Start() {
    if (!_recharging)
        GetSceneObject().SetActive(false);
}

void RocketRecharger::Recharge(std::function<void()> onRecharged) {
    // Set before activation, so a Start that runs only afterwards leaves the bar visible.
    _recharging = true;
    if (engine::ui::Image* bar = progressBar.Get())
        bar->fillAmount = 0.f;
    GetSceneObject().SetActive(true);
    const engine::Handle<RocketRecharger> self = HandleAs<RocketRecharger>();
    // The fill is eased: after one second t is 0.2, giving 0.2 * 0.2 * 2.6 = 0.104.
    ProgressiveTask::Execute(
        [self](float p) {
            if (RocketRecharger* r = self.Get(); r && r->progressBar)
                r->progressBar->fillAmount = p;
        },
        RECHARGE_TIME,
        [self, onRecharged = std::move(onRecharged)] {
            // Reset comes before onRecharged, which may therefore start another Recharge;
            // onRecharged runs even if the bar is gone.
            if (RocketRecharger* r = self.Get()) {
                r->_recharging = false;
                r->GetSceneObject().SetActive(false);
            }
            if (onRecharged)
                onRecharged();
        });
}

} // namespace Exterminator
