#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

namespace com {

// A failed COM call, carrying its HRESULT.
class Error : public std::runtime_error {
public:
    explicit Error(HRESULT code);
    HRESULT Code() const noexcept { return code_; }

private:
    HRESULT code_;
};

[[noreturn]] void Throw(HRESULT code);

inline void ThrowIfFailed(HRESULT code) {
    if (FAILED(code)) {
        Throw(code);
    }
}

// What the system says the code means, in its own language, for showing to a user; the code in hex
// when the system has no text for it.
std::wstring ErrorText(HRESULT code);

// The HRESULT that stands for the exception being handled; call only inside a catch block.
HRESULT CurrentExceptionCode() noexcept;

}  // namespace com
