// Google Benchmark's console output, plus each benchmark's time per iteration kept by name, so a
// program can print its figures as ratios once every benchmark has run.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace report {

class Collector : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures end up in logs and the README as often as on a terminal.
    Collector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [counter, value] : run.counters)
                counters_[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of a benchmark by its registered name; negative when it did not run.
    double seconds(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? -1.0 : found->second;
    }

    // A counter of a benchmark as reported (already per iteration where it says so); 0 if none.
    double counter(const std::string& name, const std::string& counter) const {
        const auto found = counters_.find(name);
        if (found == counters_.end())
            return 0;
        const auto value = found->second.find(counter);
        return value == found->second.end() ? 0 : value->second;
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

struct Ratio {
    std::string what;
    std::string measured;  // benchmark name
    std::string against;   // benchmark name
    double target;         // the ratio must stay at or below this; 0 for none
    std::string less = {}; // a counter of `measured`, in µs, taken off its time
};

// One line per ratio: both times in microseconds, the ratio, the target and whether it holds.
// Returns how many targets were missed.
inline int PrintRatios(const Collector& times, const char* heading,
                       const std::vector<Ratio>& rows) {
    std::printf("\n%s\n", heading);
    std::printf("  %-44s %12s %12s %8s %8s\n", "", "time, µs", "against, µs", "ratio", "target");
    int missed = 0;
    for (const Ratio& r : rows) {
        double a = times.seconds(r.measured);
        if (a >= 0 && !r.less.empty())
            a -= times.counter(r.measured, r.less) * 1e-6;
        const double b = times.seconds(r.against);
        if (a < 0 || b <= 0) {
            std::printf("  %-44s (not run)\n", r.what.c_str());
            continue;
        }
        const double ratio = a / b;
        const bool ok = r.target <= 0 || ratio <= r.target;
        missed += ok ? 0 : 1;
        char target[32] = "";
        if (r.target > 0)
            std::snprintf(target, sizeof target, "≤ %.2f", r.target);
        // Padding counts bytes, so the Cyrillic names are padded by hand.
        std::string name = r.what;
        int width = 0;
        for (unsigned char c : name)
            width += (c & 0xC0) != 0x80;
        name.append(width < 44 ? static_cast<size_t>(44 - width) : 0, ' ');
        std::printf("  %s %12.1f %12.1f %8.3f %8s %s\n", name.c_str(), a * 1e6, b * 1e6, ratio,
                    target, r.target > 0 ? (ok ? "ok" : "MISSED") : "");
    }
    return missed;
}

} // namespace report
