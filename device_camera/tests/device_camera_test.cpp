// The camera controller's choice of camera and its rotation, ratio and mirroring rules; the gyroscope view's
// calibration and its desktop steering; the AR camera switch.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "device_camera/ar_camera_disabler.h"
#include "device_camera/camera_background.h"
#include "device_camera/device_camera_controller.h"
#include "device_camera/gyro_control.h"
#include "device_camera/gyro_steering.h"
#include "device_camera/night_skyline.h"
#include "engine/device/camera_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/ui_factory.h"

namespace {

using engine::SyntheticCameraDef;

SyntheticCameraDef Cam(std::string name, int w, int h, int rotation = 0, bool mirrored = false) {
    SyntheticCameraDef d;
    d.name = std::move(name);
    d.nativeWidth = w;
    d.nativeHeight = h;
    d.rotationAngle = rotation;
    d.verticallyMirrored = mirrored;
    return d;
}

class DeviceCamera : public ::testing::Test {
protected:
    engine::test::TestWorld world;
    // The camera system is shared by the whole process, so a device list set by one test would
    // otherwise carry over into the next.
    void TearDown() override {
        engine::CameraSystem::Instance().SetSyntheticDevices(engine::CameraSystem::DefaultSyntheticDevices());
    }
    DeviceCameraController& Build(std::vector<SyntheticCameraDef> devices, std::string which = "BACK") {
        // Clears the V4L2 list so that a webcam plugged into the test machine cannot take part in
        // the choice.
        engine::CameraSystem::Instance().SetV4l2Devices({});
        engine::CameraSystem::Instance().SetSyntheticDevices(std::move(devices));
        DeviceCameraController& c = BuildCameraBackground(world.Scenes().GetActiveScene());
        // Set before the caller steps the first frame, because the tests expect the controller to
        // have chosen its camera by the end of that frame.
        c.myCamera = std::move(which);
        return c;
    }
};

TEST_F(DeviceCamera, FirstDeviceIsTheBackLastTheFrontAndOnlyFrontInCapitalsPicksIt) {
    struct Case {
        std::vector<SyntheticCameraDef> devices;
        std::string myCamera;
        std::string active;
    };
    // The third case shows that the match is case-sensitive: "front" falls back to the first
    // device. In the fourth the only device is both first and last, so "FRONT" still finds it.
    const std::vector<Case> cases = {
        {{Cam("Back", 1280, 720), Cam("Front", 640, 480)}, "BACK", "Back"},
        {{Cam("Back", 1280, 720), Cam("Front", 640, 480)}, "FRONT", "Front"},
        {{Cam("Back", 1280, 720), Cam("Front", 640, 480)}, "front", "Back"},
        {{Cam("Only", 1280, 720)}, "FRONT", "Only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myCamera + " -> " + c.active);
        DeviceCameraController& controller = Build(c.devices, c.myCamera);
        world.StepFrame();
        ASSERT_TRUE(controller.activeCameraTexture);
        EXPECT_EQ(controller.activeCameraDevice.name, c.active);
        EXPECT_TRUE(controller.activeCameraTexture->IsPlaying());
        // The destroyed controller gets a frame to go away, so the next case does not run with two
        // controllers in one world.
        engine::Destroy(controller.GetSceneObject());
        world.StepFrame();
    }
}

TEST_F(DeviceCamera, RotationRatioAndMirroringFollowTheVideo) {
    DeviceCameraController& c = Build({Cam("Back", 1280, 720, 90, true)});
    world.StepFrame();
    // The back camera asks for 1920 x 1080; until the first frame the size is the placeholder.
    EXPECT_TRUE(world.log.Contains("Still waiting another frame for correct info..."));
    world.Advance(0.2f);
    EXPECT_FLOAT_EQ(c.rotationVector.z, -90.f);
    EXPECT_NEAR(c.image->Node().LocalEulerAngles().z, 270.f, 1e-3f); // -90, as an angle from 0 to 360
    // 16:9 holds for the native 1280 x 720 and for the requested 1920 x 1080 alike, so this checks
    // the ratio but not which size the video has.
    EXPECT_NEAR(c.imageFitter->aspectRatio, 1.7777778f, 1e-6f);
    // A mirrored video is flipped by its texture rectangle: it starts at v = 1 and runs a height
    // of -1, where an upright one starts at 0 and runs +1.
    EXPECT_EQ(c.image->uvRect, glm::vec4(0.f, 1.f, 1.f, -1.f));
    EXPECT_EQ(c.image->texture, c.activeCameraTexture->GetTexture());
}

TEST_F(DeviceCamera, AnUprightVideoUsesTheDefaultRectAndNoCameraLogsOnce) {
    DeviceCameraController& c = Build({Cam("Back", 1280, 720)});
    world.Advance(0.2f);
    EXPECT_EQ(c.image->uvRect, glm::vec4(0.f, 0.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(c.rotationVector.z, 0.f);

    // Clears what the first controller logged, so the message found below can only have come from
    // this point on.
    world.log.Clear();
    DeviceCameraController& none = Build({});
    world.Advance(0.2f);
    EXPECT_FALSE(none.activeCameraTexture);
    EXPECT_TRUE(world.log.Contains("No devices cameras found"));
}

TEST_F(DeviceCamera, GyroViewTurnsFromTheCalibratedAttitudeWithTheHalfTurn) {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    gyro.Configure(engine::Gyroscope::Source::Desktop);
    engine::SceneObject& view = world.CreateObject("View");
    GyroControl& control = view.AddComponent<GyroControl>();
    world.StepFrame();
    ASSERT_TRUE(control.gyroEnabled);
    gyro.SetDesktopSteering(30.f, 0.f);
    world.StepFrame();
    EXPECT_EQ(view.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)) << "idle until calibrated";
    control.Callibrate();
    world.StepFrame();
    // glm takes w first, so this is z = 1: a half turn about the z axis, which the view shows when
    // the device stands at its calibrated attitude.
    const glm::quat half(0.f, 0.f, 0.f, 1.f);
    // q and -q are the same rotation, so the absolute dot product is compared: 1 means equal
    // whichever sign comes out.
    EXPECT_NEAR(std::abs(glm::dot(view.GetTransform().LocalRotation(), half)), 1.f, 1e-5f);
    gyro.SetDesktopSteering(20.f, 0.f);
    control.Callibrate(); // re-centres on the second call's attitude
    world.StepFrame();
    EXPECT_NEAR(std::abs(glm::dot(view.GetTransform().LocalRotation(), half)), 1.f, 1e-5f);
    gyro.SetDesktopSteering(90.f, 0.f);
    world.StepFrame();
    // Rotating +z gives the direction the view looks along; x near 1 means a quarter turn to the
    // right. The half turn about z does not affect it, as it leaves the z axis in place.
    const glm::vec3 forward = view.GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.f, 1e-4f) << "turned as the device turned since calibration";
    engine::Destroy(view);
    // Destruction is given a frame to take effect before the shared gyroscope is asked whether it
    // is still on.
    world.StepFrame();
    EXPECT_FALSE(gyro.Enabled()) << "switched off with the component";
    // The gyroscope is shared like the camera list, so its source is set back to none for the
    // tests that follow.
    gyro.Configure(engine::Gyroscope::Source::None);
}

TEST_F(DeviceCamera, ADesktopViewAimsWhereTheSkyIsPressedAndTheAssistDrawsItOntoANearTarget) {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    gyro.Configure(engine::Gyroscope::Source::Desktop);
    engine::SceneObject& view = world.CreateObject("View");
    GyroControl& control = view.AddComponent<GyroControl>();
    GyroSteering& steering = view.AddComponent<GyroSteering>();
    engine::SceneObject& eye = view.CreateChild("Eye");
    eye.GetTransform().SetLocalRotation(glm::quat(0.f, 0.f, 0.f, 1.f)); // undoes the gyroscope view's half turn
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Perspective;
    std::vector<glm::vec3> targets;
    // Captures the vector by reference, so filling targets later in the test is enough to bring
    // the assist into play. Until then it is empty and cannot disturb the steering checks.
    steering.assistTargets = [&](std::vector<glm::vec3>& out) { out = targets; };
    // A button at the screen's centre stands for a trigger.
    engine::ui::CreateButton(engine::ui::CreateCanvas(world, "Hud"), "Trigger", "", {200.f, 200.f});
    world.StepFrame();
    control.Callibrate();
    // Uses the steering's convention: yaw 0 is +z, yaw 90 is +x and positive pitch is up. yawOf
    // below is its inverse for the yaw.
    auto direction = [](float yawDegrees, float pitchDegrees) {
        const float y = glm::radians(yawDegrees), p = glm::radians(pitchDegrees);
        return glm::vec3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
    };
    auto yawOf = [](glm::vec3 f) { return glm::degrees(std::atan2(f.x, f.z)); };
    auto yaw = [&] { return yawOf(eye.GetTransform().Forward()); };
    engine::Input& input = engine::Input::Of(world);
    input.KeyDown(engine::Key::Right);
    // 60 degrees a second for half a second makes 30. A single frame of 1/60 s turns 1 degree, so
    // the tolerance of 1.5 leaves room for one frame more or less.
    world.Advance(0.5f);
    input.KeyUp(engine::Key::Right);
    world.StepFrame();
    EXPECT_NEAR(yaw(), 30.f, 1.5f) << "60 degrees a second while the key is held";

    const glm::vec2 centre = glm::vec2(engine::RenderService::Of(world).ScreenSize()) * 0.5f;
    const glm::vec2 sky = centre + glm::vec2(-300.f, 0.f);
    // Taken before the press: once the view starts to swing, the same pixel looks in another
    // direction.
    const float pressed = yawOf(camera.ScreenPointToRay(sky).direction);
    input.PointerDown(centre);
    world.Advance(1.f);
    input.PointerUp(centre);
    world.StepFrame();
    EXPECT_NEAR(yaw(), 30.f, 0.1f) << "a press on the trigger is the trigger's";
    input.PointerDown(sky);
    world.Advance(0.5f);
    EXPECT_NEAR(yaw(), pressed, 0.5f) << "the view swings onto the point pressed, in a quarter second or so";
    world.Advance(1.f);
    EXPECT_NEAR(yaw(), pressed, 0.1f) << "and holds there while the pointer stays";
    // The view has turned since the press, so the pixel's own yaw is no longer the aim. Only the
    // difference between the two pixels' rays counts, added to the yaw the view has settled on,
    // and it is measured before the pointer moves.
    const float dragged = pressed + yawOf(camera.ScreenPointToRay(sky + glm::vec2(100.f, 0.f)).direction) -
                          yawOf(camera.ScreenPointToRay(sky).direction);
    input.PointerMove(sky + glm::vec2(100.f, 0.f));
    world.Advance(1.f);
    input.PointerUp(sky + glm::vec2(100.f, 0.f));
    world.Advance(0.5f);
    EXPECT_NEAR(yaw(), dragged, 0.3f) << "a drag carries the aim as far as the pointer went";

    // The assist: a target inside the narrow cone draws the view's centre onto it; one outside is left alone.
    const glm::vec3 from = eye.GetTransform().Position();
    // Placed 12 degrees to the right, well beyond the default cone of 4.
    targets = {from + direction(yaw() + 12.f, 0.f) * 1000.f};
    world.Advance(1.f);
    EXPECT_NEAR(yaw(), dragged, 0.1f) << "12 degrees off is outside the cone";
    // 3 degrees left and 1 up is about 3.2 degrees from the centre, inside the cone of 4. The
    // first target stays in the list, so the assist also has to pick the right one of two.
    targets.push_back(from + direction(yaw() - 3.f, 1.f) * 1000.f);
    world.Advance(1.5f);
    EXPECT_NEAR(yaw(), dragged - 3.f, 0.2f) << "3 degrees off is drawn in";
    gyro.Configure(engine::Gyroscope::Source::None);
}

// Without a camera the night city lies behind the empty picture and turns with the view; with one it stays hidden.
TEST_F(DeviceCamera, WithoutACameraTheNightSkylineIsDrawnAndTurnsWithTheView) {
    for (const bool camera : {false, true}) {
        // Each round gets a world of its own, so the skyline and camera of the first cannot show
        // up in the second.
        engine::test::TestWorld w;
        engine::CameraSystem::Instance().SetV4l2Devices({});
        engine::CameraSystem::Instance().SetSyntheticDevices(camera ? std::vector{Cam("Back", 1280, 720)}
                                                                    : std::vector<SyntheticCameraDef>{});
        BuildCameraBackground(w.Scenes().GetActiveScene());
        engine::SceneObject& eye = w.CreateObject("Eye");
        eye.AddComponent<engine::Camera>().projection = engine::Projection::Perspective;
        w.StepFrame();
        w.StepFrame();
        const NightSkyline& sky = *w.FindObjectsOfType<NightSkyline>().front();
        engine::DrawList list;
        // Has to come before Drawn is read, since that flag is set inside the skyline's render
        // pass.
        engine::RenderService::Of(w).BuildDrawList(list);
        EXPECT_EQ(sky.Drawn(), !camera);
        if (camera)
            continue;
        // A lit window drawn near the middle of the screen, before and after a turn of 10 degrees to the right.
        auto windowNearest = [&](float x) {
            // Starts far off the screen, so finding no window at all fails the comparison below
            // instead of passing by chance.
            float best = 1e9f;
            // Picks out the warm windows, 0xffd98a at 0.85 opacity: red 1.0, blue 0.54. The cool
            // windows and the stars have more blue, and so does the moon's disc at 0.79.
            for (const engine::Vertex& v : list.Vertices())
                if (v.color.r > 0.9f && v.color.b < 0.6f && v.color.a > 0.8f &&
                    std::abs(v.position.x - x) < std::abs(best - x))
                    best = v.position.x;
            return best;
        };
        const float before = windowNearest(640.f);
        eye.GetTransform().SetLocalEulerAngles({0.f, 10.f, 0.f});
        w.StepFrame();
        engine::RenderService::Of(w).BuildDrawList(list);
        // Looks for a window near the expected place, about 110 pixels to the left, rather than
        // following one vertex. The 25 pixels allow for a different window being the closest.
        EXPECT_NEAR(windowNearest(before - 110.f), before - 110.f, 25.f)
            << "the city moved left as the view turned right";
        size_t stars = 0;
        for (const auto& star : sky.Stars())
            stars += star.at.y > 5.f ? 1u : 0u;
        EXPECT_GT(stars, 100u);
    }
}

TEST_F(DeviceCamera, ArCameraDisablerSwitchesOffOnlyItsDirectChild) {
    engine::SceneObject& rig = world.CreateObject("Rig");
    engine::SceneObject& ar = rig.CreateChild("ARCamera");
    engine::SceneObject& deep = rig.CreateChild("Other").CreateChild("ARCamera");
    rig.AddComponent<ArCameraDisabler>();
    // The component does its switching while the world runs, so a frame has to pass before the
    // check. The nested object shares the name and shows that the search stops at direct children.
    world.StepFrame();
    EXPECT_FALSE(ar.ActiveSelf());
    EXPECT_TRUE(deep.ActiveSelf());
}

} // namespace
