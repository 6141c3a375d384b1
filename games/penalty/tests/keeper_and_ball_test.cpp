// The ball's and the keeper's choices of animation and facing, and the rigs: every named animation exists and
// poses its figure differently from every other.
#include "games/penalty/tests/penalty_fixture.h"

#include <map>
#include <set>
#include <sstream>

namespace Penalty::test {
namespace {

// The rig is dereferenced unchecked, so the component's object must carry one.
bool Mirrored(engine::Component& c) {
    return c.GetComponent<engine::SkeletonRig>()->IsMirrored();
}

// Each row hands a ready-made kick straight to the keeper, so the facing can be checked exactly.
// In every row the expected mirroring equals the kick's third value for a catch and its opposite
// for a miss: the catch of 7 has true and stays true, the miss of 4 has false and becomes true.
TEST_F(PenaltyTest, TheKeeperCatchesFacingTheBallAndDivesTheOtherWay) {
    Load();
    struct Case {
        Kick kick;
        bool isCatch;
        bool mirrored;
        // A catch has one possible animation, numbered as the kick. A miss may play one of
        // several, never the kick's own number: 4 leaves 7 and 8, while 6 leaves 4, 7 and 8.
        std::set<std::string> animations;
    };
    const Case cases[] = {
        {{7, false, true, true, 1}, true, true, {"anim7_joy"}},
        {{5, false, false, false, 1}, true, false, {"anim5_joy"}},
        {{4, true, false, true, 2}, false, true, {"anim7", "anim8"}},
        {{8, true, true, true, 2}, false, false, {"anim4", "anim7"}},
        {{6, true, false, false, 3}, false, true, {"anim4", "anim7", "anim8"}},
    };
    for (const Case& c : cases) {
        // Idle has to undo the facing left by the row before, otherwise a stale mirror could
        // satisfy or spoil the next expectation.
        Keeper().Idle();
        ASSERT_FALSE(Mirrored(Keeper()));
        if (c.isCatch) {
            Keeper().Catch(c.kick, nullptr);
        } else {
            Keeper().Miss(c.kick, nullptr);
        }
        EXPECT_EQ(Mirrored(Keeper()), c.mirrored) << c.kick.index;
        EXPECT_TRUE(c.animations.count(KeeperAnimation())) << c.kick.index << " played " << KeeperAnimation();
    }
}

TEST_F(PenaltyTest, TheBallFliesItsNamedFlightMirroredToTheLeftAndRestsAgainAtIdle) {
    Load();
    const Kick left = TheBall().KickLeft(true);
    EXPECT_TRUE(left.isFlip && left.isSide && left.isGoal);
    EXPECT_TRUE(Mirrored(TheBall()));
    EXPECT_EQ(BallAnimation(), Ball::AnimationName(left.index, true));
    EXPECT_NE(std::find(Ball::SIDE_KICKS.begin(), Ball::SIDE_KICKS.end(), left.index), Ball::SIDE_KICKS.end());
    EXPECT_TRUE(left.soundId >= 1 && left.soundId <= 3);
    Advance(1.5f);
    EXPECT_FALSE(TheBall().IsShown()); // hidden at the end of the flight
    TheBall().Show();
    // Idle must undo three things the flight leaves behind: the mirroring, the playing track and
    // the moved bone. An empty animation name alone would not prove the last, so the bone's
    // position is checked as well.
    TheBall().Idle();
    EXPECT_FALSE(Mirrored(TheBall()));
    EXPECT_EQ(BallAnimation(), "");
    EXPECT_EQ(TheBall().GetComponent<engine::SkeletonRig>()->Bone("ball")->GetTransform().LocalPosition(),
              glm::vec3(0.f));

    const Kick centre = TheBall().KickCenter(false);
    EXPECT_FALSE(centre.isFlip || centre.isSide || centre.isGoal);
    EXPECT_FALSE(Mirrored(TheBall()));
    EXPECT_TRUE(BallAnimation() == "ball5" || BallAnimation() == "ball6") << BallAnimation();
    EXPECT_EQ(Ball::AnimationName(7, true), "ball7_1");
    EXPECT_EQ(Ball::AnimationName(7, false), "ball7");
}

// The pose of every bone half-way through an animation, rounded, as text.
std::string PoseAt(engine::SkeletonRig& rig, const std::string& name, float share) {
    engine::SkeletonAnimation& anim = rig.Animation();
    auto entry = anim.SetAnimation(0, name, false);
    if (!entry)
        return "missing";
    // The share scales with the animation's own length, so 0.4 of a two-second animation samples
    // it at 0.8 s.
    anim.Tick(entry->Duration() * share);
    std::ostringstream out;
    out.precision(2);
    // The list covers the bones of all three rigs; those a rig lacks are skipped, so one function
    // serves every figure.
    for (const std::string bone : {"hips", "torso", "head", "armL", "armR", "legL", "legR", "ball", "shadow", "smile",
                                   "frown", "stars", "puff", "drop"}) {
        if (engine::SceneObject* b = rig.Bone(bone)) {
            const glm::vec3 p = b->GetTransform().Position();
            out << bone << std::fixed << p.x << "," << p.y << "," << b->GetTransform().LocalScale().x << ";";
        }
    }
    // The rig goes back to its setup pose so that the next sample doesn't inherit bones moved by
    // this one.
    anim.ClearTrack(0);
    anim.SetToSetupPose();
    return out.str();
}

TEST_F(PenaltyTest, EveryNamedAnimationExistsAndLooksDifferent) {
    Load();
    std::vector<std::pair<engine::SkeletonRig*, std::vector<std::string>>> rigs;
    std::vector<std::string> ball, keeper = GoalKeeper::IDLE_ANIMATIONS;
    for (int n = 4; n <= 8; ++n) {
        ball.push_back(Ball::AnimationName(n, false));
        ball.push_back(Ball::AnimationName(n, true));
        keeper.push_back("anim" + std::to_string(n) + "_joy");
    }
    for (int n : Ball::SIDE_KICKS)
        keeper.push_back("anim" + std::to_string(n));
    std::vector<std::string> emotions = GoalKeeperEmotion::NEGATIVE_EMOTIONS;
    emotions.insert(emotions.end(), GoalKeeperEmotion::POSITIVE_EMOTIONS.begin(),
                    GoalKeeperEmotion::POSITIVE_EMOTIONS.end());
    rigs.push_back({TheBall().GetComponent<engine::SkeletonRig>(), ball});
    rigs.push_back({Keeper().GetComponent<engine::SkeletonRig>(), keeper});
    rigs.push_back({Emotion().GetComponent<engine::SkeletonRig>(), emotions});
    for (auto& [rig, names] : rigs) {
        // Poses are compared within one rig only, so the map starts empty for each figure.
        std::map<std::string, std::string> seen;
        for (const std::string& name : names) {
            ASSERT_TRUE(rig->Animation().HasAnimation(name)) << name;
            // Two moments are joined into one key, so animations that happen to coincide at one of
            // them still count as different.
            const std::string pose = PoseAt(*rig, name, 0.4f) + PoseAt(*rig, name, 0.85f);
            EXPECT_EQ(seen.count(pose), 0u) << name << " looks like " << seen[pose];
            seen[pose] = name;
        }
    }
}

TEST_F(PenaltyTest, AOneShotsEndActionThatStartsTheNextRunsOnceAndTheNextKeepsItsOwn) {
    Load();
    std::string ended;
    const std::string& first = GoalKeeperEmotion::POSITIVE_EMOTIONS.front();
    const std::string& second = GoalKeeperEmotion::NEGATIVE_EMOTIONS.front();
    // The first action starts the second animation from inside itself. Running it twice would add
    // another 1, and clearing the stored action after the call would lose the second one, so the
    // text must grow from "1" to "12" and stop there.
    Emotion().AnimateOneShot(first, [&] {
        ended += '1';
        Emotion().AnimateOneShot(second, [&] { ended += '2'; });
    });
    Advance(3.f);
    EXPECT_EQ(ended, "1");
    EXPECT_EQ(EmotionAnimation(), second);
    Advance(3.f);
    EXPECT_EQ(ended, "12");
    Advance(3.f);
    EXPECT_EQ(ended, "12") << "an end action runs once";
}

} // namespace
} // namespace Penalty::test
