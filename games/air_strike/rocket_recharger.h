// RocketRecharger: the HUD's reload bar. It is hidden until the fighter fires its last rocket, then fills for
// five seconds and hides again before the new load goes on.
#pragma once
#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/image.h"

namespace Exterminator {

class RocketRecharger : public engine::SceneSingleton<RocketRecharger> {
public:
    static constexpr float RECHARGE_TIME = 5.f;

    /// The fill image under the object's first child.
    engine::Handle<engine::ui::Image> progressBar;

    static RocketRecharger* GetInstance() { return Instance(); }
    void Recharge(std::function<void()> onRecharged);

protected:
    void Awake() override;
    void Start() override;

private:
    bool _recharging = false;
};

} // namespace Exterminator
