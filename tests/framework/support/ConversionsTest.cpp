#include "framework/support/Conversions.h"

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What a parser made of a text: "= value", or the kind and message of what it raised.
template <class Number>
std::string Describe(Number value) {
    char text[64];
    return "= " + std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
}

std::string Describe(bool value) {
    return value ? "= true" : "= false";
}

template <class Parse>
std::string Outcome(Parse parse) {
    try {
        return Describe(parse());
    } catch (const std::invalid_argument& error) {
        return std::string("invalid_argument: ") + error.what();
    } catch (const std::runtime_error& error) {
        return std::string("runtime_error: ") + error.what();
    }
}

const std::string kEmpty = "invalid_argument: Input is empty";
const std::string kFormat = "runtime_error: Input format is not valid";
const std::string kRange = "runtime_error: Value is out of range";

struct ParseCase {
    const char* parser;
    std::function<std::string(const std::wstring&)> parse;
    const wchar_t* text;
    std::string expected;
};

std::function<std::string(const std::wstring&)> Long(int radix) {
    return [radix](const std::wstring& text) { return Outcome([&] { return ParseLong(text, radix); }); };
}
std::function<std::string(const std::wstring&)> ULong(int radix) {
    return [radix](const std::wstring& text) { return Outcome([&] { return ParseULong(text, radix); }); };
}
template <class Parse>
std::function<std::string(const std::wstring&)> Of(Parse parse) {
    return [parse](const std::wstring& text) { return Outcome([&] { return parse(text); }); };
}

const std::vector<ParseCase>& ParseCases() {
    static const auto uint10 = Of([](const std::wstring& text) { return ParseUInt(text, 10); });
    static const auto int64 = Of([](const std::wstring& text) { return ParseInt64(text); });
    static const auto uint64 = Of([](const std::wstring& text) { return ParseUInt64(text); });
    static const auto real = Of([](const std::wstring& text) { return ParseDouble(text); });
    static const auto boolean = Of([](const std::wstring& text) { return ParseBool(text); });
    static const auto lenient = Of([](const std::wstring& text) { return ParseULongLenient(text); });
    static const std::vector<ParseCase> cases = {
        {"ParseLong", Long(10), L"42", "= 42"},
        {"ParseLong", Long(10), L" \t\r\n42", "= 42"},
        {"ParseLong", Long(10), L"-17", "= -17"},
        {"ParseLong", Long(10), L"+5", "= 5"},
        {"ParseLong", Long(10), L"42 ", kFormat},
        {"ParseLong", Long(10), L"4 2", kFormat},
        {"ParseLong", Long(10), L"12x", kFormat},
        {"ParseLong", Long(10), L"", kEmpty},
        {"ParseLong", Long(10), L" ", kFormat},
        {"ParseLong", Long(10), L"-", kFormat},
        {"ParseLong", Long(10), L"+-1", kFormat},
        {"ParseLong", Long(10), L"1.5", kFormat},
        {"ParseLong", Long(10), L"2147483647", "= 2147483647"},
        {"ParseLong", Long(10), L"-2147483648", "= -2147483648"},
        {"ParseLong", Long(10), L"2147483648", kRange},
        {"ParseLong", Long(10), L"-2147483649", kRange},
        {"ParseLong", Long(10), L"123456789012345678901234567890", kRange},
        // Characters after the digits are refused before the range is looked at.
        {"ParseLong", Long(10), L"99999999999x", kFormat},
        {"ParseLong", Long(16), L"ff", "= 255"},
        {"ParseLong", Long(16), L"0xFF", "= 255"},
        {"ParseLong", Long(16), L"-0X10", "= -16"},
        {"ParseLong", Long(16), L"0x", kFormat},
        {"ParseLong", Long(16), L"7fffffff", "= 2147483647"},
        {"ParseLong", Long(16), L"80000000", kRange},
        {"ParseLong", Long(0), L"0x1A", "= 26"},
        {"ParseLong", Long(0), L"017", "= 15"},
        {"ParseLong", Long(0), L"08", kFormat},
        {"ParseLong", Long(0), L"0", "= 0"},
        {"ParseLong", Long(0), L"19", "= 19"},
        {"ParseLong", Long(2), L"101", "= 5"},
        {"ParseLong", Long(2), L"102", kFormat},
        {"ParseLong", Long(36), L"Zz", "= 1295"},
        {"ParseLong", Long(10), L"0x10", kFormat},
        {"ParseLong", Long(1), L"0", kFormat},
        {"ParseLong", Long(37), L"1", kFormat},
        {"ParseLong", Long(-1), L"1", kFormat},

        {"ParseULong", ULong(10), L"4294967295", "= 4294967295"},
        {"ParseULong", ULong(10), L"4294967296", kRange},
        {"ParseULong", ULong(10), L"+7", "= 7"},
        {"ParseULong", ULong(10), L"-1", kFormat},
        // A minus after leading blanks is refused as well.
        {"ParseULong", ULong(10), L" -1", kFormat},
        {"ParseULong", ULong(10), L"\t-0", kFormat},
        {"ParseULong", ULong(10), L"", kEmpty},
        {"ParseULong", ULong(10), L"1 ", kFormat},
        {"ParseULong", ULong(16), L"0xFFFFFFFF", "= 4294967295"},
        {"ParseULong", ULong(16), L"100000000", kRange},
        {"ParseUInt", uint10, L"123", "= 123"},
        {"ParseUInt", uint10, L"  -1", kFormat},
        {"ParseUInt", uint10, L"4294967296", kRange},

        {"ParseInt64", int64, L"9223372036854775807", "= 9223372036854775807"},
        {"ParseInt64", int64, L"-9223372036854775808", "= -9223372036854775808"},
        {"ParseInt64", int64, L"9223372036854775808", kRange},
        {"ParseInt64", int64, L"-9223372036854775809", kRange},
        {"ParseInt64", int64, L"12ab", kFormat},
        {"ParseInt64", int64, L"0x10", kFormat},
        {"ParseInt64", int64, L"", kEmpty},
        {"ParseUInt64", uint64, L"18446744073709551615", "= 18446744073709551615"},
        {"ParseUInt64", uint64, L"18446744073709551616", kRange},
        {"ParseUInt64", uint64, L" 7", "= 7"},
        {"ParseUInt64", uint64, L"-1", kFormat},
        {"ParseUInt64", uint64, L"  -1", kFormat},

        {"ParseDouble", real, L"1.5", "= 1.5"},
        {"ParseDouble", real, L"  -2.5e3", "= -2500"},
        {"ParseDouble", real, L"+.5", "= 0.5"},
        {"ParseDouble", real, L"5.", "= 5"},
        {"ParseDouble", real, L"1E-2", "= 0.01"},
        {"ParseDouble", real, L"0", "= 0"},
        {"ParseDouble", real, L"1.7976931348623157e308", "= 1.7976931348623157e+308"},
        {"ParseDouble", real, L"1e400", kRange},
        {"ParseDouble", real, L"-1e400", kRange},
        {"ParseDouble", real, L"1e-400", kRange},
        {"ParseDouble", real, L"1.5 ", kFormat},
        {"ParseDouble", real, L"1,5", kFormat},
        {"ParseDouble", real, L"1e", kFormat},
        {"ParseDouble", real, L"1-2", kFormat},
        {"ParseDouble", real, L".", kFormat},
        {"ParseDouble", real, L"e5", kFormat},
        {"ParseDouble", real, L"+-1", kFormat},
        {"ParseDouble", real, L"--1", kFormat},
        {"ParseDouble", real, L"inf", kFormat},
        {"ParseDouble", real, L"nan", kFormat},
        {"ParseDouble", real, L"0x1p3", kFormat},
        {"ParseDouble", real, L"", kEmpty},
        {"ParseDouble", real, L" ", kFormat},

        {"ParseBool", boolean, L"0", "= false"},
        {"ParseBool", boolean, L"1", "= true"},
        {"ParseBool", boolean, L"true", "= true"},
        {"ParseBool", boolean, L"false", "= false"},
        {"ParseBool", boolean, L"", "= false"},
        {"ParseBool", boolean, L"True", kFormat},
        {"ParseBool", boolean, L"FALSE", kFormat},
        {"ParseBool", boolean, L" 1", kFormat},
        {"ParseBool", boolean, L"2", kFormat},

        {"ParseULongLenient", lenient, L"", "= 0"},
        {"ParseULongLenient", lenient, L"abc", "= 0"},
        {"ParseULongLenient", lenient, L"12abc", "= 12"},
        {"ParseULongLenient", lenient, L"12 ", "= 12"},
        {"ParseULongLenient", lenient, L" +7", "= 7"},
        {"ParseULongLenient", lenient, L"-1", "= 4294967295"},
        {"ParseULongLenient", lenient, L" -2", "= 4294967294"},
        {"ParseULongLenient", lenient, L"99999999999", "= 4294967295"},
        {"ParseULongLenient", lenient, L"0x10", "= 0"},
        {"ParseULongLenient", lenient, L"1.9", "= 1"},
    };
    return cases;
}

