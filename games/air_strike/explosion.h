// Explosion: the blast where a rocket came down. Each blast plays the ground-hit sound and its effect from the
// start, and the explosion puts itself away (inactive, for a later rocket to use again) when its particle effect
// is over.
#pragma once
#include "engine/scene/component.h"

namespace Exterminator {

class Explosion : public engine::Component {
public:
    /// Plays the blast from the start where the explosion stands.
    void Blast();

protected:
    void Update() override;

private:
    float _left = 0.f; // seconds until the blast is over
};

} // namespace Exterminator
