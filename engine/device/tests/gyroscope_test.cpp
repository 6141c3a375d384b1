// Gyroscope: source selection without a sensor, desktop steering, and sensor-rate integration in the device frame.
#include "engine/device/gyroscope.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

using namespace engine;

namespace {
// The device looks along +z at rest, so the attitude applied to that axis gives its present
// direction.
glm::vec3 Forward(const Gyroscope& g) {
    return g.Attitude() * glm::vec3(0.f, 0.f, 1.f);
}

// The tolerance leaves room for float rounding, which adds up over the 60-step loops below.
void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
} // namespace

TEST(Gyroscope, ProbeWithoutASensorFallsBackAndLeavesSdlAsItWas) {
    // The later check that SDL is left as it was means something only if the sensor subsystem
    // starts out closed.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_SENSOR), 0u);
    Gyroscope gyro;
    EXPECT_EQ(gyro.Probe(true), Gyroscope::Source::Desktop);
    EXPECT_TRUE(gyro.IsSupported());
    EXPECT_FALSE(gyro.Enabled()) << "a gyroscope starts switched off";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_SENSOR), 0u) << "no sensor was kept open";

    // The argument decides what happens without a sensor: true falls back to desktop steering,
    // false leaves no source.
    EXPECT_EQ(gyro.Probe(false), Gyroscope::Source::None);
    EXPECT_FALSE(gyro.IsSupported());
    gyro.SetEnabled(true);
    EXPECT_FALSE(gyro.Enabled()) << "no gyroscope cannot be switched on";
}

TEST(Gyroscope, DesktopSteeringTurnsTheAttitudeOnlyWhileOn) {
    Gyroscope gyro;
    gyro.Configure(Gyroscope::Source::Desktop);
    gyro.SetDesktopSteering(40.f, 10.f);
    ExpectNear(Forward(gyro), {0.f, 0.f, 1.f}, "switched off: ignored");

    gyro.SetEnabled(true);
    gyro.SetDesktopSteering(45.f, 0.f);
    gyro.SetDesktopSteering(45.f, 0.f);
    ExpectNear(Forward(gyro), {1.f, 0.f, 0.f}, "two yaws of 45 degrees add up");

    // The yaw of -90 cancels the earlier 90, and the pitch of 30 gives y = sin 30 = 0.5 and z =
    // cos 30.
    gyro.SetDesktopSteering(-90.f, 30.f);
    ExpectNear(Forward(gyro), {0.f, 0.5f, std::sqrt(3.f) / 2.f}, "pitch up raises the forward axis");

    // 30 + 500 is held at 89. Straight up would give y = 1, about 0.00015 more than sin 89 and so
    // just outside the tolerance.
    gyro.SetDesktopSteering(0.f, 500.f);
    EXPECT_NEAR(Forward(gyro).y, std::sin(glm::radians(89.f)), 1e-4f) << "pitch stops short of straight up";

    gyro.SetDesktopSteering(std::numeric_limits<float>::quiet_NaN(), 0.f);
    EXPECT_NEAR(Forward(gyro).y, std::sin(glm::radians(89.f)), 1e-4f) << "a NaN delta is dropped";

    gyro.SetEnabled(false);
    // If this were applied, the pitch would return to 0 and forward y with it.
    gyro.SetDesktopSteering(0.f, -89.f);
    EXPECT_NEAR(Forward(gyro).y, std::sin(glm::radians(89.f)), 1e-4f) << "switched off again: the attitude holds";
}

TEST(Gyroscope, SensorRatesTurnTheDeviceInItsOwnFrame) {
    Gyroscope gyro;
    // Choosing the source directly needs no hardware; the rates are fed in by hand below.
    gyro.Configure(Gyroscope::Source::Sensor);
    gyro.SetEnabled(true);
    gyro.SetDesktopSteering(90.f, 0.f);
    ExpectNear(Forward(gyro), {0.f, 0.f, 1.f}, "desktop steering does not drive a sensor");

    // Sixty steps of 1/60 s at half pi radians a second add up to 90 degrees.
    for (int i = 0; i < 60; ++i)
        gyro.AddAngularVelocity({0.f, glm::half_pi<float>(), 0.f}, 1.f / 60.f);
    ExpectNear(Forward(gyro), {1.f, 0.f, 0.f}, "a quarter turn per second for one second");

    // A turn about the device's own x axis after the yaw: forward goes down, not sideways as a turn about the
    // world's x axis would carry it.
    for (int i = 0; i < 60; ++i)
        gyro.AddAngularVelocity({glm::half_pi<float>(), 0.f, 0.f}, 1.f / 60.f);
    // Forward lay on the world's x axis, so a turn about that axis would have left it at (1, 0,
    // 0).
    ExpectNear(Forward(gyro), {0.f, -1.f, 0.f}, "body-frame integration");
    // After 120 small rotations the quaternion must still have unit length, or it would scale what
    // it turns.
    EXPECT_NEAR(glm::length(gyro.Attitude()), 1.f, 1e-5f);

    // Configuring the same source again still clears the attitude and switches the gyroscope off.
    gyro.Configure(Gyroscope::Source::Sensor);
    ExpectNear(Forward(gyro), {0.f, 0.f, 1.f}, "Configure starts from rest");
    EXPECT_FALSE(gyro.Enabled());
}
