/*
 * Collects request counts and latencies as they happen and turns them into Prometheus text on
 * demand. Count files each request under its route and status and in one latency slot; Render adds
 * the slots up into the cumulative form the format requires and reads the gauges at that moment.
 * One mutex guards the three maps, so a scrape sees a request's counter and latency together.
 */
#include "server/front_metrics.h"

#include <algorithm>
#include <cstdio>

namespace arcade {
namespace {

std::string Number(double v) {
    char text[64];
    // Seventeen significant digits are enough for a double to be read back as exactly the same
    // value.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Label values are our own route patterns, but a quote or backslash would still break the format.
std::string Label(const std::string& value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

const std::vector<double>& FrontMetrics::Buckets() {
    static const std::vector<double> bounds{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                            0.1,    0.25,  0.5,    1,     2.5,  5,     10};
    return bounds;
}

void FrontMetrics::Count(const std::string& route, int status, double seconds) {
    const auto& bounds = Buckets();
    // lower_bound finds the first bound not below the time, so a value equal to a bound belongs to
    // that bucket, as "le" demands. 0.003 s lands in slot 3 (0.005); anything over 10 s gets index
    // 14, the extra slot for +Inf. The bounds must stay in ascending order.
    const size_t bucket = static_cast<size_t>(std::lower_bound(bounds.begin(), bounds.end(), seconds) - bounds.begin());
    std::lock_guard lock(_lock);
    ++_requests[{route, status}];
    Latency& l = _latency[route];
    if (l.buckets.empty())
        l.buckets.assign(bounds.size() + 1, 0);
    ++l.buckets[bucket];
    ++l.count;
    l.sum += seconds;
}

void FrontMetrics::AddGauge(std::string name, std::string help, std::function<double()> read) {
    std::lock_guard lock(_lock);
    _gauges[std::move(name)] = Gauge{std::move(help), std::move(read)};
}

std::string FrontMetrics::Render() const {
    std::lock_guard lock(_lock);
    std::string out;
    out += "# HELP arcade_http_requests_total Requests answered, by route and status.\n";
    out += "# TYPE arcade_http_requests_total counter\n";
    for (const auto& [key, count] : _requests)
        out += "arcade_http_requests_total{route=\"" + Label(key.first) + "\",status=\"" + std::to_string(key.second) +
               "\"} " + std::to_string(count) + "\n";
    out += "# HELP arcade_http_request_duration_seconds Time from a request's head to its answer, by route.\n";
    out += "# TYPE arcade_http_request_duration_seconds histogram\n";
    const auto& bounds = Buckets();
    for (const auto& [route, l] : _latency) {
        const std::string prefix = "arcade_http_request_duration_seconds";
        const std::string label = "route=\"" + Label(route) + "\"";
        uint64_t cumulative = 0;
        for (size_t i = 0; i <= bounds.size(); ++i) {
            // Slots holding 2, 1, 0 are printed as 2, 3, 3. The last pass, one beyond the bounds,
            // reads the +Inf slot, so its total equals the route's count.
            cumulative += l.buckets[i];
            const std::string le = i < bounds.size() ? Number(bounds[i]) : "+Inf";
            out += prefix + "_bucket{" + label + ",le=\"" + le + "\"} " + std::to_string(cumulative) + "\n";
        }
        out += prefix + "_sum{" + label + "} " + Number(l.sum) + "\n";
        out += prefix + "_count{" + label + "} " + std::to_string(l.count) + "\n";
    }
    for (const auto& [name, gauge] : _gauges) {
        out += "# HELP " + name + " " + gauge.help + "\n";
        out += "# TYPE " + name + " gauge\n";
        // The callback runs while the lock is held, so it must not call back into this object: the
        // mutex is not recursive. An empty callback is shown as 0.
        out += name + " " + Number(gauge.read ? gauge.read() : 0.0) + "\n";
    }
    return out;
}

} // namespace arcade
