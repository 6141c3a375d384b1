// FxLavaDelayer: holds back a lava effect's animation for a random 0 to 3 s after it starts, so that identical
// lava pools bubble out of step.
#pragma once
#include "engine/scene/component.h"

class FxLavaDelayer : public engine::Component {
public:
    /// Seconds left before the animation runs.
    float playDelay = 0.f;

protected:
    void Start() override;
    void Update() override;
};
