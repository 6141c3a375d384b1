// Single tweens: timing, delays, loops, kill, owner death, callbacks that change the tween set, unscaled time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/testing/test_world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_service.h"

using namespace engine;

namespace {
// Length of one StepFrame, from which the expected values below are worked out.
constexpr float kFrame = 1.f / 60.f;

// The owner is created inside world, so world has to be declared before it.
struct TweenTest : ::testing::Test {
    test::TestWorld world;
    SceneObject& owner = world.CreateObject("owner");

    // With a linear ease from 0 to 1 over one second, the value equals the seconds run, so
    // expectations read as plain times. The setter writes through a reference: the float must live
    // as long as the tween can still step.
    Tween Linear(float& value, float duration = 1.f) {
        return TweenFloat(owner, 0.f, 1.f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }
};

// An empty component, there to give a tween an owner that can be destroyed apart from its scene
// object.
struct Host : Component {};
} // namespace

TEST_F(TweenTest, FirstFrameCountsAndTheTweenEndsOnItsLastFrame) {
    // Starts outside 0..1, so a setter that was not called shows up as -1.
    float value = -1.f;
    int completed = 0;
    Linear(value).OnComplete([&] { ++completed; });
    world.StepFrame();
    EXPECT_NEAR(value, kFrame, 1e-6f);
    // 1 + 58 frames make 59/60 of the duration, still short of the end; the 60th frame completes
    // the tween.
    world.Frames(58);
    EXPECT_NEAR(value, 59 * kFrame, 1e-5f);
    EXPECT_EQ(completed, 0);
    world.StepFrame();
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(completed, 1);
    // More frames must neither fire the callback again nor leave the finished tween counted in the
    // service.
    world.Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world.GetService<TweenService>().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsWithoutTouchingTheValueThenCarriesTheRest) {
    float value = -1.f;
    Linear(value).SetDelay(0.25f);
    // 0.2 s is less than the delay, so the setter has not run. After the second step 0.4 - 0.25 =
    // 0.15 s belong to the tween: the part of the step beyond the delay is not lost.
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(value, -1.f);
    world.Step(0.2f); // 0.05 s past the delay
    EXPECT_NEAR(value, 0.15f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartIncrementalAndYoyo) {
    // Expected values a quarter into the second pass and after the third one.
    struct Case {
        LoopType type;
        float at1_25, atEnd;
    };
    // Restart begins again at 0, giving 0.25. Incremental adds the full range for a finished pass,
    // giving 1 + 0.25 and 3 at the end. Yoyo runs the second pass backwards, giving 1 - 0.25, and
    // ends at 1 because the third pass runs forwards again.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1.f}, {LoopType::Incremental, 1.25f, 3.f}, {LoopType::Yoyo, 0.75f, 1.f}};
    for (const auto& c : cases) {
        float value = 0.f;
        int completed = 0;
        Linear(value).SetLoops(3, c.type).OnComplete([&] { ++completed; });
        world.Step(1.25f);
        EXPECT_NEAR(value, c.at1_25, 1e-5f) << static_cast<int>(c.type);
        // 2.75 s of 3 have run: two passes are over, but OnComplete waits for the last one.
        world.Step(1.5f);
        EXPECT_EQ(completed, 0);
        world.Step(0.5f); // overshoots the end: the value stops exactly there
        EXPECT_NEAR(value, c.atEnd, 1e-5f) << static_cast<int>(c.type);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilledWithComplete) {
    float value = 0.f;
    int completed = 0;
    Tween t = Linear(value).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completed; });
    // Ten passes are finished and the eleventh is half done, so completing it below lands on 11.
    world.Advance(10.5f);
    EXPECT_NEAR(value, 10.5f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    t.Kill(true); // finishes the pass under way
    EXPECT_NEAR(value, 11.f, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingFreezesTheValueAndSkipsTheCallback) {
    float value = 0.f;
    int completed = 0;
    Tween t = Linear(value).OnComplete([&] { ++completed; });
    world.Advance(0.5f);
    // Without the complete flag the value stays where the last step left it.
    t.Kill();
    const float frozen = value;
    world.Advance(1.f);
    EXPECT_FLOAT_EQ(value, frozen);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true); // already dead: nothing
    EXPECT_EQ(completed, 0);

    float fresh = -1.f;
    Linear(fresh).OnComplete([&] { ++completed; }).Kill(true); // never stepped: jumps straight to the end
    EXPECT_FLOAT_EQ(fresh, 1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, OwnerDeathStopsTheTweenSilently) {
    auto& other = world.CreateObject("other");
    auto& host = world.CreateObject("host").AddComponent<Host>();
    int calls = 0, completed = 0;
    Tween onObject = TweenFloat(other, 0.f, 1.f, 1.f, [&](float) { ++calls; }).OnComplete([&] { ++completed; });
    Tween onComponent = TweenFloat(host, 0.f, 1.f, 1.f, [&](float) { ++calls; }).OnComplete([&] { ++completed; });
    // Two tweens over three frames give six setter calls.
    world.Frames(3);
    EXPECT_EQ(calls, 6);
    Destroy(other);
    Destroy(host); // the component alone; its object stays
    // Asked straight after Destroy, with no step in between: the handles must already report the
    // tweens as dead, whether the owner was an object or a component.
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
    world.Advance(2.f);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(completed, 0);
    onObject.Kill(true); // harmless on a dead owner's tween: no values, no callback
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CallbacksMayDestroyOwnersAndKillOrStartTweensWithinThePhase) {
    auto& victim = world.CreateObject("victim");
    float late = 0.f, started = -1.f, killedValue = 0.f;
    int victimCalls = 0;
    // Declared empty so that the callback below can capture it by reference; the tween itself is
    // assigned further down, before the first step.
    Tween toKill;
    // Made first, so it runs first in the phase and changes what the later ones see.
    TweenFloat(owner, 0.f, 1.f, 0.f, [](float) {}).OnComplete([&] {
        // The zero-duration tween completes in its first step, so these changes hit tweens that
        // are still due in the same phase: the victim's setter must not be called and the killed
        // one must not write.
        Destroy(victim);
        toKill.Kill();
        TweenFloat(owner, 0.f, 1.f, 1.f, [&](float v) { started = v; }).SetEase(Ease::Linear);
    });
    TweenFloat(victim, 0.f, 1.f, 1.f, [&](float) { ++victimCalls; });
    toKill = TweenFloat(owner, 0.f, 1.f, 1.f, [&](float v) { killedValue = v; });
    Linear(late);
    world.StepFrame();
    EXPECT_EQ(victimCalls, 0);
    EXPECT_FLOAT_EQ(killedValue, 0.f);
    EXPECT_NEAR(late, kFrame, 1e-6f);
    EXPECT_FLOAT_EQ(started, -1.f); // a tween made inside the phase starts with the next one
    // One frame after the phase in which it was made, the new tween shows one frame of progress,
    // not two.
    world.StepFrame();
    EXPECT_NEAR(started, kFrame, 1e-6f);
}

TEST_F(TweenTest, IsTweeningAndKillAllByOwner) {
    auto& other = world.CreateObject("other");
    float a = 0.f, b = 0.f, c = 0.f;
    TweenFloat(owner, 0.f, 1.f, 1.f, [&](float v) { a = v; });
    TweenFloat(owner, 0.f, 1.f, 2.f, [&](float v) { b = v; });
    // Half a second long, so it is over at the first check while the two tweens of owner are still
    // running.
    TweenFloat(other, 0.f, 1.f, 0.5f, [&](float v) { c = v; });
    EXPECT_TRUE(IsTweening(owner));
    EXPECT_TRUE(IsTweening(other));
    world.Advance(0.5f);
    EXPECT_FALSE(IsTweening(other)); // completed
    // The count covers both tweens of the owner, although their durations differ.
    EXPECT_EQ(KillAll(owner), 2);
    EXPECT_FALSE(IsTweening(owner));
    const float frozenA = a;
    world.Advance(1.f);
    EXPECT_FLOAT_EQ(a, frozenA);

    TweenFloat(owner, 0.f, 1.f, 1.f, [&](float v) { a = v; });
    // This tween has not been stepped yet; killing it with complete still writes the end value.
    EXPECT_EQ(KillAll(owner, /*complete=*/true), 1);
    EXPECT_FLOAT_EQ(a, 1.f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    world.GetTime().SetTimeScale(0.f);
    float scaled = -1.f, unscaled = -1.f;
    Linear(scaled);
    Linear(unscaled).SetUpdate(true);
    // The scaled tween does step, but with zero time, so its value changes from -1 to its start
    // value 0.
    world.Advance(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.f); // started, but no game time has passed
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    world.GetTime().SetTimeScale(2.f);
    // At scale 2, a quarter of a second counts as 0.5 s of game time for the scaled tween, while
    // the unscaled one goes from 0.5 to 0.75.
    world.Advance(0.25f);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

TEST_F(TweenTest, RelativeAndGetterTweensReadTheirStartWhenTheDelayEnds) {
    float x = 10.f;
    To<float>(
        owner, [&] { return x; }, [&](float v) { x = v; }, 5.f, 1.f)
        .SetRelative()
        .SetDelay(0.5f);
    world.Advance(0.25f);
    x = 20.f; // changed before the start: the tween picks this up
    // 1.5 s in total cover the delay of 0.5 and the duration of 1. The end is 20 + 5 = 25; a start
    // read at creation would have given 15.
    world.Advance(1.25f);
    EXPECT_FLOAT_EQ(x, 25.f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersGoOn) {
    float value = 0.f;
    // Completes and throws in the first frame, ahead of the tween made after it, which must still
    // get its step.
    TweenFloat(owner, 0.f, 1.f, 0.f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
    Linear(value);
    world.StepFrame();
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "boom"));
    EXPECT_NEAR(value, kFrame, 1e-6f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    std::vector<std::string> events;
    DelayedCall(owner, 0.5f, [&] { events.push_back("called"); });
    // 0.45 s is short of the time and 0.55 s is past it. The extra second then shows that the call
    // does not repeat, since a second entry would break the comparison.
    world.Advance(0.45f);
    EXPECT_TRUE(events.empty());
    world.Advance(0.1f);
    world.Advance(1.f);
    EXPECT_EQ(events, std::vector<std::string>{"called"});
}

TEST(TweenHandle, OutlivesItsWorldHarmlessly) {
    // Declared outside the block so that it outlives the world that ran its tween.
    Tween t;
    {
        test::TestWorld world;
        auto& o = world.CreateObject("o");
        t = TweenFloat(o, 0.f, 1.f, 1.f, [](float) {});
        world.StepFrame();
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Calls on a handle whose tween is gone do nothing, yet setters still return the handle, so
    // chains keep working.
    t.Kill(true);
    t.SetEase(Ease::Linear).OnComplete([] {});
}
