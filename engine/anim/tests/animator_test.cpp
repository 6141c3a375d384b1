// Animator: trigger and bool transitions, completion of one-shot states, loops, time sources and callbacks
// that switch states or destroy the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

// Runs animators inside a test world, stepping whole frames of 1/60 s and checking state names,
// progress and callback counts. Shaker builds the two-state machine that several tests share; the
// others define their own states to isolate one rule. Callbacks write into the fixture's log and
// shakeProgress, which are separate from world.log, where engine warnings are looked up. Expected
// values follow from frame counts, so changing a state's length or speed means reworking the
// frames stepped.
class AnimatorTest : public ::testing::Test {
protected:
    test::TestWorld world;
    std::vector<std::string> log;
    std::vector<float> shakeProgress;

    // The ground shaker: idles in a loop, shakes once on "Shake", then idles again.
    Animator& Shaker() {
        // Idle is listed first and so becomes the default state. The way back from Shake names
        // neither trigger nor condition, which makes it wait for the state's end.
        SceneObject& o = world.CreateObject("shaker");
        return o.AddComponent<Animator>(Animator::Def{
            .states = {{.name = "Idle", .length = 1.f, .loop = true},
                       {.name = "Shake",
                        .length = 0.5f,
                        .apply = [this](float p) { shakeProgress.push_back(p); },
                        .onComplete = [this] { log.push_back("shake done"); }}},
            .transitions = {{.from = "Idle", .to = "Shake", .trigger = "Shake"}, {.from = "Shake", .to = "Idle"}},
        });
    }
};

TEST_F(AnimatorTest, TriggerSwitchesAtOnceAndTheOneShotReturnsWhenDone) {
    Animator& a = Shaker();
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the first state is the default";
    a.SetTrigger("Shake");
    EXPECT_EQ(a.CurrentStateName(), "Shake");
    EXPECT_FALSE(a.IsTriggerSet("Shake")) << "used up by the transition";
    ASSERT_EQ(shakeProgress, std::vector<float>{0.f}) << "posed on entry";
    // 29 frames are about 0.483 s, just short of the 0.5 s shake; the one frame stepped below
    // reaches the end, where float sums could easily fall short.
    world.Frames(29);
    EXPECT_EQ(a.CurrentStateName(), "Shake");
    EXPECT_TRUE(log.empty());
    world.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"shake done"});
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(shakeProgress.back(), 1.f) << "the last pose is the end";
    for (size_t i = 1; i < shakeProgress.size(); ++i)
        EXPECT_GE(shakeProgress[i], shakeProgress[i - 1]);
}

TEST_F(AnimatorTest, TriggerWithoutAMatchingTransitionWaitsUntilOneMatches) {
    Animator& a = Shaker();
    a.SetTrigger("Shake");
    world.Frames(10);
    a.SetTrigger("Shake"); // mid-shake: no transition from Shake takes it, so it stays set
    EXPECT_TRUE(a.IsTriggerSet("Shake"));
    // Together with the 10 frames above this makes 30, the end of the first shake. Within that
    // frame the machine returns to Idle and the waiting trigger starts a second shake, so one
    // completion is logged while the state is Shake again.
    world.Frames(20);
    EXPECT_EQ(a.CurrentStateName(), "Shake") << "back in Idle, the waiting trigger fired again at once";
    EXPECT_EQ(log.size(), 1u);
    a.ResetTrigger("Shake");
    world.Frames(30);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimatorTest, NonLoopingStateCompletesOnceAndLoopsNever) {
    SceneObject& o = world.CreateObject("door");
    int stateDone = 0;
    auto& a = o.AddComponent<Animator>(Animator::Def{
        .states = {{.name = "door_win", .length = 0.25f}, {.name = "spin", .length = 0.1f, .loop = true}}});
    a.onStateComplete = [&](const std::string& s) {
        log.push_back(s);
        ++stateDone;
    };
    // A full second runs far past the 0.25 s state. With no transition to leave by, it has to stay
    // finished without reporting completion again.
    world.Frames(60);
    EXPECT_EQ(log, std::vector<std::string>{"door_win"});
    EXPECT_TRUE(a.IsComplete());
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.f);
    a.Play("door_win");
    EXPECT_FALSE(a.IsComplete());
    world.Frames(60);
    EXPECT_EQ(stateDone, 2) << "once per play";

    a.Play("spin");
    // 30 frames are 0.5 s, which is five loops of 0.1 s.
    world.Frames(30);
    EXPECT_EQ(stateDone, 2);
    EXPECT_NEAR(a.NormalizedTime(), 5.f, 1e-3f) << "the whole part counts loops";
    a.Play("nothing");
    EXPECT_EQ(a.CurrentStateName(), "spin");
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "nothing"));
}

