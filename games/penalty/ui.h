// UI: the penalty game's heads-up display: the swipe hint (a finger) and the way to the message panel.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"

namespace Penalty {

class UI : public engine::SceneSingleton<UI> {
public:
    /// The swipe hint (editor value); hidden when the HUD first becomes active.
    engine::Handle<engine::SceneObject> finger;
    /// The world point the finger points from (beside the ball); it bobs there while shown.
    glm::vec3 fingerTarget{0.f};

    static UI* GetInstance() { return Instance(); }
    /// Screen pixels per canvas unit of the HUD's canvas.
    float GetScaleFactor() const;
    void ShowFinger();
    void HideFinger();
    bool IsFingerShown() const;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Penalty
