// GoalKeeper: the keeper in front of the goal, a skeletal rig. It loops an idle while the player gets ready, then
// catches the ball with the catch of the ball's number, or dives the wrong way when the kick is a goal.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_rig.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "games/penalty/kick.h"

namespace Penalty {

class GoalKeeper : public engine::SceneSingleton<GoalKeeper> {
public:
    static inline const std::vector<std::string> IDLE_ANIMATIONS{"anim1", "anim3"};

    engine::Handle<engine::SkeletonAnimation> animation;
    /// The end action of the one-shot animation playing, if any.
    std::function<void()> oneShotEnd;

    static GoalKeeper* GetInstance() { return Instance(); }

    void Show();
    void Hide();
    bool IsShown() const;
    /// Unturned, looping an idle picked from IDLE_ANIMATIONS.
    void Idle();
    /// Faces the ball's way and plays "anim<n>_joy".
    void Catch(const Kick& kick, std::function<void()> onEnd);
    /// Faces away from the ball and dives to one of the side kicks other than the ball's.
    void Miss(const Kick& kick, std::function<void()> onEnd);
    /// Rotation (0, 180, 0): the picture is mirrored.
    void Flip();
    void AnimateLoop(const std::string& animationName);
    void AnimateOneShot(const std::string& animationName, std::function<void()> onEnd);

protected:
    void Awake() override;
};

} // namespace Penalty