TEST_F(AnimatorTest, BoolParametersDriveTransitionsBothWays) {
    SceneObject& o = world.CreateObject("flash");
    auto& a = o.AddComponent<Animator>(Animator::Def{
        .states = {{.name = "off", .length = 1.f, .loop = true},
                   {.name = "up", .length = 0.3f},
                   {.name = "burst", .length = 0.3f}},
        .transitions = {{.from = "off", .to = "up", .conditions = {{"u", true}}},
                        {.from = "up", .to = "off", .conditions = {{"u", false}}},
                        {.from = "", .to = "burst", .trigger = "hit", .conditions = {{"u", true}, {"d", true}}}},
    });
    a.SetBool("u", true);
    EXPECT_EQ(a.CurrentStateName(), "up");
    a.SetBool("u", false);
    EXPECT_EQ(a.CurrentStateName(), "off");
    a.SetBool("u", true);
    // The trigger is not used up when a condition fails. It stays set, so the later SetBool("d",
    // true) alone is enough to enter burst.
    a.SetTrigger("hit");
    EXPECT_EQ(a.CurrentStateName(), "up") << "the trigger's transition also needs d";
    a.SetBool("d", true);
    EXPECT_EQ(a.CurrentStateName(), "burst") << "from any state, once every condition holds";

    a.Play("off"); // a state whose bool transition already holds is left on the next frame
    EXPECT_EQ(a.CurrentStateName(), "off");
    // Entering burst used up "hit", so the any-state transition cannot fire here and the machine
    // settles in up, as u is still true.
    world.StepFrame();
    EXPECT_EQ(a.CurrentStateName(), "up");
    EXPECT_TRUE(a.GetBool("u"));
    EXPECT_FALSE(a.GetBool("never set"));
}

TEST_F(AnimatorTest, TimeFollowsTheGameClockSpeedAndEnabledFlag) {
    Animator& a = Shaker();
    a.Play("Shake");
    a.speed = 2.f;
    EXPECT_FLOAT_EQ(a.GetCurrentStateLength(), 0.25f);
    // Six frames are 0.1 s, doubled by the speed to 0.2 s of a 0.5 s state, hence 0.4.
    world.Frames(6);
    EXPECT_NEAR(a.NormalizedTime(), 0.4f, 1e-4f);
    a.SetEnabled(false);
    world.Frames(60);
    EXPECT_NEAR(a.NormalizedTime(), 0.4f, 1e-4f) << "a disabled animator stands still";
    a.SetEnabled(true);
    world.GetTime().SetTimeScale(0.f);
    world.Frames(60);
    EXPECT_NEAR(a.NormalizedTime(), 0.4f, 1e-4f) << "paused with the game clock";
    a.useUnscaledTime = true;
    // Three unscaled frames add 0.05 s, doubled to 0.1 s, which moves progress from 0.4 to 0.6
    // although the game clock is stopped.
    world.Frames(3);
    EXPECT_NEAR(a.NormalizedTime(), 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, CallbacksMaySwitchStatesOrDestroyTheObject) {
    SceneObject& o = world.CreateObject("totem");
    Handle<SceneObject> handle = o.GetHandle();
    // Still null while AddComponent enters glow and runs its apply at progress 0. The p >= 1 test
    // in that callback keeps the pointer unused until it is assigned below.
    Animator* self = nullptr;
    int applyAfterSwitch = 0;
    auto& a = o.AddComponent<Animator>(Animator::Def{
        .states = {{.name = "glow",
                    .length = 0.1f,
                    .apply =
                        [&](float p) {
                            if (p >= 1.f)
                                self->Play("dim"); // switches from inside its own apply
                        }},
                   {.name = "dim",
                    .length = 0.1f,
                    .apply = [&](float) { ++applyAfterSwitch; },
                    .onComplete = [&] { Destroy(*handle.Get()); }}},
        .transitions = {{.from = "glow", .to = "glow", .atEnd = true}}, // would loop, but apply left first
    });
    self = &a;
    // Six frames finish the 0.1 s glow, whose last apply plays dim. The rest of that frame's work
    // for glow must be dropped: taking its end transition would put the machine back in glow, and
    // advancing dim would apply it a second time.
    world.Frames(6);
    EXPECT_EQ(a.CurrentStateName(), "dim");
    EXPECT_EQ(applyAfterSwitch, 1) << "entered once";
    // Dim needs six more frames to complete and destroy its object. After that the reference a is
    // dangling, so only the handle may be checked.
    world.Frames(10);
    EXPECT_FALSE(handle) << "destroyed from its completion, without touching freed memory";
}

} // namespace
