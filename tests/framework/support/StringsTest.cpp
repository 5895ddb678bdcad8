#include "framework/support/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(StringsTest, TruncateAtFirstOf) {
    EXPECT_EQ(TruncateAtFirstOf(L"11.0.9600", L"."), L"11");
    EXPECT_EQ(TruncateAtFirstOf(L"8,1.2", L".,"), L"8");
    EXPECT_EQ(TruncateAtFirstOf(L"11", L"."), L"11");
    EXPECT_EQ(TruncateAtFirstOf(L".5", L"."), L"");
    EXPECT_EQ(TruncateAtFirstOf(L"a.b", L""), L"a.b");
    EXPECT_EQ(TruncateAtFirstOf(L"", L"."), L"");
}

TEST(StringsTest, ExtractSubstringOnlyWhollyInsideTheText) {
    EXPECT_EQ(ExtractSubstring(L"abcdef", 4, 2), L"ef");
    EXPECT_EQ(ExtractSubstring(L"abcdef", 4, 3), L"");
    EXPECT_EQ(ExtractSubstring(L"abcdef", 0, 6), L"abcdef");
    EXPECT_EQ(ExtractSubstring(L"abcdef", 6, 0), L"");
    EXPECT_EQ(ExtractSubstring(L"abcdef", 7, 0), L"");
    EXPECT_EQ(ExtractSubstring(L"abcdef", 1, static_cast<std::size_t>(-1)), L"");
}

TEST(StringsTest, ReplaceFirstReplacesOnlyTheFirst) {
    EXPECT_EQ(ReplaceFirst(L"{min} to {max}, at least {min}", L"{min}", L"-5"),
              L"-5 to {max}, at least {min}");
    EXPECT_EQ(ReplaceFirst(L"step {step}", L"{step}", L""), L"step ");
    EXPECT_EQ(ReplaceFirst(L"no placeholder", L"{min}", L"1"), L"no placeholder");
    EXPECT_EQ(ReplaceFirst(L"abc", L"", L"x"), L"abc");
}

}  // namespace
