#pragma once
// What the views and pages hold of the business object: a stand-in that passes each call on while the
// model is running and lets go of the business object when the model stops. Views and pages live until
// their windows go, which may be long after the release, and must not keep the business object alive.

#include <windows.h>
#include <unknwn.h>

#include "DtmUiInterfaces.h"
#include "platform/com/Object.h"

class CBusinessLink final : public com::Object<IDtmUiServices2, IDtmUiData> {
public:
    // A link to services, with the business object's IDtmUiData when it has one.
    explicit CBusinessLink(const com::Ptr<IDtmUiServices2>& services);

    // Lets go of the business object; every call from now on answers E_UNEXPECTED and IDtmUiData is no
    // longer offered.
    void Cut() noexcept;

    // IDtmUiServices2
    STDMETHODIMP RequestCloseUI(BSTR invokeId) noexcept override;
    STDMETHODIMP GetText(BSTR key, BSTR* text) noexcept override;
    STDMETHODIMP GetDtmInfo(BSTR* dtmInfo) noexcept override;
    STDMETHODIMP GetProperty(BSTR name, VARIANT* value) noexcept override;
    STDMETHODIMP RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                            VARIANT_BOOL* accepted) noexcept override;
    STDMETHODIMP UnregisterUI(BSTR invokeId, VARIANT_BOOL registered, VARIANT_BOOL* result) noexcept override;

    // IDtmUiData
    STDMETHODIMP GetNavigation(BSTR progId, long viewMode, BSTR* layoutDescription) noexcept override;
    STDMETHODIMP GetViewData(long target, BSTR viewDescription, BSTR* viewData) noexcept override;
    STDMETHODIMP GetUpdateData(long target, long updateNumber, long* nextNumber,
                               BSTR* viewData) noexcept override;
    STDMETHODIMP WriteValue(long target, long parameterId, BSTR value, BSTR* answer) noexcept override;
    STDMETHODIMP ExecuteCommand(long target, long command, BSTR document,
                                VARIANT_BOOL* result) noexcept override;

private:
    // IDtmUiData is answered only while the business object offers it.
    bool Offers(REFIID iid) const noexcept override;

    com::Ptr<IDtmUiServices2> services_;
    com::Ptr<IDtmUiData> data_;
};
