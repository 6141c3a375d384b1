/*
 * Poses the keeper's skeletal rig and starts its animations on track 0. Idle turns the rig back to
 * zero before it loops; Catch and Miss either turn it by 180 degrees or leave the angle alone, so
 * they count on an Idle before them. Both pass their end action to PlayOneShot, which runs it when
 * the animation completes, or at once when it cannot start.
 */
#include "games/penalty/goal_keeper.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "games/penalty/ball.h"
#include "games/penalty/game.h"
#include "games/penalty/one_shot.h"

namespace Penalty {

void GoalKeeper::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    animation = engine::Handle<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    Show();
}

void GoalKeeper::Show() {
    if (auto* rig = GetComponent<engine::SkeletonRig>())
        rig->Show();
}

void GoalKeeper::Hide() {
    if (auto* rig = GetComponent<engine::SkeletonRig>())
        rig->Hide();
}

bool GoalKeeper::IsShown() const {
    const auto* rig = GetComponent<engine::SkeletonRig>();
    return rig && rig->IsShown();
}

void GoalKeeper::Idle() {
    Node().SetLocalEulerAngles({0.f, 0.f, 0.f});
    AnimateLoop(Game::GetRandomFromList(IDLE_ANIMATIONS));
}

void GoalKeeper::Flip() {
    Node().SetLocalEulerAngles({0.f, 180.f, 0.f});
}

void GoalKeeper::Catch(const Kick& kick, std::function<void()> onEnd) {
    if (kick.isFlip)
        Flip();
    AnimateOneShot("anim" + std::to_string(kick.index) + "_joy", std::move(onEnd));
}

// Draws from a copy of the side kicks without the ball's number, so the dive cannot match the
// ball, and turns on the opposite condition to Catch. At least one other side kick must remain, or
// the draw has nothing to index.
void GoalKeeper::Miss(const Kick& kick, std::function<void()> onEnd) {
    std::vector<int> list = Ball::SIDE_KICKS;
    list.erase(std::remove(list.begin(), list.end(), kick.index), list.end());
    Game::Randomize();
    if (!kick.isFlip)
        Flip();
    const int n = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    AnimateOneShot("anim" + std::to_string(n), std::move(onEnd));
}

void GoalKeeper::AnimateLoop(const std::string& animationName) {
    if (engine::SkeletonAnimation* a = animation.Get())
        a->SetAnimation(0, animationName, true);
}

void GoalKeeper::AnimateOneShot(const std::string& animationName, std::function<void()> onEnd) {
    PlayOneShot(*this, animationName, std::move(onEnd));
}

} // namespace Penalty
