/*
 * Times work with the performance counter and reduces the samples to a median and quartiles.
 * Compare and Measure discard their warm-up runs, collect one TimeOnce result per round and hand
 * them to Summarise. It sorts its own copy, because Quantile picks samples by rank.
 */
#include "benchmarks/Harness.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) {
        // Also keeps size() - 1 below from wrapping round.
        return 0;
    }
    // Interpolates between neighbouring ranks. For 10, 20, 30 and 40 with q at 0.25, at is 0.75
    // and the result is 10 * 0.25 + 20 * 0.75 = 17.5.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    // At the last rank there is no next sample, so above stays on the last one.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = at - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

}  // namespace

Figure Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return Figure{Quantile(samples, 0.5), Quantile(samples, 0.25), Quantile(samples, 0.75)};
}

double TimeOnce(const std::function<void()>& work) {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    // Worked out in double, so that fractions of a millisecond are kept.
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

Comparison Compare(const std::function<void()>& subject, const std::function<void()>& floor, int warmUp,
                   int rounds) {
    for (int i = 0; i < warmUp; ++i) {
        subject();
        floor();
    }
    std::vector<double> subjectTimes;
    std::vector<double> floorTimes;
    for (int i = 0; i < rounds; ++i) {
        subjectTimes.push_back(TimeOnce(subject));
        floorTimes.push_back(TimeOnce(floor));
    }
    return Comparison{Summarise(subjectTimes), Summarise(floorTimes)};
}

Figure Measure(const std::function<void()>& subject, int warmUp, int rounds) {
    for (int i = 0; i < warmUp; ++i) {
        subject();
    }
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        times.push_back(TimeOnce(subject));
    }
    return Summarise(times);
}

std::string Describe(const Figure& figure) {
    char text[96];
    std::snprintf(text, sizeof text, "%8.2f ms (%.2f-%.2f)", figure.median, figure.lowerQuartile,
                  figure.upperQuartile);
    return text;
}

}  // namespace bench
