// SkeletonAnimation: one-shot and looping tracks with completion notices, queued entries, clearing and the
// set-up pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// The pose callbacks store their own name and the time they are given, so a test can read which
// animation posed last and when. ballHeight is thus a time in seconds, not a height. At 1/60 s a
// frame, 30 frames play ball4 once and 15 play anim1 once.
class SkeletonTest : public ::testing::Test {
protected:
    test::TestWorld world;
    SkeletonAnimation* skeleton = nullptr;
    float ballHeight = 0.f; // what the "art" shows
    std::string pose = "setup";
    std::vector<std::string> notices;

    void SetUp() override {
        skeleton = &world.CreateObject("ball").AddComponent<SkeletonAnimation>();
        skeleton->RegisterAnimation("ball4", 0.5f, [this](float t) {
            pose = "ball4";
            ballHeight = t;
        });
        skeleton->RegisterAnimation("anim1", 0.25f, [this](float t) {
            pose = "anim1";
            ballHeight = t;
        });
        skeleton->SetSetupPose([this] {
            pose = "setup";
            ballHeight = 0.f;
        });
    }
    // Handlers are attached after SetAnimation has returned, so anything an entry reports during
    // that call goes unrecorded. On null the ASSERT leaves only this helper; the calling test runs
    // on.
    void Notice(const std::shared_ptr<TrackEntry>& e) {
        ASSERT_TRUE(e);
        e->onComplete = [this](TrackEntry& t) { notices.push_back("complete " + t.Animation()); };
        e->onEnd = [this](TrackEntry& t) { notices.push_back("end " + t.Animation()); };
    }
};

TEST_F(SkeletonTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    auto entry = skeleton->SetAnimation(0, "ball4", false);
    Notice(entry);
    EXPECT_EQ(pose, "ball4") << "the first frame is posed at once";
    // 29 frames are 0.483 s, just short of the 0.5 s length; the next one reaches it.
    world.Frames(29);
    EXPECT_TRUE(notices.empty());
    world.Frames(1);
    EXPECT_EQ(notices, std::vector<std::string>{"complete ball4"});
    world.Frames(30);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_FLOAT_EQ(ballHeight, 0.5f);
    EXPECT_EQ(skeleton->GetCurrent(0), entry) << "stays on the track until cleared or replaced";
    EXPECT_TRUE(entry->IsComplete());
}

TEST_F(SkeletonTest, LoopCompletesAtEveryLoop) {
    // One second holds four loops of 0.25 s, and the posed time wraps at each.
    Notice(skeleton->SetAnimation(0, "anim1", true));
    world.Frames(60);
    EXPECT_EQ(notices, std::vector<std::string>(4, "complete anim1"));
    EXPECT_LT(ballHeight, 0.25f);
}

TEST_F(SkeletonTest, ClearTrackEndsTheEntryKeepsThePoseAndSetupPoseResets) {
    auto entry = skeleton->SetAnimation(0, "ball4", false);
    Notice(entry);
    world.Frames(15);
    skeleton->ClearTrack(0);
    EXPECT_EQ(notices, std::vector<std::string>{"end ball4"});
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
    EXPECT_FALSE(entry->IsActive());
    // 0.25 s had been played, so these 0.5 s would have passed the end had the entry stayed on its
    // track.
    world.Frames(30);
    EXPECT_EQ(notices.size(), 1u) << "a cleared entry never completes";
    EXPECT_EQ(pose, "ball4");
    skeleton->SetToSetupPose();
    EXPECT_EQ(pose, "setup");
}

