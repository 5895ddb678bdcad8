#pragma once
// The bytes this program holds through operator new, and the most it held since a mark: the benchmark
// replaces the global allocation functions to count them.

#include <cstddef>

namespace bench {

class Allocations {
public:
    // From now on, Peak counts from what is held now.
    static void Mark() noexcept;
    // The most held at once since the mark, beyond what was held at it.
    static std::size_t PeakSinceMark() noexcept;
};

}  // namespace bench
