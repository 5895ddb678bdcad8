#pragma once
// A failure the demo reports to its user in words: the control is missing, refused to start, or a file could
// not be written.

#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

namespace demo {

class DemoError : public std::exception {
public:
    explicit DemoError(std::wstring message) : message_(std::move(message)) {}
    // The message with the code of the failed call.
    DemoError(std::wstring message, HRESULT code) : message_(std::move(message)) {
        wchar_t text[24];
        swprintf(text, 24, L" (0x%08lX)", static_cast<unsigned long>(code));
        message_ += text;
    }

    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return "demo error"; }

private:
    std::wstring message_;
};

// Raises DemoError with message when code is a failure.
inline void Check(HRESULT code, const std::wstring& message) {
    if (FAILED(code)) {
        throw DemoError(message, code);
    }
}

}  // namespace demo
