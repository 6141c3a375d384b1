// The device's gyroscope as the client sees it: a support flag, an on/off switch and an attitude quaternion.
// On a phone an SDL gyroscope sensor drives it; on a desktop the input layer steers it (mouse drag, arrow keys).
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Gyroscope {
public:
    enum class Source {
        None,    // no gyroscope: IsSupported() is false and the attitude never changes
        Sensor,  // an SDL gyroscope sensor, read by Poll
        Desktop, // steered through SetDesktopSteering
    };

    /// The process-wide gyroscope; it starts with Source::None until Probe or Configure picks a source.
    static Gyroscope& Instance();

    Gyroscope() = default;
    ~Gyroscope();
    Gyroscope(const Gyroscope&) = delete;
    Gyroscope& operator=(const Gyroscope&) = delete;

    /// Opens the first SDL gyroscope sensor when there is one (initialising SDL's sensor subsystem if needed);
    /// otherwise falls back to Desktop when allowed, else None. Call once at start-up, on the main thread.
    Source Probe(bool allowDesktopSteering = true);
    /// Picks a source without touching SDL (tests, or a build that wants no gyroscope). A Sensor source set here
    /// has no SDL sensor behind it: its readings come only through AddAngularVelocity. Resets the attitude and
    /// switches the gyroscope off.
    void Configure(Source source);
    /// Closes the sensor and undoes Probe's SDL initialisation; the source becomes None.
    void Shutdown();

    Source GetSource() const { return _source; }
    bool IsSupported() const { return _source != Source::None; }
    /// While off, the attitude holds still: steering and sensor readings are ignored, as on a phone.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// The device's orientation relative to where it started (identity at start and after Configure).
    glm::quat Attitude() const { return _attitude; }

    /// Desktop steering, in degrees: yaw turns about the up axis (+y; positive carries +z towards +x), pitch
    /// tilts the forward axis up (positive carries +z towards +y), clamped to +-89 degrees. Ignored unless the
    /// source is Desktop and the gyroscope is on.
    void SetDesktopSteering(float yawDeltaDegrees, float pitchDeltaDegrees);
    /// Desktop steering to absolute angles (degrees, as above): how scripts aim. Same conditions as above.
    void SetDesktopAngles(float yawDegrees, float pitchDegrees) {
        SetDesktopSteering(yawDegrees - _yawDegrees, pitchDegrees - _pitchDegrees);
    }
    /// Integrates an angular velocity (radians per second about the device's own x, y, z axes) over dt seconds.
    /// Used by Poll for the SDL sensor; ignored unless the source is Sensor and the gyroscope is on.
    void AddAngularVelocity(glm::vec3 radiansPerSecond, float dt);
    /// Reads the open SDL sensor once per frame (after SDL has pumped events). Does nothing for other sources.
    void Poll(float dt);
#ifdef __EMSCRIPTEN__
    /// Takes the browser's latest device orientation, once per frame. Its first reading shows the phone has a
    /// sensor: a Desktop source becomes a Sensor one and the view carries on from where the steering left it.
    void ReadBrowserOrientation();
#endif

private:
    void Integrate(glm::vec3 radiansPerSecond, float dt);

    Source _source = Source::None;
    bool _enabled = false;
    glm::quat _attitude{1.f, 0.f, 0.f, 0.f};
    float _yawDegrees = 0.f;
    float _pitchDegrees = 0.f;
    void* _sensor = nullptr; // SDL_Sensor*, kept opaque so the header needs no SDL
    bool _initialisedSdlSensors = false;
#ifdef __EMSCRIPTEN__
    int _browserReadings = 0;                   // the page's count of orientation events when last read
    glm::quat _browserBase{1.f, 0.f, 0.f, 0.f}; // the attitude is this times the browser's orientation
#endif
};

} // namespace engine
