#pragma once
// A small timing harness: each subject runs a few times unmeasured, then in rounds, each round timing the
// subject and its floor one after the other with the performance counter, so that both see the same load.
// A figure is the median of the rounds with its interquartile range.

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    double median = 0;  // milliseconds
    double lowerQuartile = 0;
    double upperQuartile = 0;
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
