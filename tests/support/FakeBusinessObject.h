#pragma once
// A business object for tests of the device views: it answers each view request from what the test gives
// it (or fails it) and records every request, write, command and help request.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "platform/com/Object.h"

namespace testing_support {

class FakeBusinessObject : public com::Object<IDtmUiServices2, IDtmUiData, IDtmUiHelp> {
public:
    struct Write {
        long parameterId;
        std::wstring value;
    };
    struct Command {
        long command;
        std::wstring document;
    };

    // The ViewData answer to a view description; the empty text when no answer is given. A test may also
    // fail the call or come back in from it.
    std::function<std::wstring(const std::wstring& description)> viewData;
    HRESULT viewDataResult = S_OK;
    std::vector<std::wstring> viewRequests;  // the view descriptions, in order
    std::map<long, std::wstring> updates;    // the answers to GetUpdateData, by update number
    std::vector<long> updateRequests;
    std::vector<Write> writes;
    std::wstring writeAnswer;
    std::vector<Command> commands;
    // Texts by key; an unknown key answers "##" and the key, as the real object does.
    std::map<std::wstring, std::wstring> texts;
    std::map<std::wstring, std::wstring> properties;
    std::wstring navigation;          // the answer to GetNavigation
    std::vector<std::wstring> helps;  // the context ids ShowHelp was given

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
    STDMETHODIMP GetViewData(long target, BSTR viewDescription, BSTR* answer) noexcept override;
    STDMETHODIMP GetUpdateData(long target, long updateNumber, long* nextNumber,
                               BSTR* answer) noexcept override;
    STDMETHODIMP WriteValue(long target, long parameterId, BSTR value, BSTR* answer) noexcept override;
    STDMETHODIMP ExecuteCommand(long target, long command, BSTR document,
                                VARIANT_BOOL* result) noexcept override;

    // IDtmUiHelp
    STDMETHODIMP ShowHelp(BSTR contextId) noexcept override;
};

}  // namespace testing_support
