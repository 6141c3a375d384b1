// HealthBar: the HUD bar over a damaged base or vehicle. It follows its owner on screen, drains at one full bar
// per second to the owner's health, never rises, and goes away when empty or when the owner is gone: it is put
// aside inactive, and the HUD shows it again over the next damaged enemy.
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
    /// Starts the bar over its owner, draining from where it stands to initProgress (a new bar, full, does this
    /// itself before its first frame).
    void Begin();
    /// Shown and still over this owner (a bar put aside may since serve another enemy).
    bool Serves(const engine::SceneObject& o) const { return GetSceneObject().ActiveSelf() && owner.Get() == &o; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Follow();
};

} // namespace Exterminator
