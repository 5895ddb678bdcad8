#include "platform/com/ComError.h"

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <new>

namespace com {

namespace {
std::string Describe(HRESULT code) {
    char text[32];
    std::snprintf(text, sizeof text, "COM error 0x%08lX", static_cast<unsigned long>(code));
    return text;
}
}  // namespace

Error::Error(HRESULT code) : std::runtime_error(Describe(code)), code_(code) {}

std::wstring ErrorText(HRESULT code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        wchar_t hex[16];
        std::swprintf(hex, std::size(hex), L"0x%08lX", static_cast<unsigned long>(code));
        text = hex;
    }
    return text;
}

void Throw(HRESULT code) {
    throw Error(code);
}

HRESULT CurrentExceptionCode() noexcept {
    try {
        throw;
    } catch (const Error& error) {
        return FAILED(error.Code()) ? error.Code() : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::invalid_argument&) {
        return E_INVALIDARG;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace com
