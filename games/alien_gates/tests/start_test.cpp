// What the start of the fight sets up: the view calibrated on the direction the device points at that moment, and
// gates that keep their distance from each other.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "games/alien_gates/gate_spawn.h"
#include "games/alien_gates/tests/alien_gates_fixture.h"

namespace quasoid::test {
namespace {

float ViewYaw() {
    const glm::vec3 f = engine::Camera::Main()->Node().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(AlienGatesTest, TheFightCalibratesTheViewOnWhereTheDevicePointsWhenItStarts) {
    Load();
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    world.StepFrame(); // the view switches the gyroscope on as it starts
    gyro.SetDesktopAngles(40.f, 0.f);
    world.StepFrame();
    TheGame().StartGame();
    world.StepFrame();
    EXPECT_NEAR(ViewYaw(), 0.f, 0.01f) << "the device's direction at the start is the fight's forward";
    gyro.SetDesktopAngles(70.f, 0.f);
    world.StepFrame();
    EXPECT_NEAR(ViewYaw(), 30.f, 0.01f) << "and the view turns as the device turns from there";
}

// A candidate place is taken only 600 units or more from every open gate: from the same draws, an open gate 599
// units away turns the first candidate down, one 600 away leaves it.
TEST_F(AlienGatesTest, ANewGateKeepsSixHundredUnitsFromEveryOpenGate) {
    LoadAndStart();
    GateSpawn& spawn = *TheGame().GetComponent<GateSpawn>();
    spawn.GameStarted = false;
    for (Gate* g : Gates())
        g->GetSceneObject().SetActive(false);
    constexpr uint32_t kDraws = 777;
    engine::Random::InitState(kDraws);
    const glm::vec3 first = spawn.GetGatePos();
    ASSERT_NE(first, glm::vec3(0.f));
    engine::SceneObject& open = *ObjectHub::GetInstance()->Get(ObjectHub::ObjectType::GATE);
    open.SetActive(true);
    open.AddComponent<Gate>();
    for (const float apart : {599.f, 600.f}) {
        open.GetTransform().SetPosition(first + glm::vec3(0.f, apart, 0.f));
        engine::Random::InitState(kDraws);
        const glm::vec3 placed = spawn.GetGatePos();
        EXPECT_EQ(placed == first, apart >= 600.f) << apart;
        EXPECT_GE(glm::distance(placed, open.GetTransform().Position()), 600.f) << apart;
    }
}

} // namespace
} // namespace quasoid::test
