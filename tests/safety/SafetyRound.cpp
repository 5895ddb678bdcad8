/*
 * Reads the length, split and seed of a run from environment variables, afresh on each call. A
 * number counts only when the whole text parses.
 */
#include "tests/safety/SafetyRound.h"

#include <windows.h>

#include <charconv>
#include <string>

namespace safety {
namespace {

// Unset, empty and overlong values all give an empty string: for a value that does not fit, the
// call returns the size needed, which is no less than the buffer's.
std::string Environment(const char* name) {
    char buffer[64] = {};
    const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

}  // namespace

bool IsFullRound() {
    return Environment("R512K_SAFETY_ROUND") == "full";
}

int RoundCount(int shortCount, int fullCount) {
    return IsFullRound() ? fullCount : shortCount;
}

int ShareOf(int count) {
    const std::string text = Environment("R512K_SAFETY_SHARES");
    int shares = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shares);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || shares < 1) {
        return count;
    }
    // Rounding up lets the shares cover the count: 10 over 4 shares is 13 / 4 = 3 each, 12 in all.
    return (count + shares - 1) / shares;
}

std::uint32_t RoundSeed() {
    const std::string text = Environment("R512K_SAFETY_SEED");
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
        return seed;
    }
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<std::uint32_t>(now.QuadPart ^ (now.QuadPart >> 32));
}

}  // namespace safety
