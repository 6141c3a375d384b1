/*
 * Turns the object by the gyroscope once two conditions hold: Start found a supported sensor and
 * Callibrate has stored a reference attitude.
 */
#include "device_camera/gyro_control.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

void GyroControl::Start() {
    _transform = &Node();
    gyroEnabled = EnableGyro();
}

bool GyroControl::EnableGyro() {
    engine::Gyroscope& device = engine::Gyroscope::Instance();
    if (!device.IsSupported())
        return false;
    gyro = &device;
    gyro->SetEnabled(true);
    rot = glm::quat(0.f, 0.f, 0.f, 1.f); // w, x, y, z: a half turn about the view axis
    return true;
}

void GyroControl::Callibrate() {
    if (engine::Expected(!gyro))
        return;
    adjustrot = glm::inverse(gyro->Attitude());
    isInit = true;
}

void GyroControl::OnDisable() {
    if (gyro)
        gyro->SetEnabled(false);
}

void GyroControl::Update() {
    if (engine::Expected(!isInit || !gyroEnabled || !gyro || !_transform))
        return;
    // Right after Callibrate the first two factors cancel, leaving `rot` alone; later they give
    // the turn made since then.
    _transform->SetLocalRotation(adjustrot * gyro->Attitude() * rot);
}
