// Laser: one gun's model and beam. It slides the gun in from outside the screen, then, while the gun fires, flashes
// a two-point beam from the muzzle to its far point and fades it in a sixth of a second, over and over.
#pragma once
#include <glm/vec3.hpp>

#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace quasoid {

class Laser : public engine::Component {
public:
    enum class State : int32_t { Starting = 0, Drawing = 1, FadeOut = 2, Hidden = 3 };

    static constexpr int speed = 1000;
    /// Where the left gun rests on a 4:3 screen and on a screen of aspect 2.37 (the right gun mirrors x).
    static constexpr glm::vec3 kNarrowRest{-3.25f, -1.3f, 4.95f};
    static constexpr glm::vec3 kWideRest{-5.7f, -0.9f, 4.95f};

    bool left = true;
    engine::Handle<engine::LineRenderer> lr;
    glm::vec3 line{0.f, 0.f, 1.f};
    glm::vec3 start{0.f};
    glm::vec3 end{0.f};
    State state = State::Starting;
    float stateTime = 0.f;
    bool drawing = false;
    engine::Handle<engine::SceneObject> smoke;
    engine::Handle<engine::SceneObject> glow;
    glm::vec3 position{0.f};

    /// The resting position of a gun for a screen of aspect width / height.
    static glm::vec3 RestPosition(float aspect, bool left);

    void ShowOverheat();
    void HideOverheat();
    void StartDrawLine();
    void StopDrawLine();
    void SetState(State next);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _outward{0.f};
    void SetAlpha(float alpha);
};

} // namespace quasoid
