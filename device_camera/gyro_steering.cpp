#include "device_camera/gyro_steering.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/guard.h"
#include "engine/device/gyroscope.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_service.h"

namespace {

constexpr float kMaxPitch = 80.f;

// Yaw about +y (positive carries +z towards +x) and pitch (positive up) of a direction, in degrees.
glm::vec2 YawPitch(glm::vec3 v) {
    return glm::degrees(glm::vec2(std::atan2(v.x, v.z), std::atan2(v.y, std::hypot(v.x, v.z))));
}

// From `from` to `to`, the short way round in yaw.
glm::vec2 Towards(glm::vec2 from, glm::vec2 to) {
    return {std::remainder(to.x - from.x, 360.f), to.y - from.y};
}

} // namespace

void GyroSteering::Awake() {
    _targets.reserve(64); // room for a fight's ships, taken while the scene loads rather than mid-game
}

void GyroSteering::Update() {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (gyro.GetSource() == engine::Gyroscope::Source::Sensor) {
        gyro.Poll(dt);
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (engine::Expected(gyro.GetSource() != engine::Gyroscope::Source::Desktop || !camera || !(dt > 0.f)))
        return;
    engine::Input& input = engine::Input::Of(GetWorld());
    const glm::vec2 view = YawPitch(camera->Node().Forward());
    auto axis = [&](engine::Key plus, engine::Key minus) {
        return (input.IsKeyDown(plus) ? 1.f : 0.f) - (input.IsKeyDown(minus) ? 1.f : 0.f);
    };
    const glm::vec2 keys(axis(engine::Key::Right, engine::Key::Left), axis(engine::Key::Up, engine::Key::Down));
    if (keys != glm::vec2(0.f)) {
        _aim.reset(); // the keys steer on their own
        gyro.SetDesktopSteering(keys.x * keyDegreesPerSecond * dt, keys.y * keyDegreesPerSecond * dt);
        return;
    }
    // A press that begins on a button (a trigger) is the button's; one that begins on the sky aims there, and a
    // drag while held carries the aim as far as the pointer moves, so a ship can be followed by hand.
    const glm::vec2 at = input.Position();
    if (input.PressedThisFrame()) {
        _dragging = !engine::ui::UiService::Of(GetWorld()).Events().IsPointerOverUi(at);
        if (_dragging)
            _aim = YawPitch(camera->ScreenPointToRay(at).direction);
    } else if (_dragging && input.IsPressed()) {
        const engine::PointerState* p = input.GetPointer();
        if (p && p->delta != glm::vec2(0.f) && _aim) {
            const glm::vec2 before = YawPitch(camera->ScreenPointToRay(at - p->delta).direction);
            const glm::vec2 now = YawPitch(camera->ScreenPointToRay(at).direction);
            *_aim += Towards(before, now);
        }
    }
    if (!input.IsPressed())
        _dragging = false;
    glm::vec2 step(0.f);
    if (_aim) {
        _aim->y = std::clamp(_aim->y, -kMaxPitch, kMaxPitch);
        const glm::vec2 left = Towards(view, *_aim);
        step = left * (1.f - std::exp(-followRate * dt));
        const float most = maxDegreesPerSecond * dt;
        if (const float length = glm::length(step); length > most)
            step *= most / length;
        // Settled: the view holds still until the next press.
        if (glm::length(left) < 0.01f && !_dragging)
            _aim.reset();
    }
    if (step != glm::vec2(0.f))
        gyro.SetDesktopSteering(step.x, step.y);
    AssistTowardsTarget(camera->Node().Position(), view + step, dt);
}

void GyroSteering::AssistTowardsTarget(glm::vec3 eye, glm::vec2 view, float dt) {
    if (engine::Expected(!assistTargets))
        return;
    _targets.clear();
    assistTargets(_targets);
    std::optional<glm::vec2> nearest;
    float best = assistConeDegrees;
    for (const glm::vec3& t : _targets) {
        const glm::vec2 off = Towards(view, YawPitch(t - eye));
        if (const float angle = glm::length(off); angle < best) {
            best = angle;
            nearest = off;
        }
    }
    if (engine::Expected(!nearest))
        return;
    const glm::vec2 pull = *nearest * (1.f - std::exp(-assistRate * dt));
    engine::Gyroscope::Instance().SetDesktopSteering(pull.x, pull.y);
    if (_aim)
        *_aim += pull; // the aim moves with the pull, so the two do not fight
}
