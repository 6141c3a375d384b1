// GoalKeeperEmotion: the keeper's reaction, a second skeletal rig shown while the keeper is hidden: joy after a
// save or a miss, anger or shame after a goal.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"

namespace Penalty {

class GoalKeeperEmotion : public engine::SceneSingleton<GoalKeeperEmotion> {
public:
    static inline const std::vector<std::string> NEGATIVE_EMOTIONS{"anim_anger_1", "anim_anger_2", "anim_shame_1",
                                                                   "anim_shame_2"};
    static inline const std::vector<std::string> POSITIVE_EMOTIONS{"anim_joy_1", "anim_joy_2"};

    engine::Handle<engine::SkeletonAnimation> animation;
    /// The end action of the one-shot animation playing, if any.
    std::function<void()> oneShotEnd;

    static GoalKeeperEmotion* GetInstance() { return Instance(); }

    void Show();
    void Hide();
    bool IsShown() const;
    void ShowPositiveEmotion(std::function<void()> onEnd);
    void ShowNegativeEmotion(std::function<void()> onEnd);
    void AnimateOneShot(const std::string& animationName, std::function<void()> onEnd);

protected:
    void Awake() override;
};

} // namespace Penalty
