/*
 * Turns a requested direction and outcome into a flight animation and returns a Kick that records
 * what was chosen. Idle puts the ball at rest, a kick method starts the flight, and the end of
 * that animation hides the ball until Show is called. Idle has to come between kicks, because it
 * takes back the turn made by Flip.
 */
#include "games/penalty/ball.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "games/penalty/game.h"

namespace Penalty {

void Ball::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    animation = engine::Handle<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

std::string Ball::AnimationName(int index, bool isGoal) {
    return "ball" + std::to_string(index) + (isGoal ? "_1" : "");
}

void Ball::Show() {
    if (engine::SkeletonRig* rig = Rig())
        rig->Show();
}

void Ball::Hide() {
    if (engine::SkeletonRig* rig = Rig())
        rig->Hide();
}

bool Ball::IsShown() const {
    const engine::SkeletonRig* rig = Rig();
    return rig && rig->IsShown();
}

void Ball::Idle() {
    Node().SetLocalEulerAngles({0.f, 0.f, 0.f});
    if (engine::SkeletonAnimation* a = animation.Get()) {
        a->ClearTrack(0);
        a->SetToSetupPose();
    }
}

void Ball::Flip() {
    Node().SetLocalEulerAngles({0.f, 180.f, 0.f});
}

Kick Ball::MakeKick(const std::vector<int>& kicks, int fallback, bool isGoal, bool isFlip) {
    int n = Game::GetRandomFromList(kicks);
    // A draw that is not in the list is replaced, so the name built below comes from a known
    // number: 7 with a goal gives "ball7_1".
    if (std::find(kicks.begin(), kicks.end(), n) == kicks.end())
        n = fallback;
    if (isFlip)
        Flip();
    if (engine::SkeletonAnimation* a = animation.Get()) {
        if (auto entry = a->SetAnimation(0, AnimationName(n, isGoal), false)) {
            // Hidden at the end of the flight until the next get-ready shows it again.
            entry->onComplete = [self = HandleAs<Ball>()](engine::TrackEntry&) {
                if (Ball* b = self.Get())
                    b->Hide();
            };
        }
    }
    Kick kick;
    kick.index = n;
    kick.isGoal = isGoal;
    kick.isFlip = isFlip;
    // Compares addresses, not contents: a copy of SIDE_KICKS passed here would count as a centre
    // kick.
    kick.isSide = &kicks == &SIDE_KICKS;
    // The upper bound is excluded, so this gives 1, 2 or 3.
    kick.soundId = engine::Random::Range(1, 4);
    return kick;
}

Kick Ball::KickLeft(bool isGoal) {
    return MakeKick(SIDE_KICKS, 4, isGoal, true);
}

Kick Ball::KickRight(bool isGoal) {
    return MakeKick(SIDE_KICKS, 4, isGoal, false);
}

Kick Ball::KickCenter(bool isGoal) {
    return MakeKick(CENTER_KICKS, 6, isGoal, false);
}

} // namespace Penalty
