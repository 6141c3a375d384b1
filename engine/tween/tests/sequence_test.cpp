// Sequences: placement, leftover time across steps, callbacks, loops, kill and owner death mid-sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/testing/test_world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {
using Events = std::vector<std::string>;

struct SequenceTest : ::testing::Test {
    test::TestWorld world;
    // Must stay below world, since members are initialised in declaration order and this one is
    // created from it.
    SceneObject& owner = world.CreateObject("owner");
    Events events;

    // Runs 0 to 1 with a linear ease, so the value equals elapsed time over duration and the tests
    // can compute it by hand. It is written through a reference, so the caller's float must be
    // alive whenever the world steps.
    Tween Linear(TweenOwner who, float& value, float duration, std::string name = {}) {
        Tween t = TweenFloat(who, 0.f, 1.f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
        if (!name.empty())
            t.OnComplete([this, name] { events.push_back(name); });
        return t;
    }
    std::function<void()> Note(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};
} // namespace

TEST_F(SequenceTest, IntervalCallbackAndLeftoverTimeCarryIntoTheNextStep) {
    float a = 0.f, b = 0.f;
    Sequence s = MakeSequence(owner);
    s.Append(Linear(owner, a, 0.5f, "a done"))
        .AppendInterval(0.25f)
        .AppendCallback(Note("callback"))
        .Append(Linear(owner, b, 0.5f, "b done"))
        .OnComplete(Note("sequence done"));
    // 0.5 + 0.25 + 0.5; the callback takes no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    world.Step(0.3f);
    EXPECT_NEAR(a, 0.6f, 1e-5f);
    world.Step(0.3f); // 0.6: a ended at 0.5, the interval runs
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.f);
    world.Step(0.3f); // 0.9: the callback at 0.75 fired and b has had the 0.15 s left over
    EXPECT_NEAR(b, 0.3f, 1e-5f);
    EXPECT_EQ(events, (Events{"a done", "callback"}));
    world.Step(0.3f);
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(events, (Events{"a done", "callback", "b done", "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

// The 2 s of steps fit into one 10 s update, so completions and callbacks must still come in
// timeline order, not grouped by kind.
TEST_F(SequenceTest, OneLongFrameRunsEveryStepInOrder) {
    float a = 0.f, b = 0.f;
    MakeSequence(owner)
        .AppendCallback(Note("start"))
        .Append(Linear(owner, a, 1.f, "a"))
        .AppendCallback(Note("middle"))
        .Append(Linear(owner, b, 1.f, "b"))
        .OnComplete(Note("end"));
    world.Step(10.f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(events, (Events{"start", "a", "middle", "b", "end"}));
}

TEST_F(SequenceTest, JoinInsertAndPrependPlaceTweensOnTheTimeline) {
    float a = 0.f, joined = 0.f, inserted = 0.f;
    Sequence s = MakeSequence(owner);
    s.Append(Linear(owner, a, 1.f)).Join(Linear(owner, joined, 0.5f)).Insert(1.5f, Linear(owner, inserted, 1.f));
    // Shifts everything placed so far by 0.5: a runs from 0.5 to 1.5, joined from 0.5 to 1 and
    // inserted from 2 to 3. Hence the duration of 3, and at 0.75 a stands at 0.25 while joined,
    // half as long, is at 0.5.
    s.PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.f);
    world.Step(0.75f);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_NEAR(joined, 0.5f, 1e-5f);
    world.Step(1.5f); // 2.25
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(joined, 1.f);
    EXPECT_NEAR(inserted, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
    float value = 0.f;
    int ticks = 0, completed = 0;
    MakeSequence(owner).Append(Linear(owner, value, 1.f)).AppendCallback([&] { ++ticks; }).SetLoops(3).OnComplete([&] {
        ++completed;
    });
    // Each pass lasts 1 s, so this ends halfway through the second, with the callback at the end
    // of the first already fired.
    world.Step(1.5f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(ticks, 1);
    world.Step(1.75f); // past the end of the third pass
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(ticks, 3);
    // OnComplete belongs to the whole sequence and runs once, while the appended callback runs in
    // every pass.
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, IncrementalLoopsContinueRelativeTweensFromWhereTheyStopped) {
    float x = 0.f;
    Sequence s = MakeSequence(owner);
    s.Append(To<float>(
                 owner, [&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f)
                 .SetRelative()
                 .SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Incremental);
    world.Step(2.5f);
    // Two full passes add 1 each and the third is halfway. With Restart, below, every pass goes
    // back to the starting value, so the same 2.5 s leave only 0.5.
    EXPECT_NEAR(x, 2.5f, 1e-5f);

    float y = 0.f;
    MakeSequence(owner)
        .Append(To<float>(
                    owner, [&] { return y; }, [&](float v) { y = v; }, 1.f, 1.f)
                    .SetRelative()
                    .SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart);
    world.Step(2.5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, KillFromItsOwnCallbackStopsTheRestWithoutCompleting) {
    float after = 0.f;
    Sequence s = MakeSequence(owner);
    s.AppendCallback(Note("first"))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("same instant, after the kill"))
        .Append(Linear(owner, after, 1.f))
        .OnComplete(Note("completed"));
    world.Step(2.f);
    EXPECT_EQ(events, Events{"first"});
    EXPECT_FLOAT_EQ(after, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildOwnerDeathSkipsThatTweenButTheTimelineGoesOn) {
    auto& child = world.CreateObject("child");
    int childCalls = 0;
    float next = 0.f;
    Sequence s = MakeSequence(owner);
    s.Append(TweenFloat(child, 0.f, 1.f, 1.f, [&](float) { ++childCalls; }).OnComplete(Note("child done")))
        .Append(Linear(owner, next, 1.f))
        .OnComplete(Note("sequence done"));
    // A tween inside a sequence still counts for its own owner, not for the sequence's.
    EXPECT_TRUE(IsTweening(child));
    world.Step(0.5f);
    Destroy(child);
    EXPECT_FALSE(IsTweening(child));
    world.Step(2.f);
    // The single call is from the step before the child was destroyed. Its completion note is
    // missing from the events too, while the sequence's own still arrives.
    EXPECT_EQ(childCalls, 1);
    EXPECT_FLOAT_EQ(next, 1.f);
    EXPECT_EQ(events, Events{"sequence done"});
}

TEST_F(SequenceTest, OwnerDestroyedByItsOwnCallbackEndsItAtOnce) {
    auto& doomed = world.CreateObject("doomed");
    float value = 0.f;
    MakeSequence(doomed)
        .AppendCallback([&] { Destroy(doomed); })
        .AppendCallback(Note("after destroy"))
        .Append(Linear(owner, value, 1.f))
        .OnComplete(Note("completed"));
    world.Advance(2.f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(SequenceTest, KillAllReachesTweensInsideSequencesAndIsTweeningCountsThem) {
    auto& panel = world.CreateObject("panel");
    float fade = 0.f, other = 0.f;
    // Made without an owner, so KillAll(panel) can match only the tween inside, which is why it
    // returns 1.
    Sequence s = MakeSequence();
    s.Append(Linear(panel, fade, 1.f)).Append(Linear(owner, other, 1.f)).SetLoops(-1);
    world.Step(1.5f); // the panel's tween is done for this pass but comes again in the next
    EXPECT_TRUE(IsTweening(panel));
    EXPECT_EQ(KillAll(panel), 1);
    EXPECT_FALSE(IsTweening(panel));
    world.Step(1.f); // next pass: the panel's tween stays dead
    // The timeline is now at 2.5, halfway through the panel tween's slot in the second pass; a
    // live tween would have moved fade away from 1.
    EXPECT_FLOAT_EQ(fade, 1.f);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndKillWithCompleteRunToTheEnd) {
    float a = 0.f, b = 0.f;
    Sequence inner = MakeSequence(owner);
    inner.Append(Linear(owner, a, 1.f)).AppendCallback(Note("inner callback"));
    Sequence outer = MakeSequence(owner);
    outer.Append(inner).Append(Linear(owner, b, 1.f)).OnComplete(Note("outer done"));
    world.Step(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // Completing the outer sequence carries the nested one to its end first, including its
    // callback, then b, then the outer completion.
    outer.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(events, (Events{"inner callback", "outer done"}));
}

TEST_F(SequenceTest, UnscaledSequenceRunsAtTimeScaleZero) {
    world.GetTime().SetTimeScale(0.f);
    float a = 0.f;
    MakeSequence(owner).Append(Linear(owner, a, 1.f)).SetUpdate(true);
    // With the time scale at 0 the scaled delta is 0, so progress here can come only from unscaled
    // time, chosen by SetUpdate(true).
    world.Advance(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, CallbacksMayExtendOrCompleteTheirOwnSequenceMidWalk) {
    float late = 0.f;
    Sequence s = MakeSequence(owner);
    s.AppendCallback([&] {
         for (int i = 0; i < 20; ++i)
             s.AppendCallback(Note("added")); // many, so the item list must grow
     })
        .AppendInterval(1.f)
        .OnComplete(Note("done"));
    world.Step(0.5f);
    // The new callbacks were appended behind the 1 s interval, so at 0.5 none is due. At 1.5 all
    // 20 have run, followed by the completion note, which makes 21.
    EXPECT_TRUE(events.empty());
    world.Step(1.f);
    EXPECT_EQ(events.size(), 21u);
    EXPECT_EQ(events.back(), "done");

    events.clear();
    Sequence t = MakeSequence(owner);
    // Kill(true) is called from inside the walk it completes. The events must still show the tween
    // and the completion once each, with nothing repeated when the interrupted walk regains
    // control.
    t.AppendCallback([&] { t.Kill(true); }).Append(Linear(owner, late, 1.f, "tween")).OnComplete(Note("done"));
    world.StepFrame();
    EXPECT_FLOAT_EQ(late, 1.f);
    EXPECT_EQ(events, (Events{"tween", "done"}));
}
