// HealthBar: the HUD bar over a damaged base or vehicle. It follows its owner on screen, drains at one full bar
// per second to the owner's health, never rises, and goes away when empty or when the owner is gone.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace Exterminator {

class HealthBar : public engine::Component {
public:
    engine::Handle<engine::SceneObject> owner;
    float initProgress = 1.f;
    float currentProgress = 1.f;
    float targetProgress = 1.f;
    /// The fill image under the bar's first child.
    engine::Handle<engine::ui::Image> progressBar;

    void SetProgress(float progress);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Follow();
};

} // namespace Exterminator
