/*
 * Scenes are registered as builder functions and loaded asynchronously, and the test world is
 * stepped until each load ends. Tracer components write their lifecycle calls to one shared log,
 * from which the order of teardown and startup across a scene change is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
// Global because the components are built inside the scene builders; it has to be cleared before
// each stretch that is checked.
std::vector<std::string> g_log;
struct Tracer : Component {
    std::string tag;
    explicit Tracer(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    // Recording the active scene's name shows that the new scene is already active when Start
    // runs.
    void Start() override { g_log.push_back(tag + ":Start in " + GetWorld().Scenes().GetActiveScene().Name()); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};
} // namespace

TEST(SceneLoad, ReplacesSceneKeepsSurvivorsAndOrdersHooks) {
    g_log.clear();
    test::TestWorld world;
    world.Scenes().Register("A", [](Scene& s) { s.CreateObject("a").AddComponent<Tracer>("a"); });
    world.Scenes().Register("B", [](Scene& s) { s.CreateObject("b").AddComponent<Tracer>("b"); });
    auto first = world.Scenes().LoadSceneAsync("A");
    EXPECT_FALSE(first->IsDone()) << "a load never completes inside the call";
    world.Frames(3);
    ASSERT_TRUE(first->IsDone());
    SceneObject& keeper = world.CreateObject("keeper");
    world.Scenes().DontDestroyOnLoad(keeper);

    g_log.clear();
    auto op = world.Scenes().LoadSceneAsync("B");
    op->allowSceneActivation = false;
    world.Frames(10);
    // With activation held back, progress stops at 0.9 and the old scene stays intact, however
    // many frames pass.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(world.FindObject("a"), nullptr);
    op->allowSceneActivation = true;
    world.Frames(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.FindObject("a"), nullptr);
    EXPECT_NE(world.FindObject("keeper"), nullptr);
    // The old scene is torn down completely before the new one wakes.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:Awake", "b:Start in B"}));
}

TEST(SceneLoad, UnknownSceneFailsAndLogs) {
    test::TestWorld world;
    auto op = world.Scenes().LoadSceneAsync("Nowhere");
    // Unlike a load of a registered scene, this one is finished as soon as the call returns.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "Nowhere"));
}
