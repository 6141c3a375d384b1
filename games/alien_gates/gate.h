// Gate: added to a pooled gate each time one opens. It grows open, lets out 3 to 6 aliens one every c seconds,
// closes and hands its object back to the pool. Shots only flash its shield.
#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace quasoid {

class Gate : public engine::Component {
public:
    enum class State : int32_t { NULL_ = 0, OPEN = 1, SPAWN = 2, CLOSE = 3, CLOSED = 4 };
    static constexpr float kScale = 3.f;

    int aliensCount = 0;
    int aliensCountMax = 0;
    float alienTimer = 0.f;
    float alienTimerMax = 0.f;
    float stateTime = 0.f;
    engine::Handle<engine::Animator> animator;
    std::string animOpenName = "open";
    std::string animIdleName = "Loop_rotate";
    std::string animCloseName = "close";
    State state = State::NULL_;

    void Hit();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(State next);
    void CreateAlien();
};

} // namespace quasoid
