#pragma once
// The guard around every COM method: exceptions become HRESULTs, and the call counts as a dispatch, so that
// objects removed by a re-entrant call live until it has returned.

#include <windows.h>

#include <type_traits>

#include "platform/com/ComError.h"
#include "platform/core/DeferredDelete.h"
#include "platform/core/Guard.h"

namespace com {

// Runs body; answers its HRESULT (or S_OK for a body returning nothing), or, when it throws, failure, or
// the error's own code when failure is S_OK. Nothing leaves.
template <class Body>
HRESULT GuardAs(HRESULT failure, Body&& body) noexcept {
    platform::DispatchScope scope;
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body>, HRESULT>) {
            return body();
        } else {
            body();
            return S_OK;
        }
    } catch (...) {
        return failure != S_OK ? failure : CurrentExceptionCode();
    }
}

// Answers body's HRESULT, or E_FAIL or the error's own code when it throws.
template <class Body>
HRESULT Guard(Body&& body) noexcept {
    return GuardAs(S_OK, std::forward<Body>(body));
}

// Like Guard, but every exception answers E_FAIL.
template <class Body>
HRESULT GuardFail(Body&& body) noexcept {
    return GuardAs(E_FAIL, std::forward<Body>(body));
}

// Checks an out-parameter before a method writes to it.
template <class T>
void RequireOut(T* out) {
    if (out == nullptr) {
        Throw(E_POINTER);
    }
}

}  // namespace com
