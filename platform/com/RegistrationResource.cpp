#include "platform/com/RegistrationResource.h"

#include <climits>

#include "platform/com/ComError.h"
#include "platform/com/RegistrationScript.h"

namespace com {

namespace {

constexpr wchar_t kResourceType[] = L"REGISTRY";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr unsigned kBitsPerByte = 8;

std::wstring Utf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % sizeof(wchar_t) != 0) {
        Throw(kScriptSyntaxError);
    }
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = bigEndian ? static_cast<wchar_t>((first << kBitsPerByte) | second)
                            : static_cast<wchar_t>((second << kBitsPerByte) | first);
    }
    return text;
}

// Empty when the bytes are not valid in the code page and flags ask for strictness.
std::wstring Widen(std::string_view bytes, UINT codePage, DWORD flags) {
    if (bytes.empty()) {
        return {};
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Throw(E_OUTOFMEMORY);
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, text.data(), length);
    return text;
}

std::wstring Decode(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleEndianMark)) {
        return Utf16(bytes.substr(kUtf16LittleEndianMark.size()), false);
    }
    if (bytes.starts_with(kUtf16BigEndianMark)) {
        return Utf16(bytes.substr(kUtf16BigEndianMark.size()), true);
    }
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    if (bytes.empty()) {
        return {};
    }
    std::wstring text = Widen(bytes, CP_UTF8, MB_ERR_INVALID_CHARS);
    return text.empty() ? Widen(bytes, CP_ACP, 0) : text;
}

[[noreturn]] void ThrowLastError() {
    const DWORD error = GetLastError();
    Throw(error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error));
}

}  // namespace

std::wstring DecodeRegistrationText(std::string_view bytes) {
    std::wstring text = Decode(bytes);
    const std::size_t end = text.find_last_not_of(L'\0');
    text.resize(end == std::wstring::npos ? 0 : end + 1);
    return text;
}

std::wstring LoadRegistrationResource(HMODULE module, UINT id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), kResourceType);
    if (found == nullptr) {
        ThrowLastError();
    }
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
    if (data == nullptr) {
        ThrowLastError();
    }
    return DecodeRegistrationText({static_cast<const char*>(data), SizeofResource(module, found)});
}

}  // namespace com
