#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/com/ComError.h"
#include "platform/com/RegistrationResource.h"
#include "platform/com/RegistrationScript.h"

namespace {

using namespace std::string_literals;

TEST(RegistrationResourceTest, DecodesEachTextForm) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"HKCR { A }", L"HKCR { A }"},
        {"\xFF\xFEH\0K\0\xE9\0\x20\x22"s, L"HK\u00e9\u2220"},  // UTF-16, little-endian
        {"\xFE\xFF\0H\0K\x22\x20"s, L"HK\u2220"},              // UTF-16, big-endian
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         L"caf\u00e9"},                                     // UTF-8 with its mark
        {"caf\xC3\xA9 \xE2\x88\xA0", L"caf\u00e9 \u2220"},  // UTF-8 without it
        {"HKCR\0\0\0"s, L"HKCR"},                           // padding at the end
        {"\xFF\xFEH\0\0\0"s, L"H"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(testing::Message() << "text: " << text);
        EXPECT_EQ(com::DecodeRegistrationText(bytes), text);
    }
}

TEST(RegistrationResourceTest, ReadsTextThatIsNotUtf8InTheAnsiCodePage) {
    const std::string ansi = "caf\xE9";  // a lone lead byte: not UTF-8
    wchar_t expected[8] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), expected,
                                  static_cast<int>(std::size(expected))),
              static_cast<int>(ansi.size()));
    const std::wstring text = com::DecodeRegistrationText(ansi);
    EXPECT_EQ(text, expected);
    EXPECT_NE(text[3], L'\uFFFD');
}

TEST(RegistrationResourceTest, RejectsUtf16OfOddLength) {
    try {
        com::DecodeRegistrationText("\xFF\xFEH\0K"s);
        ADD_FAILURE() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Code(), com::kScriptSyntaxError);
    }
}

}  // namespace
