/*
 * Exercises the shared helpers of the Base library: delayed calls, guarded callbacks, stored
 * settings, copies made from templates and positional text formatting. Where the order of events
 * matters, a test moves a TestWorld's clock by hand, so nothing waits for real time. The same
 * world captures the log, which lets a test check that a failure was swallowed but still reported.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/base_behaviour.h"
#include "base/extensions.h"
#include "base/settings.h"
#include "base/text_format.h"
#include "engine/scene/testing/test_world.h"

using namespace Base;

namespace {
struct Host : BaseBehaviour {};

struct Remembered {
    std::string Login;
    bool Remember = false;
    std::vector<std::string> Events;
};
ENGINE_JSON_RECORD(Remembered, Login, Remember, Events)

class SettingsTest : public ::testing::Test {
protected:
    // The preferences are static and outlive a test, so they are emptied on both sides: a leftover
    // "Login" record would break the first Load, which expects null.
    void SetUp() override { engine::Prefs::Reset(); }
    void TearDown() override { engine::Prefs::Reset(); }
};
} // namespace

TEST(DelayedCall, RunsAfterScaledDelayAndNeverForADestroyedOrInactiveTarget) {
    engine::test::TestWorld world;
    auto& alive = world.CreateObject("alive").AddComponent<Host>();
    auto& doomed = world.CreateObject("doomed").AddComponent<Host>();
    auto& sleeper = world.CreateObject("sleeper").AddComponent<Host>();
    int ran = 0, doomedRan = 0, sleeperRan = 0;
    BaseBehaviour::DoSomethingAfterDelay(alive, 1.f, [&] { ++ran; });
    BaseBehaviour::DoSomethingAfterDelay(doomed, 1.f, [&] { ++doomedRan; });
    BaseBehaviour::DoSomethingAfterDelay(sleeper, 1.f, [&] { ++sleeperRan; });
    // Due at 0.5 s, so the first Advance below already runs past it while the other calls are
    // still waiting.
    BaseBehaviour::DoSomethingAfterDelay(alive, 0.5f, nullptr); // absent action is fine
    world.Advance(0.5f);
    // Both targets drop out halfway through their delay, after the calls were accepted, so the
    // condition has to hold when a call falls due and not just when it is made.
    engine::Destroy(doomed.GetSceneObject());
    sleeper.GetSceneObject().SetActive(false);
    // The clock stands at 0.95 s here, just short of the 1 s delay; the next step takes it to 1.05
    // s and the call runs exactly once.
    world.Advance(0.45f);
    EXPECT_EQ(ran, 0);
    world.Advance(0.1f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(doomedRan, 0);
    EXPECT_EQ(sleeperRan, 0);
}

TEST(SafeInvoke, IgnoresAbsentCallbacksAndLogsThrowingOnes) {
    engine::test::TestWorld world;
    std::function<void()> none;
    Extensions::SafeInvoke(none);
    int sum = 0;
    std::function<void(int, int, int)> three = [&](int a, int b, int c) { sum = a + b + c; };
    Extensions::SafeInvoke(three, 1, 2, 3);
    EXPECT_EQ(sum, 6);
    // The argument becomes part of the exception text, so finding "bad answer" in the log proves
    // both that it was passed on and that what() was kept.
    std::function<void(const std::string&)> thrower = [](const std::string& s) {
        throw std::runtime_error("bad " + s);
    };
    EXPECT_NO_THROW(Extensions::SafeInvoke(thrower, std::string("answer")));
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "bad answer"));
}

TEST_F(SettingsTest, SaveLoadClearAndUnreadableRecord) {
    engine::test::TestWorld world;
    EXPECT_EQ(Settings::Load<Remembered>("Login"), nullptr);
    Settings::Save("Login", Remembered{"79001234567", true, {"a", "b"}});
    // The exact text pins the stored format: the fields appear in the order given to
    // ENGINE_JSON_RECORD, so reordering that list fails here.
    EXPECT_EQ(engine::Prefs::GetString("Login").value(),
              R"({"Login":"79001234567","Remember":true,"Events":["a","b"]})");
    auto back = Settings::Load<Remembered>("Login");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Login, "79001234567");
    EXPECT_EQ(back->Events.size(), 2u);
    Settings::Clear("Login");
    EXPECT_EQ(Settings::Load<Remembered>("Login"), nullptr);
    // Valid JSON, but Login holds a number where the record has a string, and the other two fields
    // are absent. Load has to answer null, as for a missing record, and leave a warning.
    engine::Prefs::SetString("Login", R"({"Login":5})");
    EXPECT_EQ(Settings::Load<Remembered>("Login"), nullptr);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "Login"));
}

TEST(Instantiate, CopiesKeepNamesAndPlacementRules) {
    engine::test::TestWorld world;
    auto tpl = engine::MakeTemplate("Window", [](engine::SceneObject& root) {
        root.AddComponent<Host>();
        root.GetTransform().SetLocalPosition({3, 4, 0});
        root.GetTransform().SetLocalScale({2, 2, 2});
    });
    auto& parent = world.CreateObject("canvas");
    parent.GetTransform().SetLocalPosition({100, 100, 0});
    engine::SceneObject* plain = BaseBehaviour::InstantiateSceneObject(tpl, &parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name(), "Window");
    // The parent stands at x = 100, yet the plain copy keeps the template's 3 as its world
    // position.
    EXPECT_NEAR(plain->GetTransform().Position().x, 3.f, 1e-4f);
    Host* ui = BaseBehaviour::InstantiateUIObject<Host>(tpl, &parent);
    ASSERT_NE(ui, nullptr);
    // A UI copy keeps the template's 3 as its local position instead, so its world x is 100 + 3 =
    // 103.
    EXPECT_NEAR(ui->Node().LocalPosition().x, 3.f, 1e-4f);
    EXPECT_NEAR(ui->Node().Position().x, 103.f, 1e-4f);
    EXPECT_NEAR(ui->Node().LocalScale().x, 2.f, 1e-4f);
    EXPECT_EQ(BaseBehaviour::InstantiateSceneObject(nullptr, &parent), nullptr);
    EXPECT_EQ(BaseBehaviour::InstantiateUIObject<Host>(nullptr, &parent), nullptr);
}

TEST(FormatText, PositionalArgumentsAndMalformedFormats) {
    engine::test::TestWorld world;
    EXPECT_EQ(FormatText("Уровень {0} из {1}", 3, 10), "Уровень 3 из 10");
    // The unclosed brace makes fmt throw; FormatText catches that, logs the format string and
    // returns it unchanged.
    EXPECT_EQ(FormatText("broken {0", 1), "broken {0");
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "broken"));
}
