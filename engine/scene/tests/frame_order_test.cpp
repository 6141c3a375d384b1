// The frame order World::Step promises, seen from every phase of one frame at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
std::vector<std::string> g_seen;

struct Freed : Component {
    ~Freed() override { g_seen.push_back("sweep"); }
};

struct Starter : Component {
    void Start() override { g_seen.push_back("Start"); }
};

// Each frame: records its Update, posts a main-thread item and resumes a routine; destroys the victim once.
struct Recorder : Component {
    Handle<SceneObject> victim;
    static Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            g_seen.push_back("routine");
        }
    }
    void Start() override { StartRoutine(EveryFrame()); }
    void Update() override {
        g_seen.push_back("Update");
        GetWorld().Post([] { g_seen.push_back("posted"); });
        if (SceneObject* v = victim.Get())
            Destroy(*v);
    }
};
} // namespace

TEST(FrameOrder, StepRunsThePhasesInOrder) {
    test::TestWorld world;
    // Registered out of order: the phase decides when a system runs, not when it was added.
    const std::vector<std::pair<Phase, const char*>> systems = {
        {Phase::Draw, "draw"},       {Phase::Queue, "queue"},     {Phase::Tweens, "tweens"},
        {Phase::LateUpdate, "late"}, {Phase::Physics, "physics"}, {Phase::Input, "input"}};
    for (const auto& [phase, name] : systems)
        world.AddSystem(phase, [name = std::string(name)](float) { g_seen.push_back(name); });
    auto& recorder = world.CreateObject("recorder").AddComponent<Recorder>();
    world.StepFrame(); // the recorder starts and its routine waits for the next frame

    SceneObject& victim = world.CreateObject("victim");
    victim.AddComponent<Freed>();
    recorder.victim = victim.GetHandle();
    world.CreateObject("new").AddComponent<Starter>();
    g_seen.clear();
    world.StepFrame();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"input", "physics", "Start", "Update", "late", "routine", "tweens",
                                                "posted", "queue", "sweep", "draw"}));
}

// A load completes once everything before it has run on the outgoing scene; the outgoing objects are freed by the
// same frame's sweep, and what the queue delivers meets the incoming scene.
TEST(FrameOrder, ASceneLoadCompletesAfterTheTweensAndBeforeTheQueue) {
    test::TestWorld world;
    world.AddSystem(Phase::Tweens, [](float) { g_seen.push_back("tweens"); });
    world.AddSystem(Phase::Queue, [](float) { g_seen.push_back("queue"); });
    world.Scenes().Register("next", [](Scene&) { g_seen.push_back("load"); });
    world.CreateObject("outgoing").AddComponent<Freed>();
    world.StepFrame();
    world.Scenes().LoadSceneAsync("next");
    for (int frame = 0; frame < 10; ++frame) {
        g_seen.clear();
        world.StepFrame();
        if (g_seen.size() > 2)
            break;
    }
    EXPECT_EQ(g_seen, (std::vector<std::string>{"tweens", "load", "queue", "sweep"}));
}
