#pragma once
// The guard around every COM method: exceptions become HRESULTs, and the call counts as a dispatch, so that
// objects removed by a re-entrant call live until it has returned.

#include <windows.h>

#include <type_traits>

#include "platform/com/ComError.h"
#include "platform/core/DeferredDelete.h"
#include "platform/core/Guard.h"

namespace com {

// Runs body; answers its HRESULT (or S_OK for a body returning nothing), E_FAIL or the error's own code
// when it throws. Nothing leaves.
template <class Body>
HRESULT Guard(Body&& body) noexcept {
    platform::DispatchScope scope;
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body>, HRESULT>) {
            return body();
        } else {
            body();
            return S_OK;
        }
    } catch (...) {
        return CurrentExceptionCode();
    }
}

// Like Guard, but every exception answers E_FAIL.
template <class Body>
HRESULT GuardFail(Body&& body) noexcept {
    const HRESULT code = Guard(std::forward<Body>(body));
    return FAILED(code) ? E_FAIL : code;
}

// Checks an out-parameter before a method writes to it.
template <class T>
void RequireOut(T* out) {
    if (out == nullptr) {
        Throw(E_POINTER);
    }
}

}  // namespace com
