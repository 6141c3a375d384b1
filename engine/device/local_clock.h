// The device's local clock. Everything that shows or stores the date goes through here, so tests can set the
// time instead of reading the wall clock.
#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace engine {

class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The current time: the override when one is set, else the system clock.
    static TimePoint Now();
    /// The date and time in local time as "YYYY-MM-DD HH:MM:SS".
    static std::string Format(TimePoint time);
    /// Format(Now()).
    static std::string NowText();

    /// Replaces the clock (tests); an empty function restores the system clock.
    static void SetOverride(std::function<TimePoint()> now);
};

/// Holds the clock at a settable time while it lives.
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(LocalClock::TimePoint start);
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

    void Set(LocalClock::TimePoint time) { _time = time; }
    void Advance(std::chrono::system_clock::duration by) { _time += by; }

private:
    LocalClock::TimePoint _time;
};

} // namespace engine
