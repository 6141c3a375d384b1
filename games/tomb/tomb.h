// Tomb: the totems of every step, the door at the corridor's end and the two light beams that mark the step the
// player may choose at. It takes the taps on the current step's totems and plays the totems' and the door's
// answer to each turn.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/scene/handle.h"
#include "games/tomb/logic_base.h"
#include "games/tomb/res_hub.h"

namespace Sapper {

class Tomb : public LogicBase, public std::enable_shared_from_this<Tomb> {
public:
    /// 0 for the left totem, 1 for the right one.
    using TombClickFunction = std::function<void(int position)>;

    void SetOnTombClickFunction(TombClickFunction func) { onTombClick = std::move(func); }
    void Init(engine::SceneObject& transform, int size) override;
    void SetPos(int pos) override;
    void ProcessUserChoice(bool result, bool finished) override;
    /// Shows the totems of the steps a resumed game has already played in their opened pose.
    void UpdateState(const std::vector<int>& state);

    // Read by tests and the scene's inspection.
    std::vector<engine::Handle<engine::Animator>> leftTombs, rightTombs;
    int currentPos = 0;
    engine::Handle<engine::Animator> selectedTomb;
    engine::Handle<engine::Animator> door;
    engine::Handle<engine::Animator> fxLightLeft, fxLightRight;
    TombClickFunction onTombClick;

private:
    engine::Handle<engine::Animator> AddTomb(ResHub::ResType resType, glm::vec3 pos, engine::SceneObject& transform);
    void OnTombClick(engine::SceneObject& obj);
    static glm::vec3 GetTompPos(const engine::Handle<engine::Animator>& anim);
    static void PlayLightInPos(const engine::Handle<engine::Animator>& anim, glm::vec3 pos);
    /// After `delay`, both beams on the totems of step `pos` (their positions taken now).
    void LightStep(int pos, float delay);
};

} // namespace Sapper
