/*
 * Checks without a window which keystrokes the numeric input filter lets through and how types,
 * formats and bounds shape that choice. Make turns a row of texts into a filter, and Typed plays
 * keys against it and gathers the accepted ones, so the expected text shows which keys were
 * refused. The other tests pass selections to Accepts themselves or look at the setters and
 * ParseBound. The order of the setup counts, because a bound is read in the notation of the format
 * set before it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "diagnosis/controls/CNumericInputFilter.h"

namespace {

// A member left at its default makes Make skip the setter, so the filter's own starting value
// applies.
struct FieldRules {
    const wchar_t* valueType = L"";
    const wchar_t* editFormat = L"";
    const wchar_t* min = L"";
    const wchar_t* max = L"";
};

CNumericInputFilter Make(const FieldRules& setup) {
    CNumericInputFilter filter;
    if (*setup.valueType != 0) {
        // Has to come before the bounds: a type brings a range of its own, such as an upper bound
        // of 255 for EUInt8, which would replace a bound set earlier.
        filter.SetValueType(setup.valueType);
    }
    if (*setup.editFormat != 0) {
        // Has to come before the bounds as well: FF is a bound only once the format is
        // hexadecimal, and without it ParseBound throws.
        filter.SetEditFormat(setup.editFormat);
    }
    if (*setup.min != 0) {
        filter.SetLowerBound(filter.ParseBound(setup.min));
    }
    if (*setup.max != 0) {
        filter.SetUpperBound(filter.ParseBound(setup.max));
    }
    return filter;
}

// Types the keys one after the other at the end of the text; what the filter swallows is left out.
std::wstring Typed(const CNumericInputFilter& filter, const std::wstring& keys) {
    std::wstring text;
    for (const wchar_t key : keys) {
        // Start and end are both the text's length, which means no selection and the caret at the
        // end. After a refused key the next one is judged against the unchanged text: in 1.2.3 the
        // second point is dropped and the 3 still follows, giving 1.23.
        if (filter.Accepts(text, text.size(), text.size(), key)) {
            text += key;
        }
    }
    return text;
}

TEST(CNumericInputFilterTest, KeystrokesKeepTheTextOnItsWayToANumberOfTheField) {
    struct Case {
        FieldRules setup;
        const wchar_t* keys;
        const wchar_t* shown;
    };
    // Half-typed exponents pass only with a floating value type: without a type the e of 1e5 is
    // refused, leaving 15. For EFloat 1e3 fits, but 1e39 exceeds the largest float, about 3.4e38.
    // With %5.2f the widths count digits on either side of the point, so 12345.67 passes with
    // eight characters while a sixth digit before the point does not. With a maximum of -10 the
    // text -1 is accepted as the start of -15, but 5 is refused because no further digit brings it
    // below zero.
    const Case cases[] = {
        // No type and no format: whatever converts as a floating number, without a length limit.
        {{}, L"12.5", L"12.5"},
        {{}, L"-5", L"5"},
        {{}, L"1e5", L"15"},
        {{}, L"1.2.3", L"1.23"},
        {{}, L"12345678901234567890", L"12345678901234567890"},
        {{L"EUInt8"}, L"255", L"255"},
        {{L"EUInt8"}, L"256", L"25"},
        {{L"EUInt8"}, L"0255", L"025"},  // four characters are too many
        {{L"EUInt8"}, L"-1", L"1"},
        {{L"EUInt16"}, L"65536", L"6553"},
        {{L"EUInt32"}, L"4294967296", L"429496729"},
        {{L"EInt8"}, L"-128", L"-128"},
        {{L"EInt8"}, L"128", L"12"},
        {{L"EInt8"}, L"-129", L"-12"},
        {{L"EInt8"}, L"--1", L"-1"},
        {{L"EInt8"}, L"1-", L"1"},
        {{L"EInt32"}, L"-2147483649", L"-214748364"},
        {{L"EDouble"}, L"1e-5", L"1e-5"},
        {{L"EDouble"}, L"1E-5", L"1E-5"},
        {{L"EDouble"}, L"1e-5e", L"1e-5"},
        {{L"EDouble"}, L"1.5.2", L"1.52"},
        {{L"EDouble"}, L"-0.25", L"-0.25"},
        {{L"EFloat"}, L"1e39", L"1e3"},
        {{L"EFloat"}, L"-3e38", L"-3e38"},
        // A number on its way below the range may be typed; one beyond it on the far side of zero may not.
        {{L"EUInt8", L"", L"10"}, L"15", L"15"},
        {{L"EUInt8", L"", L"10"}, L"5", L"5"},
        {{L"EUInt8", L"", L"10", L"200"}, L"201", L"20"},
        {{L"EInt8", L"", L"", L"-10"}, L"-15", L"-15"},
        {{L"EInt8", L"", L"", L"-10"}, L"5", L""},
        {{L"EInt8", L"", L"5", L"-10"}, L"7", L""},  // an empty range: nothing reaches it
        {{L"", L"%x", L"", L"FF"}, L"ff", L"ff"},
        {{L"", L"%x", L"", L"FF"}, L"FF", L"FF"},
        {{L"", L"%x", L"", L"FF"}, L"100", L"10"},
        {{L"", L"%x", L"", L"FF"}, L"g", L""},
        {{L"", L"%x", L"10"}, L"1F", L"1F"},
        {{L"", L"%4X"}, L"ABCDE", L"ABCD"},
        {{L"", L"%5.2f"}, L"12345.67", L"12345.67"},
        {{L"", L"%5.2f"}, L"123456", L"12345"},
        {{L"", L"%5.2f"}, L"1.234", L"1.23"},
        {{L"", L"%5.2f"}, L"-1", L"1"},  // no value type: no sign shortcut
        {{L"EDouble", L"%5.2f"}, L"-1e-3", L"-1e-3"},
        {{L"", L"%d"}, L"-12", L"12"},
        {{L"EInt16", L"%3d"}, L"-1234", L"-123"},
        {{L"", L"%d"}, L"1.5", L"15"},
    };
    for (const Case& c : cases) {
        const CNumericInputFilter filter = Make(c.setup);
        EXPECT_EQ(Typed(filter, c.keys), c.shown)
            << c.setup.valueType << L" " << c.setup.editFormat << L" [" << c.setup.min << L", " << c.setup.max
            << L"] typing " << c.keys;
    }
}

TEST(CNumericInputFilterTest, TheTypedCharacterReplacesTheSelectionAndControlCharactersAlwaysPass) {
    const CNumericInputFilter filter = Make({L"EUInt8"});
    EXPECT_TRUE(filter.Accepts(L"255", 0, 3, L'7'));  // the whole text selected: "7" is judged
    // Without a selection the key would make 2557, too long and too large.
    EXPECT_FALSE(filter.Accepts(L"255", 3, 3, L'7'));
    EXPECT_TRUE(filter.Accepts(L"255", 1, 3, L'0'));  // "20"
    EXPECT_TRUE(filter.Accepts(L"15", 1, 1, L'0'));   // "105": inserted at the caret
    EXPECT_FALSE(filter.Accepts(L"25", 0, 0, L'3'));  // "325"
    EXPECT_TRUE(filter.Accepts(L"25", 2, 0, L'0'));   // a selection given backwards is the same one
    // Backspace and Return reach the filter as characters too; refusing them in a full field would
    // keep the user from deleting.
    EXPECT_TRUE(filter.Accepts(L"255", 3, 3, L'\b'));
    EXPECT_TRUE(filter.Accepts(L"255", 3, 3, L'\r'));
    // The sign shortcut looks at the text without the selection.
    const CNumericInputFilter signedFilter = Make({L"EInt8"});
    // With all of 12 selected nothing remains, so the minus starts a new number. With the caret
    // behind 12 the result would be 12-, which is refused.
    EXPECT_TRUE(signedFilter.Accepts(L"12", 0, 2, L'-'));
    EXPECT_FALSE(signedFilter.Accepts(L"12", 2, 2, L'-'));
}

TEST(CNumericInputFilterTest, FormatsSetTheirKindAndOnlyTheWidthsTheyGive) {
    CNumericInputFilter filter;
    filter.SetEditFormat(L"%8.3f");
    EXPECT_EQ(filter.GetFormatKind(), NumericKind::Floating);
    EXPECT_EQ(filter.GetIntegerWidth(), 8u);
    EXPECT_EQ(filter.GetFractionWidth(), 3u);
    // Gives only the fraction's width, so the 8 from the format before stays.
    filter.SetEditFormat(L"%.2f");
    EXPECT_EQ(filter.GetIntegerWidth(), 8u);
    EXPECT_EQ(filter.GetFractionWidth(), 2u);
    // Neither a capital F or D, a missing percent sign, a trailing space nor a flag is recognised,
    // although a capital X is.
    for (const wchar_t* ignored : {L"%F", L"%D", L"8.3f", L"%8.3f ", L"%-4d", L""}) {
        filter.SetEditFormat(ignored);
        EXPECT_EQ(filter.GetFormatKind(), NumericKind::Floating) << ignored;
    }
    filter.SetEditFormat(L"%4X");
    EXPECT_EQ(filter.GetFormatKind(), NumericKind::Hexadecimal);
    EXPECT_EQ(filter.GetWidth(), 4u);
    filter.SetEditFormat(L"%d");
    EXPECT_EQ(filter.GetFormatKind(), NumericKind::Decimal);
    // %d names no width, so the 4 of %4X still holds after the kind has changed.
    EXPECT_EQ(filter.GetWidth(), 4u);

    // A width beyond 32 bits changes nothing.
    EXPECT_THROW(filter.SetEditFormat(L"%99999999999x"), std::runtime_error);
    // The refused format asked for hexadecimal, so a kind that is still decimal shows that nothing
    // is switched before the width has been read.
    EXPECT_EQ(filter.GetFormatKind(), NumericKind::Decimal);
    EXPECT_EQ(filter.GetWidth(), 4u);
    // Formats leave type, range and length alone; types leave the format alone.
    filter.SetValueType(L"EUInt8");
    filter.SetEditFormat(L"%x");
    EXPECT_EQ(filter.GetValueKind(), NumericKind::Unsigned);
    EXPECT_EQ(filter.GetUpperBound(), 255.0);
    // Three is the number of digits in 255.
    EXPECT_EQ(filter.GetMaxLength(), 3u);
    filter.SetValueType(L"EDouble");
    EXPECT_EQ(filter.GetFormatKind(), NumericKind::Hexadecimal);
    // Type names are compared with their case; an unknown one is ignored and the floating kind of
    // EDouble stays.
    filter.SetValueType(L"euint8");
    EXPECT_EQ(filter.GetValueKind(), NumericKind::Floating);
}

TEST(CNumericInputFilterTest, BoundsReadAsTheFieldWritesNumbers) {
    CNumericInputFilter filter;
    EXPECT_EQ(filter.ParseBound(L"1.5"), 1.5);
    EXPECT_THROW(filter.ParseBound(L"FF"), std::runtime_error);
    filter.SetEditFormat(L"%X");
    // The text that threw above now reads as 15 * 16 + 15 = 255.
    EXPECT_EQ(filter.ParseBound(L"FF"), 255.0);
    EXPECT_THROW(filter.ParseBound(L"-1"), std::runtime_error);
    // std::invalid_argument is not a std::runtime_error, so a handler for the latter misses this
    // case. A caller has to leave out an empty bound, as Make does.
    EXPECT_THROW(filter.ParseBound(L""), std::invalid_argument);
}

}  // namespace