TEST_F(SkeletonTest, SetAnimationReplacesAndAddAnimationQueuesWithLeftoverTime) {
    auto kick = skeleton->SetAnimation(0, "ball4", false);
    Notice(kick);
    auto idle = skeleton->AddAnimation(0, "anim1", true);
    Notice(idle);
    world.Frames(30); // 0.5 s: the kick completes and the idle takes over in the same frame
    EXPECT_EQ(notices, (std::vector<std::string>{"complete ball4", "end ball4"}));
    EXPECT_EQ(skeleton->GetCurrent(0), idle);
    EXPECT_EQ(pose, "anim1");
    world.Frames(3);
    EXPECT_NEAR(idle->TrackTime(), 0.05f, 1e-4f);

    // The replaced idle reports its end inside SetAnimation, before Notice gives the new entry its
    // handlers.
    Notice(skeleton->SetAnimation(0, "ball4", false));
    EXPECT_EQ(notices.back(), "end anim1");

    auto late = skeleton->AddAnimation(1, "anim1", false, 0.5f); // empty track: waits out its delay
    Notice(late);
    world.Frames(29);
    EXPECT_FLOAT_EQ(late->TrackTime(), 0.f);
    // 45 frames in all are 0.75 s: 0.5 s of delay, then 0.25 s of play, just enough to complete
    // anim1. ball4 on track 0 completed at frame 30, so its notice comes earlier.
    world.Frames(16);
    EXPECT_NEAR(late->TrackTime(), 0.25f, 1e-3f);
    EXPECT_EQ(notices.back(), "complete anim1");

    EXPECT_EQ(skeleton->SetAnimation(0, "ball9", false), nullptr);
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "ball9"));
}

TEST_F(SkeletonTest, CompletionHandlersMayReplaceClearOrDestroy) {
    auto entry = skeleton->SetAnimation(0, "anim1", false);
    // The first handler replaces the very entry that is reporting; the second clears the track and
    // destroys the object holding the skeleton, both while a frame is being stepped.
    entry->onComplete = [this](TrackEntry&) {
        skeleton->SetAnimation(0, "ball4", false)->onComplete = [this](TrackEntry&) {
            skeleton->ClearTrack(0);
            Destroy(skeleton->GetSceneObject());
        };
    };
    // Taken while the object exists: once it is destroyed the skeleton pointer must not be used,
    // whereas the handle can still be tested.
    Handle<SceneObject> ball = skeleton->GetSceneObject().GetHandle();
    world.Frames(15);
    EXPECT_EQ(skeleton->GetCurrent(0)->Animation(), "ball4");
    world.Frames(30);
    EXPECT_FALSE(ball);
}

} // namespace

TEST_F(SkeletonTest, AnEntryIsPlayedAgainOnlyOnceLetGoAndThenStartsFresh) {
    auto kept = skeleton->SetAnimation(0, "ball4", false);
    Notice(kept);
    kept->timeScale = 2.f;
    // At double speed 15 frames advance 0.5 s, the whole of ball4.
    world.Frames(15);
    ASSERT_TRUE(kept->IsComplete());
    auto next = skeleton->SetAnimation(0, "anim1", false);
    auto other = skeleton->SetAnimation(1, "anim1", true); // after the kept entry has left its track
    ASSERT_TRUE(next && other);
    EXPECT_NE(next, kept);
    EXPECT_NE(other, kept) << "an entry game code still holds is never handed out again";
    EXPECT_EQ(kept->Animation(), "ball4");
    EXPECT_EQ(kept->TrackIndex(), 0);
    EXPECT_FALSE(kept->IsActive());

    // A raw pointer, since a second shared_ptr would keep the entry held and so stop its reuse. It
    // serves only to compare addresses.
    const TrackEntry* released = kept.get();
    kept.reset();
    notices.clear();
    auto again = skeleton->SetAnimation(0, "ball4", true);
    ASSERT_EQ(again.get(), released) << "the let-go entry is the one played again";
    EXPECT_TRUE(again->IsActive());
    EXPECT_FALSE(again->IsComplete());
    EXPECT_FLOAT_EQ(again->TrackTime(), 0.f);
    EXPECT_FLOAT_EQ(again->timeScale, 1.f);
    EXPECT_TRUE(again->Loop());
    EXPECT_FALSE(again->onComplete || again->onEnd) << "the last play's handlers are gone";
    // Enough for one full loop, so a handler left from the earlier play would have recorded a
    // completion.
    world.Frames(30);
    EXPECT_TRUE(notices.empty());
}
