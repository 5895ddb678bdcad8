/*
 * Builds validators from small XML fragments through the factory and checks the verdict and the
 * refusal message for a given text. A table of cases covers ranges, steps, value types and number
 * syntax, and separate tests cover input for which no validator is made. The last test covers the
 * text resources registered with the factory, which is one shared instance, so whatever a test
 * registers must be taken back before it ends.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "framework/controls/CValidatorFactory.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/Xml.h"

namespace {

// One row of the table. An empty valueType means that the attribute is left out, and a valid value
// expects an empty message.
struct Case {
    const wchar_t* validator;  // the Validator element and, in valueType, the control's value type
    const wchar_t* valueType;
    const wchar_t* value;
    bool valid;
    const wchar_t* message;
};

// Names each case by its validator, value type and value, so that the test's name says what it checks.
void PrintTo(const Case& c, std::ostream* out) {
    // Copies character by character into narrow ones, which suits the plain ASCII texts of the
    // table.
    const auto narrow = [](std::wstring_view text) { return std::string(text.begin(), text.end()); };
    *out << narrow(c.validator) << ' ' << narrow(c.valueType) << " '" << narrow(c.value) << '\'';
}

class CValidatorTest : public ::testing::TestWithParam<Case> {};

// Wraps the validator in a ControlData element, since the value type is read from that element and
// not from the validator. Returns null when the factory makes no validator, and texts may be null.
std::unique_ptr<IValidator> Make(const std::wstring& validator, const std::wstring& valueType,
                                 ITextResource* texts) {
    const std::wstring type = valueType.empty() ? L"" : L" valueType='" + valueType + L"'";
    const auto document = LoadXmlDocument(L"<ControlData" + type + L">" + validator + L"</ControlData>");
    com::Ptr<IXMLDOMElement> root;
    document->get_documentElement(root.GetAddressOf());
    return CValidatorFactory::GetInstance().CreateValidator(root.Get(), texts);
}

TEST_P(CValidatorTest, JudgesTheTextAndWordsTheRefusal) {
    const Case& c = GetParam();
    // Declared before the validator, so it is destroyed after it and is still there when the
    // message is worded.
    CTextProvider texts;
    auto validator = Make(c.validator, c.valueType, &texts);
    ASSERT_NE(validator, nullptr);
    // Validate comes first, because the error text belongs to the text judged last.
    EXPECT_EQ(validator->Validate(c.value), c.valid) << c.value;
    EXPECT_EQ(validator->GetErrorText(), c.message);
}

// Steps count from zero, not from min: with min 1 and step 2, 3 is refused and 4 passes. A
// negative step is ignored, or 7 would fail against -3. Leading blanks are accepted, trailing ones
// are not. Type names are case-sensitive: EUInt32 refuses a minus sign, while euint8 is not
// recognised and -5 passes as a signed number. A missing minimum is worded as 0 for EUInt8 and as
// -inf for doubles, whose limits are written with 18 significant digits, so 0.1 shows its binary
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, CValidatorTest,
    ::testing::Values(
        Case{L"<Validator type='numericRange' min='1' max='9' step='2'/>", L"", L"3", false,
             L"Input value must be divisible by 2"},
        Case{L"<Validator type='numericRange' min='1' max='9' step='2'/>", L"", L"4", true, L""},
        Case{L"<Validator type='numericRange' min='1' max='9' step='2'/>", L"", L"0", false,
             L"Numeric value must be within 1 and 9"},
        Case{L"<Validator type='numericRange' min='1' max='9'/>", L"", L"9", true, L""},
        Case{L"<Validator type='numericRange' step='-3'/>", L"", L"7", true, L""},
        Case{L"<Validator type='numericRange'/>", L"", L"", false, L"Input is not a valid whole number"},
        Case{L"<Validator type='numericRange'/>", L"", L"12 ", false, L"Input is not a valid whole number"},
        Case{L"<Validator type='numericRange'/>", L"", L"  12", true, L""},
        Case{L"<Validator type='numericRange'/>", L"EUInt32", L"-1", false,
             L"Input is not a valid whole number"},
        Case{L"<Validator type='numericRange'/>", L"EUInt64", L"18446744073709551615", true, L""},
        Case{L"<Validator type='numericRange' max='255'/>", L"EUInt8", L"256", false,
             L"Numeric value must be within 0 and 255"},
        Case{L"<Validator type='numericRange' max='255'/>", L"euint8", L"-5", true, L""},
        Case{L"<Validator type='numericRange_double' max='0.1' step='5'/>", L"", L"0.2", false,
             L"Numeric value must be within -inf and 0.100000000000000006"},
        Case{L"<Validator type='numericRange_double' min='-1.5' max='1.5'/>", L"", L"1.5", true, L""},
        Case{L"<Validator type='numericRange_double'/>", L"", L"x", false,
             L"Input is not a valid floating number"}));

// Three ways to get null: a limit that is no number, an unknown type and no Validator element at
// all. Callers must therefore check the result.
TEST(CValidatorFactoryTest, AnUnreadableOrUnknownValidatorGivesNone) {
    EXPECT_EQ(Make(L"<Validator type='numericRange' min='abc'/>", L"", nullptr), nullptr);
    EXPECT_EQ(Make(L"<Validator type='range'/>", L"", nullptr), nullptr);
    EXPECT_EQ(Make(L"<Other/>", L"", nullptr), nullptr);
    // Without a text resource the verdict stands and the message is empty.
    auto validator = Make(L"<Validator type='numericRange' max='5'/>", L"", nullptr);
    ASSERT_NE(validator, nullptr);
    EXPECT_FALSE(validator->Validate(L"6"));
    EXPECT_EQ(validator->GetErrorText(), L"");
}

// 2147483648 is one more than a signed 32-bit number can hold, so a signed comparison would
// misjudge it. Its negative has the same 32-bit pattern and would pass if the sign were simply
// converted away.
TEST(CValidatorFactoryTest, UnsignedNumbersAreJudgedUnsigned) {
    auto validator = Make(L"<Validator type='numericRange' max='4294967295'/>", L"EUInt32", nullptr);
    ASSERT_NE(validator, nullptr);
    EXPECT_TRUE(validator->Validate(L"2147483648"));
    EXPECT_FALSE(validator->Validate(L"-2147483648"));
}

// The resource set last is the one in use, and forgetting it brings back the one before. Both are
// locals, so both must be forgotten before the test ends or the shared factory would keep pointers
// to destroyed objects.
TEST(CValidatorFactoryTest, AFrameThatGoesAwayTakesItsTextsBack) {
    auto& factory = CValidatorFactory::GetInstance();
    CTextProvider first;
    CTextProvider second;
    factory.SetTextResource(&first);
    factory.SetTextResource(&second);
    EXPECT_EQ(factory.GetTextResource(), &second);
    factory.ForgetTextResource(&second);
    EXPECT_EQ(factory.GetTextResource(), &first);
    factory.ForgetTextResource(&first);
    EXPECT_EQ(factory.GetTextResource(), nullptr);
}

}  // namespace
