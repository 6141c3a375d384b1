// Background: the tomb's scenery along the corridor: stone blocks, the walkway, the back wall with its torches and
// the floating dust, one block per 2.5 steps, starting one block behind the corridor's start.
#pragma once
#include "games/tomb/logic_base.h"

namespace Sapper {

class Background : public LogicBase {
public:
    void Init(engine::SceneObject& transform, int size) override;
};

} // namespace Sapper
