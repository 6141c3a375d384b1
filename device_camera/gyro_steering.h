// GyroSteering: feeds the device gyroscope every frame. A phone's sensor is read; without one (a desktop, a browser
// without orientation events) the player aims directly: a press on the sky swings the view onto the point pressed,
// a drag while held carries the aim with the pointer, the arrow keys turn it, and a small aim assist draws the
// view's centre onto the nearest target inside a narrow cone. All of it goes through the attitude a sensor would set.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

class GyroSteering : public engine::Component {
public:
    /// Degrees a second while an arrow key is held.
    float keyDegreesPerSecond = 60.f;
    /// The view eases onto the aimed direction: this share of the way a second (about 0.25 s to get there).
    float followRate = 12.f;
    /// The fastest the view turns while it follows the aim.
    float maxDegreesPerSecond = 360.f;
    /// A target within this many degrees of the view's centre draws the view onto it...
    float assistConeDegrees = 4.f;
    /// ...at this share of the remaining angle a second.
    float assistRate = 5.f;
    /// Fills the world positions the aim assist may lock on to (the live ships); empty: no assist.
    std::function<void(std::vector<glm::vec3>&)> assistTargets;

    /// The aimed direction as yaw and pitch in degrees (yaw about +y, positive towards +x; pitch positive up),
    /// while the view is still easing onto it.
    std::optional<glm::vec2> Aim() const { return _aim; }

protected:
    void Awake() override;
    void Update() override;

private:
    void AssistTowardsTarget(glm::vec3 eye, glm::vec2 view, float dt);

    bool _dragging = false;
    std::optional<glm::vec2> _aim;
    std::vector<glm::vec3> _targets;
};
