// Hero: the explorer who walks one step up the corridor per safe answer, collects a coin on each, and is struck by
// lightning on a wrong one.
#pragma once
#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/scene/handle.h"
#include "games/tomb/logic_base.h"

namespace Sapper {

class Hero : public LogicBase {
public:
    enum class State { Idle = 0, Moving = 1 };

    void Init(engine::SceneObject& transform, int size) override;
    void Process() override;
    void SetPos(int pos) override;
    void ProcessUserChoice(bool result, bool finished) override;

    State state = State::Idle;
    float stateTimer = 0.f;
    engine::Handle<engine::Animator> hero;
    engine::Handle<engine::Animator> coin;
    glm::vec3 currentPos{0.f};
    glm::vec3 startPos{0.f};

private:
    void SetState(State next);
    engine::SceneObject* Character() const;
};

} // namespace Sapper
