#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small pattern language for the texts of number fields. Braces capture (groups count from 0, left to
// right by where they open), parentheses only group; ?, * and + repeat greedily;
// [...] is a character class with ranges, \d any decimal digit, and a backslash makes any other character
// literal; an unescaped point stands for any character. A leading ^ anchors the match at the start, a
// trailing $ at the end; otherwise the leftmost match anywhere in the text counts. Case-sensitive.
//
// Repetitions of single characters are matched by counting, not by recursion, so a long text does not
// deepen the matcher's recursion.
class CTextPattern {
public:
    // Raises std::invalid_argument for a pattern that is not well formed.
    explicit CTextPattern(std::wstring_view pattern);

    // The groups of the leftmost match, or nothing when the text does not match. A group left out of the
    // match, or empty in it, is the empty text.
    std::optional<std::vector<std::wstring>> Match(std::wstring_view text) const;
    std::size_t GroupCount() const noexcept { return groupCount_; }

    // One element of a compiled pattern.
    struct Node {
        enum class Kind { Literal, AnyCharacter, Digit, Class, Group };
        static constexpr int kUnbounded = -1;

        Kind kind = Kind::Literal;
        wchar_t literal = 0;
        std::vector<std::pair<wchar_t, wchar_t>> ranges;  // Class: inclusive ranges
        int capture = -1;                                 // Group: its number, or -1 when it does not capture
        std::vector<Node> children;                       // Group
        int min = 1;
        int max = 1;
    };

private:
    std::vector<Node> sequence_;
    std::size_t groupCount_ = 0;
    bool anchoredStart_ = false;
    bool anchoredEnd_ = false;
};
