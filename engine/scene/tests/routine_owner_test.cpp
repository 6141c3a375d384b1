/*
 * Routines are started on components of a small test world, which is then stepped frame by frame
 * to see when their bodies resume. Each routine reports through a flag or log passed in by
 * reference, so a value that stays unchanged shows that the body never got past its wait. The
 * cases cover the ways a routine ends early (its owner destroyed or deactivated, a stop, an
 * exception), waits under scaled time, and routines started after others have ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
// Adds nothing to Component; it gives the tests something to own routines.
struct Host : Component {};

// The coroutine keeps a reference to the flag, not a copy, so the flag must outlive the wait.
Routine SetLater(int& flag, float seconds) {
    co_await WaitSeconds{seconds};
    flag = 1;
}
Routine ZeroWait(int& flag) {
    co_await WaitSeconds{0.f};
    flag = 1;
}
// The owner goes away while its own routine is running; the second wait is the point from which
// the body must not come back.
Routine DestroyOwnerThenContinue(Component& owner, int& flag) {
    co_await NextFrame{};
    Destroy(owner.GetSceneObject());
    co_await NextFrame{};
    flag = 1;
}
// Logs id * 10 before the wait and id * 10 + 1 after it, so the log shows how far each routine
// got: 20 without 21 means routine 2 stopped at its wait.
Routine Steps(std::vector<int>& log, int id) {
    log.push_back(id * 10);
    co_await NextFrame{};
    log.push_back(id * 10 + 1);
}
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("bad routine");
}
} // namespace

TEST(RoutineOwner, StopsWhenOwnerDestroyedOrDeactivated) {
    test::TestWorld world;
    int destroyedFlag = 0, deactivatedFlag = 0, keptFlag = 0;
    auto& a = world.CreateObject("a").AddComponent<Host>();
    auto& b = world.CreateObject("b").AddComponent<Host>();
    auto& c = world.CreateObject("c").AddComponent<Host>();
    a.StartRoutine(SetLater(destroyedFlag, 0.5f));
    b.StartRoutine(SetLater(deactivatedFlag, 0.5f));
    c.StartRoutine(SetLater(keptFlag, 0.5f));
    // Few enough frames that the 0.5 second waits are still pending when two of the owners are
    // taken away.
    world.Frames(10);
    Destroy(a.GetSceneObject());
    b.GetSceneObject().SetActive(false);
    world.Frames(5);
    b.GetSceneObject().SetActive(true); // reactivation does not revive the routine
    // Long enough for the untouched routine to finish, which shows that the other two flags stayed
    // 0 for a reason other than time.
    world.Frames(40);
    EXPECT_EQ(destroyedFlag, 0);
    EXPECT_EQ(deactivatedFlag, 0);
    EXPECT_EQ(keptFlag, 1);
}

TEST(RoutineOwner, ZeroWaitResumesOnALaterFrameNotInsideTheCall) {
    test::TestWorld world;
    int flag = 0;
    auto& h = world.CreateObject("h").AddComponent<Host>();
    h.StartRoutine(ZeroWait(flag));
    // Even a wait of zero seconds suspends the body, so nothing after it has run when StartRoutine
    // returns.
    EXPECT_EQ(flag, 0);
    world.StepFrame();
    EXPECT_EQ(flag, 1);
}

TEST(RoutineOwner, RoutineDestroyingItsOwnerEndsAndErrorsAreLogged) {
    test::TestWorld world;
    int flag = 0;
    auto& h = world.CreateObject("h").AddComponent<Host>();
    h.StartRoutine(DestroyOwnerThenContinue(h, flag));
    auto& t = world.CreateObject("t").AddComponent<Host>();
    t.StartRoutine(Throws());
    world.Frames(5);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "bad routine"));
}

TEST(RoutineOwner, StopRoutineAndScaledTime) {
    test::TestWorld world;
    int stopped = 0, paused = 0;
    auto& h = world.CreateObject("h").AddComponent<Host>();
    RoutineHandle r = h.StartRoutine(SetLater(stopped, 0.1f));
    h.StopRoutine(r);
    // WaitSeconds counts scaled time: at scale 0 thirty frames bring the wait no nearer its end,
    // and at scale 1 ten frames are enough.
    world.GetTime().SetTimeScale(0.f);
    h.StartRoutine(SetLater(paused, 0.1f));
    world.Frames(30);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(paused, 0);
    world.GetTime().SetTimeScale(1.f);
    world.Frames(10);
    EXPECT_EQ(paused, 1);
}

TEST(RoutineOwner, ARoutineStartedAfterOthersEndedRunsFromItsBeginning) {
    // Ended and stopped routines leave their places to later ones; a later one must not inherit their progress.
    test::TestWorld world;
    std::vector<int> log;
    auto& h = world.CreateObject("h").AddComponent<Host>();
    h.StartRoutine(Steps(log, 1));
    const RoutineHandle stopped = h.StartRoutine(Steps(log, 2));
    h.StopRoutine(stopped);
    world.Frames(3);
    // 10 and 20 are logged inside the two StartRoutine calls and 11 on a later frame; 21 is absent
    // because routine 2 was stopped.
    ASSERT_EQ(log, (std::vector<int>{10, 20, 11}));
    log.clear();
    h.StartRoutine(Steps(log, 3));
    h.StartRoutine(Steps(log, 4));
    EXPECT_EQ(log, (std::vector<int>{30, 40})) << "each body runs up to its first wait inside the call";
    world.Frames(3);
    EXPECT_EQ(log, (std::vector<int>{30, 40, 31, 41}));
}
