// Trap: the pressure plate of every step. The plate under the hero sinks with a puff of dust; the one he leaves
// behind rises again.
#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/handle.h"
#include "games/tomb/logic_base.h"

namespace Sapper {

class Trap : public LogicBase {
public:
    void Init(engine::SceneObject& transform, int size) override;
    void SetPos(int pos) override;
    void ProcessUserChoice(bool result, bool finished) override;

    std::vector<engine::Handle<engine::Animator>> traps;
    std::vector<engine::Handle<engine::ParticleSystem>> fx;
    /// The step the hero stands on; the number of steps once he is past the last one.
    int currentPos = 0;

private:
    /// After `delay`, trap `index` plays `state` with its dust (the objects are chosen now).
    void PlayLater(int index, const char* state, float delay);
};

} // namespace Sapper
