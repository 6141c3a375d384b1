// The gyro verb steers only a desktop gyroscope: against a sensor or no gyroscope at all it fails with a reason
// instead of letting the script play on with a view that never turns.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/script_driver.h"
#include "engine/app/application.h"
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

// A view camera, and an object named "Late" that appears in front of it a second into the run.
void StageALateTarget(engine::World& world) {
    engine::Scene& scene = world.Scenes().GetActiveScene();
    scene.CreateObject("View").AddComponent<engine::Camera>().projection = engine::Projection::Perspective;
    // The world runs a copy of each system, so the clock lives outside the lambda.
    auto elapsed = std::make_shared<float>(0.f);
    world.AddSystem(engine::Phase::LateUpdate, [&world, elapsed](float dt) {
        const bool due = *elapsed < 1.f && *elapsed + dt >= 1.f;
        *elapsed += dt;
        if (due)
            world.Scenes().GetActiveScene().CreateObject("Late").GetTransform().SetPosition({30.f, 0.f, 100.f});
    });
}

int RunScript(const std::string& text, std::ostringstream& transcript, bool lateTarget = false) {
    std::istringstream in(text);
    const auto loaded = app::ScriptDriver::Load(in, "gyro", transcript, transcript);
    if (!loaded)
        return app::ScriptDriver::kMalformed;
    engine::Application client({.headless = true});
    if (lateTarget)
        StageALateTarget(client.GetWorld());
    app::ScriptDriver driver(client, transcript, transcript);
    driver.defaultTimeout = 2.f;
    return driver.Run(*loaded);
}

TEST(GyroVerb, SteersOnlyADesktopGyroscope) {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    for (const bool desktop : {false, true}) {
        gyro.Configure(desktop ? engine::Gyroscope::Source::Desktop : engine::Gyroscope::Source::None);
        std::ostringstream transcript;
        const int code = RunScript("gyro -30 12\n", transcript);
        if (desktop) {
            EXPECT_EQ(code, app::ScriptDriver::kOk) << transcript.str();
        } else {
            EXPECT_EQ(code, app::ScriptDriver::kFailed) << transcript.str();
            EXPECT_NE(transcript.str().find("not steered from the desktop"), std::string::npos) << transcript.str();
        }
    }
    gyro.Configure(engine::Gyroscope::Source::None);
}

// An object not out yet is waited for, as wait-until waits, and one that never comes fails after the time-out.
TEST(GyroVerb, WaitsForATargetThatIsNotOutYet) {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    gyro.Configure(engine::Gyroscope::Source::Desktop);
    gyro.SetEnabled(true);
    std::ostringstream late, never;
    EXPECT_EQ(RunScript("gyro Late 0.5\n", late, true), app::ScriptDriver::kOk) << late.str();
    EXPECT_GT(gyro.Attitude().y, 0.05f) << "the view turned towards the target on its right";
    EXPECT_EQ(RunScript("gyro Never 0.5\n", never, true), app::ScriptDriver::kFailed) << never.str();
    EXPECT_NE(never.str().find("no active object matches 'Never' (waited 2 s)"), std::string::npos) << never.str();
    gyro.Configure(engine::Gyroscope::Source::None);
}

} // namespace
