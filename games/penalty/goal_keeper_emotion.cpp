/*
 * Plays the keeper's reaction on a rig that Awake hides. The two emotion methods draw an animation
 * name and hand the end action to PlayOneShot; they do not reveal the rig, so the caller has to
 * pair them with Show and Hide.
 */
#include "games/penalty/goal_keeper_emotion.h"

#include "engine/anim/skeleton_rig.h"
#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "games/penalty/game.h"
#include "games/penalty/one_shot.h"

namespace Penalty {

void GoalKeeperEmotion::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    animation = engine::Handle<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    Hide();
}

void GoalKeeperEmotion::Show() {
    if (auto* rig = GetComponent<engine::SkeletonRig>())
        rig->Show();
}

void GoalKeeperEmotion::Hide() {
    if (auto* rig = GetComponent<engine::SkeletonRig>())
        rig->Hide();
}

bool GoalKeeperEmotion::IsShown() const {
    const auto* rig = GetComponent<engine::SkeletonRig>();
    return rig && rig->IsShown();
}

// Two names fall under the two-item rule: a draw of 0 to 50 gives anim_joy_1, 51 to 99 gives
// anim_joy_2. The four negative names are drawn evenly instead.
void GoalKeeperEmotion::ShowPositiveEmotion(std::function<void()> onEnd) {
    AnimateOneShot(Game::GetRandomFromList(POSITIVE_EMOTIONS), std::move(onEnd));
}

void GoalKeeperEmotion::ShowNegativeEmotion(std::function<void()> onEnd) {
    AnimateOneShot(Game::GetRandomFromList(NEGATIVE_EMOTIONS), std::move(onEnd));
}

void GoalKeeperEmotion::AnimateOneShot(const std::string& animationName, std::function<void()> onEnd) {
    PlayOneShot(*this, animationName, std::move(onEnd));
}

} // namespace Penalty
