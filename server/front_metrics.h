// FrontMetrics: what an operator's scraper reads at /metrics, in the Prometheus text format: requests by route
// and status, a latency histogram by route, and gauges read when scraped (the worker pool, open connections,
// and whatever the executable adds from elsewhere).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace arcade {

class FrontMetrics {
public:
    /// Upper bounds of the latency buckets, in seconds.
    static const std::vector<double>& Buckets();

    /// One answered request; `route` is the path's pattern ("/games/:game/start"), never the raw path, so the
    /// series stay few. Safe from any thread.
    void Count(const std::string& route, int status, double seconds);
    /// `read` is called on every scrape, from the thread that renders; it must be cheap and thread-safe.
    /// `name` must be a valid metric name; a second gauge of one name replaces the first.
    void AddGauge(std::string name, std::string help, std::function<double()> read);
    std::string Render() const;

private:
    struct Latency {
        std::vector<uint64_t> buckets; // not cumulative; summed when rendered
        uint64_t count = 0;
        double sum = 0;
    };
    struct Gauge {
        std::string help;
        std::function<double()> read;
    };
    mutable std::mutex _lock;
    std::map<std::pair<std::string, int>, uint64_t> _requests;
    std::map<std::string, Latency> _latency;
    std::map<std::string, Gauge> _gauges;
};

} // namespace arcade
