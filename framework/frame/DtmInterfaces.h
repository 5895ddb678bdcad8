#pragma once
// Reaching the business object's interfaces.

#include <unknwn.h>

#include "DtmUiInterfaces.h"
#include "platform/com/ComError.h"
#include "platform/com/Object.h"

// The interface I of the business object, or null when it does not offer it. A failure other than
// E_NOINTERFACE (a broken object) raises.
template <class I>
com::Ptr<I> QueryDtmInterface(IUnknown* dtm) {
    com::Ptr<I> result;
    if (dtm == nullptr) {
        return result;
    }
    const HRESULT code = dtm->QueryInterface(__uuidof(I), reinterpret_cast<void**>(result.GetAddressOf()));
    if (FAILED(code) && code != E_NOINTERFACE) {
        com::Throw(code);
    }
    return result;
}
