// What the load generator measures: latencies by endpoint, refusals and transport faults, and the waits to
// connect and sign in. One Stats per event-loop thread, merged once the run is over.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace load {

enum class Endpoint { Login, Me, Collections, Buy, BuyTwice, Start, Turn, End, Leaderboard, Count };
inline constexpr size_t kEndpoints = static_cast<size_t>(Endpoint::Count);
const char* EndpointName(Endpoint e);

struct Stats {
    std::array<std::vector<float>, kEndpoints> ms;
    /// Refusals (an envelope with errors), by endpoint and key.
    std::array<std::map<std::string, int64_t>, kEndpoints> refused;
    /// Transport faults and unreadable answers; each was retried with the same key.
    std::array<int64_t, kEndpoints> retried{};
    std::vector<float> connectMs;
    /// Answers that disagree with what the player holds by its own count (a lost or doubled change).
    int64_t mismatches = 0;
    /// Requests answered inside the measured window (after the ramp, before the stop).
    int64_t inWindow = 0;
    int64_t slowOpened = 0, slowDropped = 0;
    std::vector<std::string> faults;

    void Fault(std::string text);
    void Merge(Stats&& other);
};

/// The q-quantile of `values` (sorted in place); 0 for none.
double Quantile(std::vector<float>& values, double q);

/// Prints the table of endpoints and the waits; `seconds` is the measured window.
void Print(Stats& stats, double seconds);

} // namespace load
