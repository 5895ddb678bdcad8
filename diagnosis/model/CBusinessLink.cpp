/*
 * Passes each call of the two interfaces to the business object through Forward, which answers
 * E_UNEXPECTED once Cut has emptied the pointers. Callers may therefore keep their reference to
 * the link after the model has stopped. IDtmUiData may be lacking from the start, in which case
 * only its calls fail and Offers does not show it.
 */
#include "diagnosis/model/CBusinessLink.h"

namespace {

// Calls method on target, held for the call: the business object may have the host release the control
// from inside it, which cuts the link.
template <class I, class Method, class... Args>
HRESULT Forward(const com::Ptr<I>& target, Method method, Args... args) noexcept {
    // The local reference keeps the target alive until the call returns, even if Cut empties the
    // member meanwhile.
    com::Ptr<I> held;
    target.CopyTo(held.GetAddressOf());
    return held ? (held.Get()->*method)(args...) : E_UNEXPECTED;
}

}  // namespace

// data_ stays null when the services do not answer for IDtmUiData.
CBusinessLink::CBusinessLink(const com::Ptr<IDtmUiServices2>& services)
    : services_(services), data_(com::Query<IDtmUiData>(services.Get())) {}

// Needs no check for a second call: resetting an empty pointer does nothing. Calls already under
// way finish on the reference Forward holds.
void CBusinessLink::Cut() noexcept {
    services_.Reset();
    data_.Reset();
}

bool CBusinessLink::Offers(REFIID iid) const noexcept {
    // Only IDtmUiData depends on the state; for other interfaces this answers true, also after
    // Cut.
    return iid != __uuidof(IDtmUiData) || data_;
}

HRESULT CBusinessLink::RequestCloseUI(BSTR invokeId) noexcept {
    return Forward(services_, &IDtmUiServices2::RequestCloseUI, invokeId);
}
HRESULT CBusinessLink::GetText(BSTR key, BSTR* text) noexcept {
    return Forward(services_, &IDtmUiServices2::GetText, key, text);
}
HRESULT CBusinessLink::GetDtmInfo(BSTR* dtmInfo) noexcept {
    return Forward(services_, &IDtmUiServices2::GetDtmInfo, dtmInfo);
}
HRESULT CBusinessLink::GetProperty(BSTR name, VARIANT* value) noexcept {
    return Forward(services_, &IDtmUiServices2::GetProperty, name, value);
}
HRESULT CBusinessLink::RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                                  VARIANT_BOOL* accepted) noexcept {
    return Forward(services_, &IDtmUiServices2::RegisterUI, progId, invokeId, control, flag, accepted);
}
HRESULT CBusinessLink::UnregisterUI(BSTR invokeId, VARIANT_BOOL registered, VARIANT_BOOL* result) noexcept {
    return Forward(services_, &IDtmUiServices2::UnregisterUI, invokeId, registered, result);
}
HRESULT CBusinessLink::GetNavigation(BSTR progId, long viewMode, BSTR* layoutDescription) noexcept {
    return Forward(data_, &IDtmUiData::GetNavigation, progId, viewMode, layoutDescription);
}
HRESULT CBusinessLink::GetViewData(long target, BSTR viewDescription, BSTR* viewData) noexcept {
    return Forward(data_, &IDtmUiData::GetViewData, target, viewDescription, viewData);
}
HRESULT CBusinessLink::GetUpdateData(long target, long updateNumber, long* nextNumber,
                                     BSTR* viewData) noexcept {
    return Forward(data_, &IDtmUiData::GetUpdateData, target, updateNumber, nextNumber, viewData);
}
HRESULT CBusinessLink::WriteValue(long target, long parameterId, BSTR value, BSTR* answer) noexcept {
    return Forward(data_, &IDtmUiData::WriteValue, target, parameterId, value, answer);
}
HRESULT CBusinessLink::ExecuteCommand(long target, long command, BSTR document,
                                      VARIANT_BOOL* result) noexcept {
    return Forward(data_, &IDtmUiData::ExecuteCommand, target, command, document, result);
}
