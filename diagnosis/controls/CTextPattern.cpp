/*
 * Compiles a pattern into a tree of nodes once, then matches texts against that tree by
 * backtracking. The constructor strips the anchors, and Parser turns the rest into a sequence of
 * nodes, numbering the capturing groups as it goes. Match builds a fresh Matcher for each text, so
 * matching changes nothing in the compiled pattern. The matcher tries one start after another and
 * passes the rest of the work along as a continuation, which lets a later failure send an earlier
 * repetition back to a shorter run.
 */
#include "diagnosis/controls/CTextPattern.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

using Node = CTextPattern::Node;

// Recursive descent in one pass: Sequence reads atoms, and an atom that opens a group calls
// Sequence again with the character that closes it. All levels advance the same position_.
class Parser {
public:
    explicit Parser(std::wstring_view pattern) : pattern_(pattern) {}

    std::vector<Node> Sequence(wchar_t closing) {
        std::vector<Node> sequence;
        // A closing of 0 means the outermost sequence, which runs to the end of the pattern. A
        // stray closing bracket there, as in "a)", reaches Atom and raises.
        while (position_ < pattern_.size() && pattern_[position_] != closing) {
            Node node = Atom();
            Quantify(node);
            sequence.push_back(std::move(node));
        }
        if (closing != 0) {
            if (position_ >= pattern_.size()) {
                throw std::invalid_argument("Pattern has an open group");
            }
            // Steps over the closing character, so that Quantify sees what follows the group.
            ++position_;
        }
        return sequence;
    }
    std::size_t GroupCount() const noexcept { return groups_; }

private:
    Node Atom() {
        const wchar_t c = pattern_[position_++];
        Node node;
        switch (c) {
            case L'{':
                node.kind = Node::Kind::Group;
                // The number is taken before the children are read, so an outer group comes before
                // the groups inside it: in "{a{b}}" the outer is 0 and the inner 1.
                node.capture = static_cast<int>(groups_++);
                node.children = Sequence(L'}');
                return node;
            case L'(':
                node.kind = Node::Kind::Group;
                node.children = Sequence(L')');
                return node;
            case L'[': return CharacterClass();
            case L'.': node.kind = Node::Kind::AnyCharacter; return node;
            case L'\\': return Escaped();
            case L'}':
            case L')':
            case L'?':
            case L'*':
            // Quantify has already consumed an operator that follows an atom, so one met here has
            // nothing to repeat: "*a" and "a**" both raise.
            case L'+': throw std::invalid_argument("Pattern has a misplaced operator");
            default: node.literal = c; return node;
        }
    }

    Node Escaped() {
        if (position_ >= pattern_.size()) {
            throw std::invalid_argument("Pattern ends in a backslash");
        }
        Node node;
        const wchar_t c = pattern_[position_++];
        if (c == L'd') {
            node.kind = Node::Kind::Digit;
        } else {
            node.literal = c;
        }
        return node;
    }

    Node CharacterClass() {
        Node node;
        node.kind = Node::Kind::Class;
        // No sign negates a class: a ^ in it is an ordinary member. An empty class "[]" is
        // accepted and matches no character.
        while (position_ < pattern_.size() && pattern_[position_] != L']') {
            wchar_t first = pattern_[position_++];
            if (first == L'\\' && position_ < pattern_.size()) {
                first = pattern_[position_++];
                if (first == L'd') {
                    node.ranges.emplace_back(L'0', L'9');
                    // \d is a complete range of its own and cannot begin another one.
                    continue;
                }
            }
            wchar_t last = first;
            // A minus makes a range when something other than the closing bracket follows it.
            // "[a-f]" gives a to f, while in "[a-]" both a and the minus stand for themselves.
            if (position_ + 1 < pattern_.size() && pattern_[position_] == L'-' &&
                pattern_[position_ + 1] != L']') {
                last = pattern_[position_ + 1];
                position_ += 2;
            }
            node.ranges.emplace_back(first, last);
        }
        if (position_ >= pattern_.size()) {
            throw std::invalid_argument("Pattern has an open character class");
        }
        ++position_;
        return node;
    }

    void Quantify(Node& node) {
        if (position_ >= pattern_.size()) {
            return;
        }
        switch (pattern_[position_]) {
            case L'?':
                node.min = 0;
                node.max = 1;
                break;
            case L'*':
                node.min = 0;
                node.max = Node::kUnbounded;
                break;
            case L'+':
                node.min = 1;
                node.max = Node::kUnbounded;
                break;
            // Without an operator the node keeps its default of exactly one, and the character is
            // left for the next atom.
            default: return;
        }
        ++position_;
    }

    std::wstring_view pattern_;
    std::size_t position_ = 0;
    std::size_t groups_ = 0;
};

bool MatchesCharacter(const Node& node, wchar_t c) noexcept {
    switch (node.kind) {
        case Node::Kind::Literal: return c == node.literal;
        case Node::Kind::AnyCharacter: return true;
        case Node::Kind::Digit: return c >= L'0' && c <= L'9';
        case Node::Kind::Class:
            for (const auto& [first, last] : node.ranges) {
                if (c >= first && c <= last) {
                    return true;
                }
            }
            return false;
        // Matcher::Sequence sends groups to Group before it tests any character.
        case Node::Kind::Group: return false;
    }
    return false;
}

