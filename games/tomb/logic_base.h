// LogicBase: the common base of the tomb game's four scene parts (background, totems, traps, hero), and the keys
// the driver holds them under. The driver broadcasts every call to the parts in the order they were added.
#pragma once
#include <cstdint>

#include "engine/scene/scene_object.h"

namespace Sapper {

enum class LogicPart : int32_t { Background = 0, Tomb = 1, Trap = 2, Hero = 3 };

class LogicBase {
public:
    virtual ~LogicBase() = default;
    /// Builds the part's objects under `transform` (the game's root) for a corridor of `size` steps.
    virtual void Init(engine::SceneObject& /*transform*/, int /*size*/) {}
    /// Once per frame.
    virtual void Process() {}
    /// A turn's outcome: `result` is the success of the step, `finished` the record's end flag.
    virtual void ProcessUserChoice(bool /*result*/, bool /*finished*/) {}
    /// Places the part for `pos` completed steps; called once, right after Init.
    virtual void SetPos(int /*pos*/) {}
};

} // namespace Sapper
