#include "device_camera/gyro_steering.h"

#include "engine/device/gyroscope.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_service.h"

void GyroSteering::Update() {
    engine::Gyroscope& gyro = engine::Gyroscope::Instance();
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (gyro.GetSource() == engine::Gyroscope::Source::Sensor) {
        gyro.Poll(dt);
        return;
    }
    if (gyro.GetSource() != engine::Gyroscope::Source::Desktop)
        return;
    engine::Input& input = engine::Input::Of(GetWorld());
    auto axis = [&](engine::Key plus, engine::Key minus) {
        return (input.IsKeyDown(plus) ? 1.f : 0.f) - (input.IsKeyDown(minus) ? 1.f : 0.f);
    };
    const float step = keyDegreesPerSecond * dt;
    float yaw = axis(engine::Key::Right, engine::Key::Left) * step;
    float pitch = axis(engine::Key::Up, engine::Key::Down) * step;
    // A drag that begins on a button (a trigger) is the button's; one that begins on the sky turns the view,
    // the way the picture would follow a finger.
    if (input.PressedThisFrame())
        _dragging = !engine::ui::UiService::Of(GetWorld()).Events().IsPointerOverUi(input.Position());
    if (!input.IsPressed())
        _dragging = false;
    if (_dragging) {
        if (const engine::PointerState* p = input.GetPointer()) {
            yaw -= p->delta.x * dragDegreesPerPixel;
            pitch -= p->delta.y * dragDegreesPerPixel;
        }
    }
    if (yaw != 0.f || pitch != 0.f)
        gyro.SetDesktopSteering(yaw, pitch);
}
