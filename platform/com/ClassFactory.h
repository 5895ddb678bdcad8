#pragma once
#include <windows.h>
#include <unknwn.h>

#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "platform/com/Object.h"

namespace com {

// The class object of T. It does not hold the module itself: only LockServer and the objects it made do.
template <class T>
class ClassFactory final : public Object<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) noexcept override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        return Guard([&] { return Make<T>()->QueryInterface(iid, out); });
    }

    STDMETHODIMP LockServer(BOOL lock) noexcept override {
        lock ? Module::Lock() : Module::Unlock();
        return S_OK;
    }
};

}  // namespace com
