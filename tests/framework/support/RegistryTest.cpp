#include "framework/support/Registry.h"

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kParent[] = L"Software\\FrameworkSupportTests";

// A key of its own under HKEY_CURRENT_USER, deleted with its values at the end.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        subKey_ = std::wstring(kParent) + L"\\" + std::to_wstring(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str());
        // Fails, as it should, while a test of another process still has its key there.
        RegDeleteKeyW(HKEY_CURRENT_USER, kParent);
    }

    void Write(const wchar_t* name, DWORD type, const void* data, std::size_t bytes) {
        ASSERT_EQ(
            RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes)),
            ERROR_SUCCESS);
    }
    void WriteString(const wchar_t* name, const std::wstring& text) {
        Write(name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    // The characters of text and no terminator.
    void WriteUnterminated(const wchar_t* name, const std::wstring& text, std::size_t extraBytes = 0) {
        Write(name, REG_BINARY, text.data(), text.size() * sizeof(wchar_t) + extraBytes);
    }
    std::wstring Read(const wchar_t* name) { return ReadRegistryString(HKEY_CURRENT_USER, subKey_, name); }

    std::wstring subKey_;
    HKEY key_ = nullptr;
};

TEST_F(RegistryTest, ReadsTextsThatFitWithTheirTerminator) {
    const std::wstring longest(kRegistryStringCapacity - 1, L'x');
    WriteString(L"Version", L"11.0.9600");
    WriteString(L"Longest", longest);
    WriteString(L"TooLong", longest + L"y");
    WriteString(L"Empty", L"");
    WriteString(L"", L"default");
    EXPECT_EQ(Read(L"Version"), L"11.0.9600");
    EXPECT_EQ(Read(L"Longest"), longest);
    EXPECT_EQ(Read(L"TooLong"), L"");
    EXPECT_EQ(Read(L"Empty"), L"");
    EXPECT_EQ(Read(L""), L"default");
}

TEST_F(RegistryTest, ReadsNoFurtherThanTheRegistryAnswered) {
    const std::wstring longest(kRegistryStringCapacity, L'u');
    WriteUnterminated(L"Short", L"abc");
    WriteUnterminated(L"OddSize", L"abcd", 1);
    WriteUnterminated(L"Longest", longest);
    WriteUnterminated(L"TooLong", longest + L"v");
    Write(L"Inner", REG_BINARY, L"ab\0cd", 5 * sizeof(wchar_t));
    EXPECT_EQ(Read(L"Short"), L"abc");
    EXPECT_EQ(Read(L"OddSize"), L"abcd");
    EXPECT_EQ(Read(L"Longest"), longest);
    EXPECT_EQ(Read(L"TooLong"), L"");
    EXPECT_EQ(Read(L"Inner"), L"ab");
}

TEST_F(RegistryTest, MissingKeyOrValueGivesTheEmptyText) {
    EXPECT_EQ(Read(L"Missing"), L"");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, subKey_ + L"\\Missing", L"Version"), L"");
}

}  // namespace
