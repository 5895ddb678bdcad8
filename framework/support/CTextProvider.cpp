#include "framework/support/CTextProvider.h"

#include <array>
#include <cstdio>

#include "framework/contracts/TextId.h"
#include "platform/com/Bstr.h"

namespace {

constexpr wchar_t kUnknownMark[] = L"##";
constexpr wchar_t kNumberedKeyPrefix[] = L"UI_TEXT_";

// Indexed by TextId; null where a number has no default.
constexpr std::array<const wchar_t*, 31> kDefaultTexts = {
    L"Connected",
    L"Disconnected",
    nullptr,
    L"ValidModified",
    L"InvalidModified",
    L"AllDataLoaded",
    L"Default",
    L"Communication with device is in progress",
    L"Data set",
    L"Data set locked",
    L"Device",
    L"Device locked",
    nullptr,
    L"Failure",
    L"Functional check",
    L"Off specification",
    L"Maintenance required",
    L"OK",
    L"Diagnosis deactivated",
    L"Unknown validation error",
    L"Numeric value must be within {min} and {max}",
    L"String length must be within {min} and {max}",
    L"Input is not a valid whole number",
    L"Input is not a valid floating number",
    L"Input value must be divisible by {step}",
    L"Data modified in device",
    L"Direct mode",
    L"This button is currently disabled!",
    L"Value is not available!",
    L"This value is read from device periodically!",
    L"This value is modified!",
};

}  // namespace

CTextProvider::CTextProvider() = default;

bool CTextProvider::AskSource(const std::wstring& key, std::wstring& answer) {
    com::Bstr keyText(key);
    com::Bstr text;
    HRESULT result = E_POINTER;
    if (source_) {
        result = source_->GetText(keyText.Get(), text.Out());
    } else if (source2_) {
        result = source2_->GetText(keyText.Get(), text.Out());
    }
    // A failed call, or one that hands back no string at all, tells nothing about the key: only a string
    // answered with success, the empty one included, is a text.
    if (FAILED(result) || text.Get() == nullptr) {
        return false;
    }
    answer = text.Str();
    return true;
}

bool CTextProvider::LookUpText(const std::wstring& key, std::wstring& text) {
    const std::wstring unknown = kUnknownMark + key;
    text = unknown;
    return AskSource(key, text) && text != unknown;
}

std::wstring CTextProvider::GetTextByKey(const std::wstring& key) {
    // No key names no text: nothing is asked, and there is no key to mark.
    if (key.empty()) {
        return {};
    }
    std::wstring text;
    LookUpText(key, text);
    return text;
}

std::wstring CTextProvider::GetTextById(int id) {
    // The key carries the number as unsigned, so a negative id asks for its 32-bit unsigned value.
    std::wstring text;
    if (LookUpText(
            kNumberedKeyPrefix + std::to_wstring(static_cast<unsigned long>(static_cast<unsigned>(id))),
            text)) {
        return text;
    }
    return GetDefaultUIText(id);
}

std::wstring CTextProvider::GetTextOrKey(const std::wstring& key) {
    std::wstring answer = key;
    AskSource(key, answer);
    if (answer.size() >= 2 && answer.compare(0, 2, kUnknownMark) == 0) {
        return key;
    }
    return answer;
}

std::wstring CTextProvider::GetDefaultUIText(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < kDefaultTexts.size() && kDefaultTexts[id] != nullptr) {
        return kDefaultTexts[id];
    }
    return std::wstring(kUnknownMark) + kNumberedKeyPrefix + std::to_wstring(id);
}
