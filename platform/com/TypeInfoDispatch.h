#pragma once
// IDispatch of a dual interface, answered from the type information in one of this module's type-library
// resources. The type information is loaded on first use, without registering anything.

#include <windows.h>
#include <oaidl.h>

#include "platform/com/Guard.h"
#include "platform/com/Object.h"

namespace com {

// The type information of iid in type-library resource index of module; raises when it is not there.
Ptr<ITypeInfo> LoadTypeInfo(HMODULE module, int index, REFIID iid);

// Checks the arguments of a call of member id against its description before the call is made: their
// count (DISP_E_BADPARAMCOUNT), names (DISP_E_NONAMEDARGS) and whether each converts to its parameter's
// type (DISP_E_TYPEMISMATCH, with badArgument set to its index in parameters). S_OK also when the member
// is not described; the call itself then answers that.
HRESULT CheckArguments(ITypeInfo* info, DISPID id, WORD flags, const DISPPARAMS* parameters,
                       UINT* badArgument);

class TypeInfoSource {
public:
    TypeInfoSource(int typeLibraryIndex, const IID& iid) noexcept : index_(typeLibraryIndex), iid_(iid) {}
    ITypeInfo* Get();

private:
    int index_;
    IID iid_;
    Ptr<ITypeInfo> info_;
};

// Base for a dual interface I whose type library is resource TypeLibraryIndex of this module.
template <class I, int TypeLibraryIndex>
class TypeInfoDispatch : public I {
public:
    using ImplementedInterface = I;

    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) noexcept override {
        if (info == nullptr) {
            return E_POINTER;
        }
        *info = nullptr;
        if (index != 0) {
            return DISP_E_BADINDEX;
        }
        return Guard([&] {
            *info = source_.Get();
            (*info)->AddRef();
        });
    }

    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                               DISPID* ids) noexcept override {
        if (riid != IID_NULL) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        return Guard([&] { return DispGetIDsOfNames(source_.Get(), names, count, ids); });
    }

    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) noexcept override {
        if (riid != IID_NULL) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        return Guard([&] {
            if (const HRESULT checked = CheckArguments(source_.Get(), id, flags, parameters, badArgument);
                checked != S_OK) {
                return checked;
            }
            return DispInvoke(static_cast<I*>(this), source_.Get(), id, flags, parameters, result, exception,
                              badArgument);
        });
    }

private:
    TypeInfoSource source_{TypeLibraryIndex, __uuidof(I)};
};

}  // namespace com
