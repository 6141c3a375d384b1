// Gyroscope: attitude from an SDL sensor's angular velocity, or from desktop steering angles.
#include "engine/device/gyroscope.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Keeps one attitude quaternion and changes it in one of two ways, depending on the source. A
// Desktop source adds steering deltas to stored yaw and pitch and rebuilds the attitude from them;
// a Sensor source multiplies small turns onto the attitude it already has. Probe or Configure
// picks the source and leaves the gyroscope off, so SetEnabled must follow before input has an
// effect.
constexpr float kMaxPitch = 89.f;

glm::quat SteeringAttitude(float yawDegrees, float pitchDegrees) {
    // Rotating +z about +x by a positive angle carries it towards -y, so pitching up is a negative x turn.
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f)) *
           glm::angleAxis(glm::radians(-pitchDegrees), glm::vec3(1.f, 0.f, 0.f));
}
} // namespace

Gyroscope& Gyroscope::Instance() {
    static Gyroscope gyro;
    return gyro;
}

Gyroscope::~Gyroscope() {
    Shutdown();
}

Gyroscope::Source Gyroscope::Probe(bool allowDesktopSteering) {
    Shutdown();
    // The flag is set only when the subsystem was started here, so Shutdown leaves alone one that
    // other code had running.
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
            _initialisedSdlSensors = true;
        else
            Log::Warning(std::string("Sensors unavailable: ") + SDL_GetError());
    }
    if (SDL_WasInit(SDL_INIT_SENSOR) != 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO)
                continue;
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
                _sensor = sensor;
                break;
            }
        }
    }
    if (_sensor) {
        _source = Source::Sensor;
    } else {
        // Without a gyroscope the sensor subsystem has no further use here, so it is released at
        // once.
        if (_initialisedSdlSensors) {
            SDL_QuitSubSystem(SDL_INIT_SENSOR);
            _initialisedSdlSensors = false;
        }
        _source = allowDesktopSteering ? Source::Desktop : Source::None;
    }
    _enabled = false;
    _attitude = glm::quat(1.f, 0.f, 0.f, 0.f);
    _yawDegrees = _pitchDegrees = 0.f;
    return _source;
}

void Gyroscope::Configure(Source source) {
    Shutdown();
    _source = source;
}

void Gyroscope::Shutdown() {
    // The sensor is closed first, while the subsystem it belongs to is still running.
    if (_sensor) {
        SDL_SensorClose(static_cast<SDL_Sensor*>(_sensor));
        _sensor = nullptr;
    }
    if (_initialisedSdlSensors) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
        _initialisedSdlSensors = false;
    }
    _source = Source::None;
    _enabled = false;
    _attitude = glm::quat(1.f, 0.f, 0.f, 0.f);
    _yawDegrees = _pitchDegrees = 0.f;
#ifdef __EMSCRIPTEN__
    // A zero count makes the next browser reading a first one again, which takes a new base.
    _browserReadings = 0;
#endif
}

void Gyroscope::SetEnabled(bool enabled) {
    // With no source, a request to switch on leaves it off.
    _enabled = enabled && IsSupported();
}

void Gyroscope::SetDesktopSteering(float yawDeltaDegrees, float pitchDeltaDegrees) {
    if (engine::Expected(_source != Source::Desktop || !_enabled))
        return;
    // A NaN let in here would stay in the stored angles and spoil every later attitude.
    if (engine::Expected(!std::isfinite(yawDeltaDegrees) || !std::isfinite(pitchDeltaDegrees)))
        return;
    // Yaw wraps into -180 to 180: 170 plus 20 becomes -170.
    _yawDegrees = std::remainder(_yawDegrees + yawDeltaDegrees, 360.f);
    // Pitch stops short of straight up or down: 80 plus 20 gives 89.
    _pitchDegrees = std::clamp(_pitchDegrees + pitchDeltaDegrees, -kMaxPitch, kMaxPitch);
    _attitude = SteeringAttitude(_yawDegrees, _pitchDegrees);
}

void Gyroscope::AddAngularVelocity(glm::vec3 radiansPerSecond, float dt) {
    if (engine::Expected(_source != Source::Sensor || !_enabled))
        return;
    Integrate(radiansPerSecond, dt);
}

void Gyroscope::Integrate(glm::vec3 w, float dt) {
    // Written as !(dt > 0) so that a NaN dt is turned away too.
    if (engine::Expected(!(dt > 0.f) || !std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)))
        return;
    const float speed = glm::length(w);
    // No turn means no axis, and dividing by a zero speed would give NaN.
    if (engine::Expected(speed <= 0.f))
        return;
    // Body-frame rates: the turn happens in the device's own frame, so it multiplies on the right.
    _attitude = glm::normalize(_attitude * glm::angleAxis(speed * dt, w / speed));
}

void Gyroscope::Poll(float dt) {
    // A Sensor source set by Configure has a null _sensor, so there is nothing to read.
    if (engine::Expected(_source != Source::Sensor || !_enabled || !_sensor))
        return;
    float data[3] = {0.f, 0.f, 0.f};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(_sensor), data, 3) == 0)
        Integrate(glm::vec3(data[0], data[1], data[2]), dt);
}

} // namespace engine
