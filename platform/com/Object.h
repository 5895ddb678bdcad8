#pragma once
// Reference counting and QueryInterface for the system's COM objects.

#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <concepts>
#include <utility>

#include "platform/com/ComError.h"

namespace com {

template <class T>
using Ptr = Microsoft::WRL::ComPtr<T>;

// The interface id a base of Object stands for: its own, or that of the interface a wrapper implements
// (a wrapper names it as ImplementedInterface).
template <class T>
const IID& InterfaceIdOf() noexcept {
    if constexpr (requires { typename T::ImplementedInterface; }) {
        return __uuidof(typename T::ImplementedInterface);
    } else {
        return __uuidof(T);
    }
}

// Implements IUnknown over the listed interfaces; the first one answers for IUnknown. A derived class
// answers further ids (base interfaces such as IDispatch, aliases) by overriding QueryOther.
// Objects are apartment-bound, so the count is a plain integer.
template <class First, class... Rest>
class Object : public First, public Rest... {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = Find(iid);
        if (*out == nullptr) {
            return E_NOINTERFACE;
        }
        static_cast<IUnknown*>(*out)->AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() noexcept override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // The controlling IUnknown.
    IUnknown* Unknown() noexcept { return static_cast<First*>(this); }

protected:
    virtual void* QueryOther(REFIID) noexcept { return nullptr; }
    // Whether a listed interface other than the first is answered now; an object may offer one only while
    // what stands behind it has it.
    virtual bool Offers(REFIID) const noexcept { return true; }

private:
    void* Find(REFIID iid) noexcept {
        if (iid == __uuidof(IUnknown) || iid == InterfaceIdOf<First>()) {
            return static_cast<First*>(this);
        }
        if (!Offers(iid)) {
            return nullptr;
        }
        void* found = nullptr;
        ((found == nullptr && iid == InterfaceIdOf<Rest>() ? found = static_cast<Rest*>(this) : found), ...);
        return found != nullptr ? found : QueryOther(iid);
    }

    ULONG references_ = 0;
};

template <class T>
concept HasFinalConstruct = requires(T& object) {
    { object.FinalConstruct() } -> std::same_as<HRESULT>;
};

// Creates an object with one reference and runs its FinalConstruct; raises when that fails.
template <class T, class... Args>
Ptr<T> Make(Args&&... args) {
    Ptr<T> object(new T(std::forward<Args>(args)...));
    if constexpr (HasFinalConstruct<T>) {
        ThrowIfFailed(object->FinalConstruct());
    }
    return object;
}

// The interface as a ComPtr, or null when the object does not offer it.
template <class I>
Ptr<I> Query(IUnknown* object) noexcept {
    Ptr<I> result;
    if (object != nullptr) {
        object->QueryInterface(__uuidof(I), reinterpret_cast<void**>(result.GetAddressOf()));
    }
    return result;
}

}  // namespace com
