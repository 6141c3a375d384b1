/*
 * Gathers load-test samples into one Stats and prints them as a Markdown table followed by summary
 * lines. Raw latencies are kept and merged by concatenation, so percentiles are computed over the
 * pooled samples rather than averaged from partial results. Print gets its figures from Quantile,
 * which reorders the sample vectors, so the order in which answers arrived is lost after printing.
 */
#include "bench/load_stats.h"

#include <algorithm>
#include <cstdio>

namespace load {

const char* EndpointName(Endpoint e) {
    // Indexed by the enum's value, so the order must match Endpoint; Count has no entry and must
    // not be passed.
    static constexpr const char* kNames[] = {"users/login", "users/me", "collections", "buy-ticket", "buy-ticket ×2",
                                             "start",       "turn",     "end",         "leaderboard"};
    return kNames[static_cast<size_t>(e)];
}

void Stats::Fault(std::string text) {
    // Keeps the first eight texts and silently drops the rest.
    if (faults.size() < 8)
        faults.push_back(std::move(text));
}

void Stats::Merge(Stats&& other) {
    for (size_t e = 0; e < kEndpoints; ++e) {
        ms[e].insert(ms[e].end(), other.ms[e].begin(), other.ms[e].end());
        for (const auto& [key, n] : other.refused[e])
            refused[e][key] += n;
        retried[e] += other.retried[e];
    }
    connectMs.insert(connectMs.end(), other.connectMs.begin(), other.connectMs.end());
    mismatches += other.mismatches;
    inWindow += other.inWindow;
    slowOpened += other.slowOpened;
    slowDropped += other.slowDropped;
    // Going through Fault keeps the cap across merges, so texts already held win over those merged
    // later.
    for (auto& f : other.faults)
        Fault(std::move(f));
}

double Quantile(std::vector<float>& values, double q) {
    // Must come first: size() - 1 on an empty vector would wrap to a huge index.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With four values, q 0.50 gives index 2, the third smallest; q 1.0 gives 4, which is clamped
    // to 3, the maximum.
    const auto at = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())));
    return values[at];
}

void Print(Stats& stats, double seconds) {
    std::printf("| endpoint | answers | p50 ms | p99 ms | max ms | refused | retried |\n");
    std::printf("|---|---:|---:|---:|---:|---|---:|\n");
    std::vector<float> all;
    for (size_t e = 0; e < kEndpoints; ++e) {
        auto& v = stats.ms[e];
        // Sign-in latencies stay out of the pooled row but keep their own row in the table.
        if (static_cast<Endpoint>(e) != Endpoint::Login)
            all.insert(all.end(), v.begin(), v.end());
        std::string refused;
        for (const auto& [key, n] : stats.refused[e])
            refused += (refused.empty() ? "" : ", ") + key + " " + std::to_string(n);
        const double p50 = Quantile(v, 0.50), p99 = Quantile(v, 0.99), most = Quantile(v, 1.0);
        std::printf("| %s | %zu | %.2f | %.2f | %.1f | %s | %lld |\n", EndpointName(static_cast<Endpoint>(e)), v.size(),
                    p50, p99, most, refused.empty() ? "–" : refused.c_str(), static_cast<long long>(stats.retried[e]));
    }
    const double p50 = Quantile(all, 0.50), p99 = Quantile(all, 0.99), most = Quantile(all, 1.0);
    std::printf("| all but sign-in | %zu | %.2f | %.2f | %.1f | | |\n", all.size(), p50, p99, most);
    const double c50 = Quantile(stats.connectMs, 0.50), c99 = Quantile(stats.connectMs, 0.99),
                 cmax = Quantile(stats.connectMs, 1.0);
    std::printf("\nconnect: %zu, p50 %.2f ms, p99 %.2f ms, max %.1f ms\n", stats.connectMs.size(), c50, c99, cmax);
    // A zero or negative window prints a rate of 0 instead of dividing by it.
    std::printf("requests/s in the measured %.1f s: %.0f\n", seconds,
                seconds > 0 ? static_cast<double>(stats.inWindow) / seconds : 0.0);
    if (stats.slowOpened)
        std::printf("slow clients: %lld connections opened, %lld dropped by the server\n",
                    static_cast<long long>(stats.slowOpened), static_cast<long long>(stats.slowDropped));
    std::printf("balance mismatches in answers: %lld\n", static_cast<long long>(stats.mismatches));
    for (const auto& f : stats.faults)
        std::printf("  %s\n", f.c_str());
}

} // namespace load
