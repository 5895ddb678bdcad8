#pragma once
// A small timing harness: each subject runs a few times unmeasured, then in rounds, each round timing the
// subject and its floor one after the other with the performance counter, so that both see the same load.
// A figure is the median of the rounds with its interquartile range.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    double median = 0;  // milliseconds
    double lowerQuartile = 0;
    double upperQuartile = 0;
};

// One line of the benchmark's table: a figure beside its floor, and the largest ratio allowed.
struct Line {
    std::string name;
    Figure subject;
    std::optional<Figure> floor;
    std::string floorName;
    double target = 0;  // the largest ratio allowed; 0 when the figure is only reported
};

// The median and quartiles of samples, in milliseconds.
Figure Summarise(std::vector<double> samples);

// Milliseconds that one call of work takes.
double TimeOnce(const std::function<void()>& work);

struct Comparison {
    Figure subject;
    Figure floor;
};

// Runs subject and floor warmUp times each unmeasured, then rounds times each, interleaved.
Comparison Compare(const std::function<void()>& subject, const std::function<void()>& floor, int warmUp,
                   int rounds);
// The same for a subject without a floor.
Figure Measure(const std::function<void()>& subject, int warmUp, int rounds);

// "1.23 ms (1.10-1.40)".
std::string Describe(const Figure& figure);

}  // namespace bench
