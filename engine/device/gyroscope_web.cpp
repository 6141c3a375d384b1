// Gyroscope in a browser: the attitude from the page's deviceorientation events (web/shell/pre.js keeps the latest).
#include "engine/device/gyroscope.h"

#include <emscripten.h>

#include <glm/trigonometric.hpp>

#include "engine/core/guard.h"

namespace engine {
namespace {
// The latest alpha, beta, gamma (degrees) and the number of events so far; 0 while none has come.
// clang-format off
EM_JS(int, LatestBrowserOrientation, (double* angles), {
    var o = Module.baOrientation;
    if (!o || !o.count) return 0;
    HEAPF64[angles >> 3] = o.alpha;
    HEAPF64[(angles >> 3) + 1] = o.beta;
    HEAPF64[(angles >> 3) + 2] = o.gamma;
    return o.count;
});
// clang-format on

// The browser's angles turn the device's frame (x right, y up the screen, z out of it, as a phone's gyroscope reads
// it) about z by alpha, then x by beta, then y by gamma.
glm::quat DeviceOrientation(const double* a) {
    return glm::angleAxis(glm::radians(static_cast<float>(a[0])), glm::vec3(0.f, 0.f, 1.f)) *
           glm::angleAxis(glm::radians(static_cast<float>(a[1])), glm::vec3(1.f, 0.f, 0.f)) *
           glm::angleAxis(glm::radians(static_cast<float>(a[2])), glm::vec3(0.f, 1.f, 0.f));
}
} // namespace

void Gyroscope::ReadBrowserOrientation() {
    double angles[3] = {0., 0., 0.};
    const int readings = LatestBrowserOrientation(angles);
    if (engine::Expected(readings == 0 || readings == _browserReadings))
        return;
    const bool first = _browserReadings == 0;
    _browserReadings = readings;
    if (engine::Expected(_source == Source::None))
        return;
    if (first && _source == Source::Desktop)
        _source = Source::Sensor;
    if (engine::Expected(_source != Source::Sensor))
        return;
    const glm::quat now = DeviceOrientation(angles);
    // While off, or at the first reading, the attitude holds still: later turns count from here.
    if (first || !_enabled)
        _browserBase = _attitude * glm::inverse(now);
    else
        _attitude = glm::normalize(_browserBase * now);
}

} // namespace engine
