// Local clock with a test override.
#include "engine/device/local_clock.h"

#include <ctime>

namespace engine {
namespace {
// Supplies the time from a replaceable function held in a static, falling back to the system clock
// while that function is empty.
std::function<LocalClock::TimePoint()>& Override() {
    static std::function<LocalClock::TimePoint()> fn;
    return fn;
}
} // namespace

LocalClock::TimePoint LocalClock::Now() {
    if (const auto& fn = Override())
        return fn();
    return std::chrono::system_clock::now();
}

std::string LocalClock::Format(TimePoint time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // A time that cannot be converted gives an empty string.
    if (!localtime_r(&t, &local))
        return {};
    char buf[32];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buf, n);
}

std::string LocalClock::NowText() {
    return Format(Now());
}

void LocalClock::SetOverride(std::function<TimePoint()> now) {
    Override() = std::move(now);
}

ScopedClockOverride::ScopedClockOverride(LocalClock::TimePoint start) : _time(start) {
    // The lambda reads _time through this, so Set and Advance take effect at once.
    LocalClock::SetOverride([this] { return _time; });
}

ScopedClockOverride::~ScopedClockOverride() {
    // Restores the system clock, not an override that was set earlier.
    LocalClock::SetOverride({});
}

} // namespace engine
