/*
 * Checks CTextPattern from three sides: what Match finds and captures, what GroupCount reports,
 * and which patterns the constructor refuses. Braces mark a capturing group, while parentheses
 * only hold parts together.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "diagnosis/controls/CTextPattern.h"

namespace {

TEST(CTextPatternTest, LeftmostMatchWithItsGroups) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* text;
        bool matches;
        std::vector<std::wstring> groups;
    };
    // On "x-12.50y" the pattern "(-)?{\d+}(\.{\d+})?" has no anchors, so the match may begin
    // inside the text, at the minus sign. The sign stands in parentheses and is not reported,
    // which leaves "12" and "50".
    const Case cases[] = {
        {L"^{\\d+}$", L"123", true, {L"123"}},
        {L"^{\\d+}$", L"12a", false, {}},
        {L"^{\\d+}$", L"", false, {}},
        {L"^(-)?{\\d+}$", L"-7", true, {L"7"}},
        {L"^(-)?{\\d+}$", L"--7", false, {}},
        {L"(-)?{\\d+}(\\.{\\d+})?", L"x-12.50y", true, {L"12", L"50"}},
        {L"(-)?{\\d+}(\\.{\\d+})?", L"1.", true, {L"1", L""}},  // the optional group takes no part
        {L"(-)?{\\d+}(\\.{\\d+})?", L"abc", false, {}},
        {L"^%{\\d*}(\\.{\\d+})?f$", L"%.2f", true, {L"", L"2"}},
        {L"^%{\\d*}(\\.{\\d+})?f$", L"%8f", true, {L"8", L""}},
        {L"^%{\\d*}(\\.{\\d+})?f$", L"%F", false, {}},
        {L"^%{\\d*}[xX]$", L"%4X", true, {L"4"}},
        {L"^{[0-9A-Fa-f]+}$", L"fF09", true, {L"fF09"}},
        {L"^{[0-9A-Fa-f]+}$", L"fg", false, {}},
        {L"\\.*", L"anything", true, {}},
        {L"\\.*", L"", true, {}},
        // Greedy repetitions give back what the rest of the pattern needs.
        {L"^{\\d*}{\\d}$", L"123", true, {L"12", L"3"}},
        {L"^{a+}a(b)?$", L"aaa", true, {L"aa"}},
    };
    for (const Case& c : cases) {
        const auto groups = CTextPattern(c.pattern).Match(c.text);
        ASSERT_EQ(groups.has_value(), c.matches) << c.pattern << L" on " << c.text;
        // A match without groups gives an empty vector, a failed match gives no value at all, so
        // the two must be told apart before the groups are compared.
        if (groups) {
            EXPECT_EQ(*groups, c.groups) << c.pattern << L" on " << c.text;
        }
    }
}

TEST(CTextPatternTest, CountsItsCapturingGroupsOnlyAndRefusesBrokenPatterns) {
    // Five pairs of parentheses and two pairs of braces count as 2.
    EXPECT_EQ(CTextPattern(L"(-)?{\\d+}(\\.{\\d+})?([eE](-)?(\\d)?\\d)?").GroupCount(), 2u);
    EXPECT_EQ(CTextPattern(L"\\.*").GroupCount(), 0u);
    for (const wchar_t* broken : {L"{\\d+", L"(a", L"[0-9", L"*a", L"a\\"}) {
        EXPECT_THROW(CTextPattern{broken}, std::invalid_argument) << broken;
    }
}

TEST(CTextPatternTest, ALongTextDoesNotDeepenTheMatch) {
    // With this many digits, one nested call per repeated character could exhaust the stack.
    const std::wstring digits(200000, L'7');
    const auto groups =
        CTextPattern(L"(-)?{\\d+}(\\.{\\d+})?([eE](-)?(\\d)?(\\d)?\\d)?").Match(digits + L".5");
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ((*groups)[0].size(), digits.size());
    EXPECT_EQ((*groups)[1], L"5");
    // The digits match up to the last character and "$" then fails, so giving up the repetition
    // must cope with the length too.
    EXPECT_FALSE(CTextPattern(L"^{\\d+}$").Match(digits + L"x").has_value());
}

}  // namespace