using Span = std::optional<std::pair<std::size_t, std::size_t>>;
using Continuation = std::function<bool(std::size_t)>;

// Backtracking over the pattern's nodes; each step hands the rest of the match on as a continuation.
class Matcher {
public:
    Matcher(std::wstring_view text, std::size_t groups) : text_(text), captures_(groups) {}

    bool Sequence(const std::vector<Node>& sequence, std::size_t index, std::size_t position,
                  const Continuation& next) {
        if (index == sequence.size()) {
            // The sequence is used up; whether the match stands is for the continuation to say,
            // and its false makes the callers try shorter runs.
            return next(position);
        }
        const Node& node = sequence[index];
        if (node.kind == Node::Kind::Group) {
            return Group(node, sequence, index, position, 0, next);
        }
        // Takes the longest run first, up to the node's maximum.
        std::size_t run = 0;
        while (position + run < text_.size() &&
               (node.max == Node::kUnbounded || run < static_cast<std::size_t>(node.max)) &&
               MatchesCharacter(node, text_[position + run])) {
            ++run;
        }
        // Tries the run from its full length down to the minimum: a run of 3 with a minimum of 1
        // tries 3, 2 and 1. A run below the minimum skips the loop and fails.
        for (std::size_t count = run + 1; count-- > static_cast<std::size_t>(node.min);) {
            if (Sequence(sequence, index + 1, position + count, next)) {
                return true;
            }
        }
        return false;
    }

    const std::vector<Span>& Captures() const noexcept { return captures_; }
    void Reset() { std::fill(captures_.begin(), captures_.end(), Span{}); }

private:
    // Greedy: one more repetition of the group first, then the rest of the sequence.
    bool Group(const Node& group, const std::vector<Node>& sequence, std::size_t index, std::size_t position,
               int repetitions, const Continuation& next) {
        if (group.max == Node::kUnbounded || repetitions < group.max) {
            const bool matched = Sequence(group.children, 0, position, [&](std::size_t end) {
                if (end == position && repetitions >= group.min) {
                    return false;  // an empty repetition would loop for ever
                }
                Span saved;
                if (group.capture >= 0) {
                    // The capture must be set before the rest is tried and put back when that
                    // fails, or an abandoned repetition would show in the result. A repeated group
                    // keeps its last repetition: "{a}+" on "aa" captures the second a.
                    saved = captures_[static_cast<std::size_t>(group.capture)];
                    captures_[static_cast<std::size_t>(group.capture)] = std::make_pair(position, end);
                }
                if (Group(group, sequence, index, end, repetitions + 1, next)) {
                    return true;
                }
                if (group.capture >= 0) {
                    captures_[static_cast<std::size_t>(group.capture)] = saved;
                }
                return false;
            });
            if (matched) {
                return true;
            }
        }
        // No further repetition worked out, so the rest follows here, provided the minimum is
        // reached.
        return repetitions >= group.min && Sequence(sequence, index + 1, position, next);
    }

    std::wstring_view text_;
    std::vector<Span> captures_;
};

}  // namespace

CTextPattern::CTextPattern(std::wstring_view pattern) {
    // The anchors are taken off before parsing; anywhere else in the pattern ^ and $ are literal
    // characters.
    if (!pattern.empty() && pattern.front() == L'^') {
        anchoredStart_ = true;
        pattern.remove_prefix(1);
    }
    // A backslash before the last $ keeps it as text, so "5\$" looks for a dollar sign and is not
    // anchored.
    if (!pattern.empty() && pattern.back() == L'$' &&
        (pattern.size() < 2 || pattern[pattern.size() - 2] != L'\\')) {
        anchoredEnd_ = true;
        pattern.remove_suffix(1);
    }
    Parser parser(pattern);
    sequence_ = parser.Sequence(0);
    groupCount_ = parser.GroupCount();
}

std::optional<std::vector<std::wstring>> CTextPattern::Match(std::wstring_view text) const {
    Matcher matcher(text, groupCount_);
    // Refusing an end short of the text makes the matcher backtrack instead of failing at once.
    const auto finish = [&](std::size_t end) { return !anchoredEnd_ || end == text.size(); };
    // The start after the last character is tried too, so a pattern that can match nothing also
    // matches an empty text.
    const std::size_t lastStart = anchoredStart_ ? 0 : text.size();
    for (std::size_t start = 0; start <= lastStart; ++start) {
        matcher.Reset();
        if (matcher.Sequence(sequence_, 0, start, finish)) {
            // A pattern without capturing groups answers an empty vector on a match, which differs
            // from nullopt.
            std::vector<std::wstring> groups;
            for (const Span& span : matcher.Captures()) {
                groups.emplace_back(span ? text.substr(span->first, span->second - span->first)
                                         : std::wstring_view());
            }
            return groups;
        }
    }
    return std::nullopt;
}
