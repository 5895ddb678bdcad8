/*
 * Loads the description of an interface from a type library inside a module and tests the
 * arguments of a late-bound call against it before the call is made. TypeInfoSource::Get loads
 * that description on first need and keeps it, and TypeInfoDispatch gives it to CheckArguments and
 * then to DispInvoke. CheckArguments finds the member, lists the types its caller must supply and
 * tries each argument with Converts. A bad argument comes back as an HRESULT, while a failing type
 * library call is raised, so a COM method has to run this code inside Guard.
 */
#include "platform/com/TypeInfoDispatch.h"

#include <string>
#include <vector>

#include "platform/com/Guard.h"
#include "platform/core/Module.h"

namespace com {

Ptr<ITypeInfo> LoadTypeInfo(HMODULE module, int index, REFIID iid) {
    std::wstring path = platform::ModuleFileName(module);
    if (path.empty()) {
        Throw(E_FAIL);
    }
    // LoadTypeLibEx accepts a resource number as a last path element: index 2 of C:\a\b.dll is
    // opened as C:\a\b.dll\2.
    path += L"\\" + std::to_wstring(index);
    Ptr<ITypeLib> library;
    ThrowIfFailed(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.GetAddressOf()));
    Ptr<ITypeInfo> info;
    ThrowIfFailed(library->GetTypeInfoOfGuid(iid, info.GetAddressOf()));
    return info;
}

namespace {

// Holds a member's description for the scope.
class FunctionDescription {
public:
    FunctionDescription(ITypeInfo* info, UINT index) : info_(info) {
        // If this throws, the destructor does not run, so a description that was never obtained is
        // not released.
        ThrowIfFailed(info->GetFuncDesc(index, &description_));
    }
    ~FunctionDescription() { info_->ReleaseFuncDesc(description_); }
    FunctionDescription(const FunctionDescription&) = delete;
    FunctionDescription& operator=(const FunctionDescription&) = delete;
    const FUNCDESC* operator->() const noexcept { return description_; }

private:
    // Not a counted reference: the type information must outlive this object, whose destructor
    // hands the description back to it.
    ITypeInfo* info_;
    FUNCDESC* description_ = nullptr;
};

UINT FunctionCount(ITypeInfo* info) {
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(info->GetTypeAttr(&attributes));
    // Copied out first, because the attributes may not be read once they are released.
    const UINT count = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    return count;
}

// Whether an argument can be passed as a parameter of type wanted.
bool Converts(const VARIANT& argument, VARTYPE wanted) {
    // A by-reference argument is judged by the type it points to, so VT_BYREF | VT_DISPATCH counts
    // as VT_DISPATCH.
    const VARTYPE given = static_cast<VARTYPE>(argument.vt & ~VT_BYREF);
    switch (wanted) {
        case VT_VARIANT: return true;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            // An interface, or no object at all.
            return given == VT_UNKNOWN || given == VT_DISPATCH || given == VT_EMPTY || given == VT_NULL;
        default: break;
    }
    if ((wanted & (VT_ARRAY | VT_BYREF)) != 0 || wanted == VT_PTR || wanted == VT_USERDEFINED) {
        return true;  // left to the call
    }
    VARIANT converted;
    VariantInit(&converted);
    // A trial run whose result is thrown away: for VT_I4 the string "12" passes and "abc" does
    // not.
    const HRESULT code = VariantChangeType(&converted, const_cast<VARIANT*>(&argument), 0, wanted);
    VariantClear(&converted);
    return SUCCEEDED(code);
}

}  // namespace

HRESULT CheckArguments(ITypeInfo* info, DISPID id, WORD flags, const DISPPARAMS* parameters,
                       UINT* badArgument) {
    if (parameters == nullptr) {
        return E_INVALIDARG;
    }
    if (parameters->cArgs > 0 && parameters->rgvarg == nullptr) {
        return E_INVALIDARG;
    }
    const UINT count = FunctionCount(info);
    for (UINT index = 0; index < count; ++index) {
        const FunctionDescription function(info, index);
        // The get and put forms of a property share one member id and have separate descriptions;
        // flags picks the form being called.
        if (function->memid != id || (function->invkind & flags) == 0) {
            continue;
        }
        // A property put passes its new value as a named argument, so names are refused only for
        // other calls.
        if (parameters->cNamedArgs > 0 && (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) == 0) {
            return DISP_E_NONAMEDARGS;
        }
        // The arguments a caller passes: every parameter but the return value; optional ones may be left out.
        std::vector<VARTYPE> types;
        UINT optional = 0;
        for (SHORT i = 0; i < function->cParams; ++i) {
            const ELEMDESC& parameter = function->lprgelemdescParam[i];
            const USHORT paramFlags = parameter.paramdesc.wParamFlags;
            if ((paramFlags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)) != 0) {
                continue;
            }
            optional += (paramFlags & PARAMFLAG_FOPT) != 0 ? 1 : 0;
            // A bare VT_BYREF makes Converts accept whatever is passed for an out parameter.
            types.push_back((paramFlags & PARAMFLAG_FOUT) != 0 ? static_cast<VARTYPE>(VT_BYREF)
                                                               : parameter.tdesc.vt);
        }
        if (function->cParamsOpt == -1) {
            optional = static_cast<UINT>(types.size());  // a trailing SAFEARRAY of any length
        }
        // With three parameters, one of them optional, two or three arguments pass; one fails
        // because 1 + 1 < 3.
        if (parameters->cArgs > types.size() || parameters->cArgs + optional < types.size()) {
            return DISP_E_BADPARAMCOUNT;
        }
        // Automation passes the arguments last first.
        for (UINT k = 0; k < parameters->cArgs; ++k) {
            // Of three arguments, rgvarg[2] belongs to types[0]. position is also the index
            // reported through badArgument.
            const UINT position = parameters->cArgs - 1 - k;
            if (!Converts(parameters->rgvarg[position], types[k])) {
                if (badArgument != nullptr) {
                    *badArgument = position;
                }
                return DISP_E_TYPEMISMATCH;
            }
        }
        return S_OK;
    }
    return S_OK;
}

ITypeInfo* TypeInfoSource::Get() {
    // A load that throws leaves info_ empty, so the next call tries again. The reference stays
    // with this object; a caller that passes the pointer on must add its own, as GetTypeInfo does.
    if (!info_) {
        info_ = LoadTypeInfo(platform::ThisModule(), index_, iid_);
    }
    return info_.Get();
}

}  // namespace com
