// UIPanelFinal: the end panel of the alien-gate game. It fades in after the tenth kill with a blue and a yellow
// capsule, animates the chosen one while the answer turns into the result window, and fades out.
#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace quasoid {

class UIPanelFinal : public engine::Component {
public:
    enum class State : int32_t { Showing = 0, Show = 1, AnimateCapsula = 2, Hiding = 3, Hide = 4 };
    /// The capsules' row, as a share of the panel's height from its bottom: the chosen capsule's move to (0, -30)
    /// and its growth to 1.2 end below the texts at the top.
    static constexpr float kCapsuleRow = 0.36f;

    engine::Handle<engine::ui::Button> capsulaYellow;
    engine::Handle<engine::ui::Button> capsulaBlue;
    State state = State::Hide;
    float stateTimer = 0.f;
    engine::Handle<engine::ui::Button> selectedCapsula;
    engine::Handle<engine::ui::Button> notSelectedCapsula;
    glm::vec3 startSelectedPos{0.f};
    engine::Handle<engine::ui::Image> selectedCapsulaImage;
    engine::Handle<engine::ui::Image> selectedCapsulaLight;

    void SetSelectedCapsula(bool blue);
    void AnimateCapsula(bool full);
    void Show();
    void Hide();

protected:
    void Awake() override;
    void Update() override;

private:
    /// Where the top half of a closed capsule sits in it.
    static constexpr glm::vec2 kTopClosed{0.f, 35.f};
    void SetState(State next);
    void OpenHalves(float t);
    void FindButtons();
};

} // namespace quasoid
