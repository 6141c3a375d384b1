// GyroSteering: feeds the device gyroscope every frame. A phone's sensor is read; on a desktop the arrow keys and
// a drag that starts off the UI turn the view instead, through the same attitude the sensor would set.
#pragma once
#include "engine/scene/component.h"

class GyroSteering : public engine::Component {
public:
    /// Degrees a second while an arrow key is held.
    float keyDegreesPerSecond = 60.f;
    /// Degrees per pixel of a drag.
    float dragDegreesPerPixel = 0.15f;

protected:
    void Update() override;

private:
    bool _dragging = false;
};
