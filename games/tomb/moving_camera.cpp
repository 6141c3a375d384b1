/*
 * Runs the camera as a timed state machine: SetPos and MoveForward choose a state, and Update
 * plays it from stateTimer, which SetState resets. Awake must come first, since it records the
 * startPos that SetPos measures from. A forward step is computed from currentPos, which moves on
 * only when the step ends.
 */
#include "games/tomb/moving_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/scene/world.h"
#include "games/tomb/global.h"

namespace Sapper {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
} // namespace

void MovingCamera::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    cam = engine::Handle<engine::Camera>(GetSceneObject().GetComponent<engine::Camera>());
    startPos = currentPos = Node().LocalPosition();
    if (engine::Camera* c = cam.Get())
        _viewSize = c->orthographicSize;
    SetViewSize(_viewSize);
    SetState(State::Idle);
}

void MovingCamera::SetState(State next) {
    state = next;
    stateTimer = 0.f;
}

void MovingCamera::SetViewSize(float size) {
    _viewSize = size;
    engine::Camera* c = cam.Get();
    if (engine::Expected(!c))
        return;
    const float aspect = c->Aspect();
    // At 720x1280 the aspect is 0.5625, so size 5 shows a half-width of 2.81; fit becomes 6.4 /
    // 2.81 = 2.28 and the real size about 11.4. _viewSize stays 5, so repeated calls don't
    // compound the factor.
    const float fit = aspect > 0.f ? std::max(1.f, minHalfWidth / (size * aspect)) : 1.f;
    c->orthographicSize = size * fit;
}

void MovingCamera::SetPos(int pos, int size) {
    currentPos = startPos + static_cast<float>(pos) * Global::MovingDirection;
    Node().SetLocalPosition(currentPos);
    if (pos == 0) {
        // For 5 steps this lies 3.5 steps past the start, or (21, 10.5) away.
        finishPos = startPos + (static_cast<float>(size) - 1.5f) * Global::MovingDirection;
        Node().SetLocalPosition(finishPos);
        SetState(State::MovingFromFinishToStart);
    }
}

void MovingCamera::MoveForward(bool lastMove) {
    const engine::Handle<MovingCamera> self = HandleAs<MovingCamera>();
    Global::CallDelayed(1.5f, [self, lastMove] {
        if (MovingCamera* c = self.Get())
            c->SetState(lastMove ? State::MovingForwardFinish : State::MovingForward);
    });
}

void MovingCamera::Update() {
    stateTimer += engine::GetTime().DeltaTime();
    const float t = stateTimer;
    switch (state) {
    case State::MovingForward:
    case State::MovingForwardFinish: {
        const float u = std::min(t / 1.5f, 1.f);
        // Eases in and out: u = 0, 0.5 and 1 give a = 0, 0.5 and 1, with no speed at either end.
        const float a = (std::sin(kPi * u - kHalfPi) + 1.f) / 2.f;
        const float d = state == State::MovingForward ? 1.f : 0.6f;
        const glm::vec3 target = currentPos + Global::MovingDirection * d;
        Node().SetLocalPosition(currentPos + (target - currentPos) * a);
        if (a >= 1.f) {
            currentPos = Node().LocalPosition();
            SetState(State::Idle);
        }
        break;
    }
    case State::MovingFromFinishToStart:
        // Zooms from 5 to 4 in the first second, then back to 5 over three more while gliding to
        // startPos, slowing towards the end.
        if (t < 1.f) {
            SetViewSize(5.f - t);
        } else if (t < 4.f) {
            SetViewSize(4.f + (t - 1.f) / 3.f);
            const float e = std::sin(std::min((t - 1.f) / 3.f, 1.f) * kHalfPi);
            Node().SetLocalPosition(finishPos + (startPos - finishPos) * e);
        } else {
            SetViewSize(5.f);
            currentPos = Node().LocalPosition();
            SetState(State::Idle);
        }
        break;
    case State::Idle:
        // Keeps the view fitted when the window changes shape.
        SetViewSize(_viewSize);
        break;
    }
}

} // namespace Sapper
