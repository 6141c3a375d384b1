// GyroControl: turns its object (the view) with the device's gyroscope, relative to the attitude taken when
// Callibrate was called, followed by a fixed half turn about the view axis.
#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/device/gyroscope.h"
#include "engine/scene/component.h"

class GyroControl : public engine::Component {
public:
    bool gyroEnabled = false;
    engine::Gyroscope* gyro = nullptr;
    engine::Transform* _transform = nullptr;
    glm::quat rot{1.f, 0.f, 0.f, 0.f};
    glm::quat adjustrot{1.f, 0.f, 0.f, 0.f};
    bool isInit = false;

    /// The present attitude becomes the neutral direction; the object follows the gyroscope from now on.
    void Callibrate();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool EnableGyro();
};
