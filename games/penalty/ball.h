// Ball: the ball on the penalty spot. It has no physics: each flight is one skeletal animation chosen by number,
// drawn for kicks to the right and mirrored for kicks to the left, with a "_1" form for balls that end in the net.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_rig.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "games/penalty/kick.h"

namespace Penalty {

class Ball : public engine::SceneSingleton<Ball> {
public:
    static inline const std::vector<int> SIDE_KICKS{4, 7, 8};
    static inline const std::vector<int> CENTER_KICKS{5, 6};

    engine::Handle<engine::SkeletonAnimation> animation;

    static Ball* GetInstance() { return Instance(); }
    /// "ball" + number, with "_1" for a goal.
    static std::string AnimationName(int index, bool isGoal);

    void Show();
    void Hide();
    bool IsShown() const;
    /// Unturned, track 0 cleared, skeleton in its set-up pose: the ball rests on the spot.
    void Idle();
    Kick KickLeft(bool isGoal);
    Kick KickRight(bool isGoal);
    Kick KickCenter(bool isGoal);
    /// Rotation (0, 180, 0): the picture is mirrored.
    void Flip();

protected:
    void Awake() override;

private:
    Kick MakeKick(const std::vector<int>& kicks, int fallback, bool isGoal, bool isFlip);
    engine::SkeletonRig* Rig() const { return GetComponent<engine::SkeletonRig>(); }
};

} // namespace Penalty
