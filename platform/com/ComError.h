#pragma once
#include <windows.h>

#include <stdexcept>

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

// The HRESULT that stands for the exception being handled; call only inside a catch block.
HRESULT CurrentExceptionCode() noexcept;

}  // namespace com
