// Explosion: the blast where a rocket came down. It plays the ground-hit sound and removes itself when its
// particle effect's duration is over.
#pragma once
#include "engine/scene/component.h"

namespace Exterminator {

class Explosion : public engine::Component {
protected:
    void Start() override;
};

} // namespace Exterminator
