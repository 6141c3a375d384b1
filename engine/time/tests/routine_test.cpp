/*
 * Drives routines by hand against a Time object, with no frame loop behind it, and checks when
 * each kind of wait lets the body go on. The coroutines report through references to a log, flag
 * or counter that the test owns and reads between frames. A test calls Begin to reach the first
 * wait, then alternates BeginFrame and Tick. The later tests follow shared_ptr ownership to show
 * that a destroyed routine lets go of what its frame and its pending wait held.
 */
#include "engine/time/routine.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace engine;

namespace {
struct Clock {
    Time time;
    // BeginFrame has to come before Tick, because Tick does nothing while FrameCount is still the
    // frame in which the routine suspended.
    void Frame(Routine& r, float dt = 1.f / 60) {
        time.BeginFrame(dt);
        r.Tick(time);
    }
};

// Coroutines take their state as parameters: a lambda's captures die with the temporary closure.
Routine SetAfterScaled(bool& flag) {
    co_await WaitSeconds{0.5f};
    flag = true;
}
Routine SetAfterRealtime(bool& flag) {
    co_await WaitSecondsRealtime{0.5f};
    flag = true;
}
Routine Steps(std::vector<int>& log, float seconds);
Routine StepsThenThrow(std::vector<int>& log) {
    co_await Steps(log, 0.1f);
    log.push_back(9);
    throw std::runtime_error("late failure");
}
Routine HoldUntilLate(std::shared_ptr<int> held) {
    co_await WaitSeconds{10.f};
    *held = 1;
}
Routine Steps(std::vector<int>& log, float seconds) {
    log.push_back(1);
    co_await WaitSeconds{seconds};
    log.push_back(2);
    co_await NextFrame{};
    log.push_back(3);
}
} // namespace

TEST(Routine, BodyRunsToFirstWaitOnBeginAndZeroWaitResumesLater) {
    std::vector<int> log;
    Clock c;
    Routine r = Steps(log, 0.f);
    r.Begin(c.time);
    EXPECT_EQ(log, (std::vector<int>{1}));
    // A zero wait is already over, yet it is tested only from the next frame on: Begin suspended
    // in frame 0, so frame 1 logs 2 and frame 2 logs 3.
    c.Frame(r);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    c.Frame(r);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(r.Done());
}

TEST(Routine, ScaledWaitStopsWhilePausedRealtimeDoesNot) {
    Clock c;
    bool scaled = false, real = false;
    auto a = SetAfterScaled(scaled);
    auto b = SetAfterRealtime(real);
    a.Begin(c.time);
    b.Begin(c.time);
    c.time.SetTimeScale(0.f);
    for (int i = 0; i < 40; ++i) {
        // Both routines share this clock, so the frame is begun once here; calling Frame for each
        // would pass the time twice.
        c.time.BeginFrame(1.f / 60);
        a.Tick(c.time);
        b.Tick(c.time);
    }
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
}

TEST(Routine, WaitSecondsTakesTheExpectedFrameCount) {
    std::vector<int> log;
    Clock c;
    Routine r = Steps(log, 0.5f);
    r.Begin(c.time);
    int frames = 0;
    while (log.size() < 2) {
        c.Frame(r);
        ++frames;
    }
    // Begin uses up no time, so 30 frames of 1/60 s make up the 0.5 s.
    EXPECT_EQ(frames, 30);
}

TEST(Routine, NestedRoutineRunsToItsEndFirstAndErrorsReachTick) {
    Clock c;
    std::vector<int> log;
    auto outer = StepsThenThrow(log);
    outer.Begin(c.time);
    bool threw = false;
    for (int i = 0; i < 20 && !threw; ++i) {
        try {
            c.Frame(outer);
        } catch (const std::runtime_error&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    // 3 and 9 come from the same Tick: once the child is done, the outer body resumes at once, and
    // its stored exception is rethrown from there.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 9}));
}

TEST(Routine, DestroyingMidWaitRunsLocalsDestructors) {
    Clock c;
    auto flag = std::make_shared<int>(0);
    std::weak_ptr<int> watch = flag;
    {
        auto r = HoldUntilLate(std::move(flag));
        r.Begin(c.time);
        c.Frame(r);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

namespace {
// Awaitables holding owning members were freed twice by g++ 12 when written as temporaries in co_await.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> op, int& resumed) {
    co_await WaitFor{op};
    ++resumed;
}
Routine AwaitWideReferenceCapture(int& a, int& b, int& c, int& resumed) {
    co_await WaitUntil{[&a, &b, &c] { return a + b + c > 0; }}; // too wide for std::function's inline storage
    ++resumed;
}
Routine AwaitNamedOwningLambda(std::shared_ptr<int> held, int& resumed) {
    auto done = [held] { return *held > 0; };
    co_await WaitUntil{done};
    co_await WaitWhile{done};
    ++resumed;
}
} // namespace

TEST(Routine, AwaitablesWithOwningMembersReleaseThemExactlyOnce) {
    Clock c;
    int resumed = 0;
    auto op = std::make_shared<AsyncOperation>();
    {
        auto r = AwaitOperation(op, resumed);
        r.Begin(c.time);
        c.Frame(r);
        op->Complete();
        c.Frame(r);
        EXPECT_EQ(resumed, 1);
    }
    EXPECT_EQ(op.use_count(), 1);

    // The counter carries over from the first part, so this routine brings it to 2.
    int a = 0, b = 0, z = 0;
    auto wide = AwaitWideReferenceCapture(a, b, z, resumed);
    wide.Begin(c.time);
    c.Frame(wide);
    b = 1;
    c.Frame(wide);
    EXPECT_EQ(resumed, 2);

    auto held = std::make_shared<int>(1);
    {
        auto named = AwaitNamedOwningLambda(held, resumed);
        named.Begin(c.time);
        c.Frame(named);
        c.Frame(named); // now waiting while the condition holds: destroyed mid-wait
        EXPECT_GT(held.use_count(), 1);
    }
    EXPECT_EQ(held.use_count(), 1);
}
