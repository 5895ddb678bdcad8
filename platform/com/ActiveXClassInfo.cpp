/*
 * Answers a container's questions about the control's class. ClassTypeInfo loads the class's type
 * information, which GetClassInfo hands out and GetGUID searches for the default event interface;
 * the other methods report no property pages and pass the error-info question to the derived
 * class. Each COM method runs its body in Call, which holds a reference and turns exceptions into
 * result codes.
 */
#include "platform/com/ActiveXControl.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/ActiveXControlDetail.h"
#include "platform/com/ActiveXDrawing.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/LifetimeAnchor.h"

namespace com {

// ---- IProvideClassInfo, IProvideClassInfo2, ISpecifyPropertyPages, ISupportErrorInfo

Ptr<ITypeInfo> ActiveXControl::ClassTypeInfo() const {
    return LoadTypeInfo(platform::ThisModule(), class_.typeLibraryIndex, class_.classId);
}

// The out pointer is cleared before the load, so a failed load leaves the caller with null. Detach
// passes the reference on to the caller.
HRESULT ActiveXControl::GetClassInfo(ITypeInfo** info) noexcept {
    return Call([&] {
        RequireOut(info);
        *info = nullptr;
        *info = ClassTypeInfo().Detach();
    });
}

HRESULT ActiveXControl::GetGUID(DWORD kind, GUID* guid) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(guid);
        *guid = GUID_NULL;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
            return E_INVALIDARG;
        }
        // The outgoing interface that the coclass marks as its default source.
        const Ptr<ITypeInfo> info = ClassTypeInfo();
        const TypeAttributes attributes(info.Get());
        for (UINT i = 0; i < attributes->cImplTypes; ++i) {
            INT flags = 0;
            // Both bits must be set: a default incoming interface has flags 1 and a secondary
            // event interface has 2, and each fails the test against 3. An entry whose flags can't
            // be read is skipped as well, while a failure to resolve the matching entry ends the
            // call.
            constexpr INT kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
            if (FAILED(info->GetImplTypeFlags(i, &flags)) || (flags & kDefaultSource) != kDefaultSource) {
                continue;
            }
            HREFTYPE reference = 0;
            Ptr<ITypeInfo> source;
            ThrowIfFailed(info->GetRefTypeOfImplType(i, &reference));
            ThrowIfFailed(info->GetRefTypeInfo(reference, source.GetAddressOf()));
            *guid = TypeAttributes(source.Get())->guid;
            return S_OK;
        }
        return E_INVALIDARG;  // the class has no default source interface
    });
}

HRESULT ActiveXControl::GetPages(CAUUID* pages) noexcept {
    return Call([&] {
        RequireOut(pages);
        *pages = CAUUID{0, nullptr};  // the control has no property pages
    });
}

HRESULT ActiveXControl::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
    return Call([&] { return SupportsErrorInfo(iid) ? S_OK : S_FALSE; });
}

}  // namespace com