struct FormatCase {
    std::wstring actual;
    const wchar_t* expected;
};

std::vector<FormatCase> FormatCases() {
    return {
        {FormatULong(4294967295UL), L"4294967295"},
        {FormatInt(-2147483647 - 1), L"-2147483648"},
        {FormatInt(0), L"0"},
        {FormatUInt(4294967295U), L"4294967295"},
        {FormatInt64(std::numeric_limits<std::int64_t>::min()), L"-9223372036854775808"},
        {FormatUInt64(std::numeric_limits<std::uint64_t>::max()), L"18446744073709551615"},
        {FormatDouble(0.1), L"0.100000000000000006"},
        {FormatDouble(100.0), L"100"},
        {FormatDouble(1.5), L"1.5"},
        {FormatDouble(-2.25), L"-2.25"},
        {FormatDouble(0.0), L"0"},
        {FormatDouble(1e17), L"100000000000000000"},
        {FormatDouble(1e20), L"1e+20"},
        {FormatDouble(1e-5), L"1.00000000000000008e-05"},
        {FormatDouble(0.0001), L"0.000100000000000000005"},
        {FormatDouble(1.0 / 3.0), L"0.333333333333333315"},
        {FormatDouble(std::numeric_limits<double>::max()), L"1.79769313486231571e+308"},
    };
}

void CheckAll() {
    for (const ParseCase& row : ParseCases()) {
        EXPECT_EQ(row.parse(row.text), row.expected)
            << row.parser << "(" << testing::PrintToString(row.text) << ")";
    }
    for (const FormatCase& row : FormatCases()) {
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(ConversionsTest, ParseAndFormatAsTheTableSays) {
    CheckAll();
}

// A host process may set a C locale whose decimal separator is a comma.
class GermanLocale : public testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"German", "de_DE", "de-DE", "German_Germany.1252"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                break;
            }
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "no German C locale";
        // The C library's own conversion now stops at the point.
        wchar_t* end = nullptr;
        std::wcstod(L"1.5", &end);
        ASSERT_EQ(*end, L'.');
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(GermanLocale, ParseAndFormatAsTheTableSays) {
    CheckAll();
}

}  // namespace
