// MovingCamera: the tomb's orthographic camera. A fresh game opens with a fly-over from the corridor's far end
// back to its start; afterwards the camera follows the hero one step at a time.
#pragma once
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"

namespace Sapper {

class MovingCamera : public engine::SceneSingleton<MovingCamera> {
public:
    enum class State { Idle = 0, MovingForward = 1, MovingForwardFinish = 2, MovingFromFinishToStart = 3 };

    /// Places the camera for `pos` completed steps of a `size`-step corridor; a fresh game (pos 0) starts the
    /// fly-over.
    void SetPos(int pos, int size);
    /// Follows the hero by one step (0.6 step when lastMove), after 1.5 s.
    void MoveForward(bool lastMove);

    /// The view's height in the game's own terms (5 after the fly-over); a window narrower than the tomb was laid
    /// out for widens the real orthographic size so that both totems of a step stay in view.
    float ViewSize() const { return _viewSize; }

    State state = State::Idle;
    float stateTimer = 0.f;
    engine::Handle<engine::Camera> cam;
    glm::vec3 startPos{0.f}, currentPos{0.f}, finishPos{0.f};
    /// The half-width, in world units, the view keeps at least (a step's two totems stand 5.6 apart).
    float minHalfWidth = 6.4f;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetState(State next);
    void SetViewSize(float size);

    float _viewSize = 5.f;
};

} // namespace Sapper
