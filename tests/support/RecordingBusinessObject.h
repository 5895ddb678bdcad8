#pragma once
// A DTM business object for tests of the whole control: it offers every interface the user interface asks
// of the object handed to Init, each of which a test can withdraw, answers with the documents and texts the
// test gives, and records every call with its arguments. Calls through IDtmUiServices, IDtmUiServices2 and
// IDtmUiRegistration are told apart although they share method names.

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DtmUiInterfaces.h"
#include "platform/com/Object.h"

namespace testing_support {

enum class BusinessInterface { Registration, Services, Services2, Data, MessageBox, Help, Method };

// The interfaces whose operations share their names each have a base of their own that names itself in
// the record; the object implements the shared operations once.
class RegistrationFacet : public IDtmUiRegistration {
public:
    using ImplementedInterface = IDtmUiRegistration;
    STDMETHODIMP RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                            VARIANT_BOOL* accepted) noexcept override {
        return OnRegisterUI(L"Registration", progId, invokeId, control, flag, accepted);
    }
    STDMETHODIMP UnregisterUI(BSTR invokeId, VARIANT_BOOL registered,
                              VARIANT_BOOL* result) noexcept override {
        return OnUnregisterUI(L"Registration", invokeId, registered, result);
    }

protected:
    virtual HRESULT OnRegisterUI(const wchar_t* via, BSTR progId, BSTR invokeId, IDtmActiveXControl* control,
                                 VARIANT_BOOL flag, VARIANT_BOOL* accepted) noexcept = 0;
    virtual HRESULT OnUnregisterUI(const wchar_t* via, BSTR invokeId, VARIANT_BOOL registered,
                                   VARIANT_BOOL* result) noexcept = 0;
};

class ServicesFacet : public IDtmUiServices {
public:
    using ImplementedInterface = IDtmUiServices;
    STDMETHODIMP GetText(BSTR key, BSTR* text) noexcept override { return OnGetText(L"Services", key, text); }
    STDMETHODIMP GetDtmInfo(BSTR* dtmInfo) noexcept override { return OnGetDtmInfo(L"Services", dtmInfo); }

protected:
    virtual HRESULT OnGetText(const wchar_t* via, BSTR key, BSTR* text) noexcept = 0;
    virtual HRESULT OnGetDtmInfo(const wchar_t* via, BSTR* dtmInfo) noexcept = 0;
};

class Services2Facet : public IDtmUiServices2 {
public:
    using ImplementedInterface = IDtmUiServices2;
    STDMETHODIMP GetText(BSTR key, BSTR* text) noexcept override {
        return OnGetText(L"Services2", key, text);
    }
    STDMETHODIMP GetDtmInfo(BSTR* dtmInfo) noexcept override { return OnGetDtmInfo(L"Services2", dtmInfo); }
    STDMETHODIMP RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                            VARIANT_BOOL* accepted) noexcept override {
        return OnRegisterUI(L"Services2", progId, invokeId, control, flag, accepted);
    }
    STDMETHODIMP UnregisterUI(BSTR invokeId, VARIANT_BOOL registered,
                              VARIANT_BOOL* result) noexcept override {
        return OnUnregisterUI(L"Services2", invokeId, registered, result);
    }

protected:
    virtual HRESULT OnGetText(const wchar_t* via, BSTR key, BSTR* text) noexcept = 0;
    virtual HRESULT OnGetDtmInfo(const wchar_t* via, BSTR* dtmInfo) noexcept = 0;
    virtual HRESULT OnRegisterUI(const wchar_t* via, BSTR progId, BSTR invokeId, IDtmActiveXControl* control,
                                 VARIANT_BOOL flag, VARIANT_BOOL* accepted) noexcept = 0;
    virtual HRESULT OnUnregisterUI(const wchar_t* via, BSTR invokeId, VARIANT_BOOL registered,
                                   VARIANT_BOOL* result) noexcept = 0;
};

class RecordingBusinessObject final
    : public com::Object<RegistrationFacet, ServicesFacet, Services2Facet, IDtmUiData, IDtmUiMessageBox,
                         IDtmUiHelp, IDtmUiMethod> {
public:
    // What the object answers; a test changes it at any time.
    struct Answers {
        bool acceptRegistration = true;
        // Texts by key; a key without one is answered "##" and the key, as the user interface expects.
        std::map<std::wstring, std::wstring> texts;
        std::wstring dtmInfo;
        // Properties by name, as text; a missing one is an empty variant.
        std::map<std::wstring, std::wstring> properties;
        std::wstring navigation;
        std::wstring viewData;
        std::wstring updateData;
        long messageBoxAnswer = IDYES;
        // What WriteValue answers: empty accepts the value, any other text is the device's refusal.
        std::wstring writeAnswer;
        bool startMethod = true;
    };
    Answers answers;
    // Runs after each call is recorded, before its answer is given: lets a test act from inside a call.
    std::function<void(const std::wstring& call)> onCall;

    // IUnknown: a withdrawn interface is not offered.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override;

    void Withdraw(BusinessInterface which) { withdrawn_.insert(which); }
    // From now on a query for the interface fails with code (not E_NOINTERFACE: the object is broken).
    void BreakQuery(BusinessInterface which, HRESULT code) { broken_[which] = code; }
    // From now on the operation ("Interface.Operation", as recorded) is recorded and then answers E_FAIL.
    void Fail(std::wstring_view operation) { failing_.emplace(operation); }

    // Every call so far, oldest first, as "Interface.Operation(argument, ...)": texts as they came, flags
    // true or false, the control "control" or "null".
    const std::vector<std::wstring>& Calls() const noexcept { return calls_; }
    // The calls that begin with prefix.
    std::vector<std::wstring> CallsTo(std::wstring_view prefix) const;
    // The index of the first call that begins with prefix, or -1.
    std::ptrdiff_t IndexOf(std::wstring_view prefix) const;
    void ClearCalls() { calls_.clear(); }
    // The control that RegisterUI was last given, for comparison only (no reference is held).
    const void* RegisteredControl() const noexcept { return registeredControl_; }
    // The object's reference count.
    ULONG References() noexcept;

    // IDtmUiData
    STDMETHODIMP GetNavigation(BSTR progId, long viewMode, BSTR* layoutDescription) noexcept override;
    STDMETHODIMP GetViewData(long target, BSTR viewDescription, BSTR* viewData) noexcept override;
    STDMETHODIMP GetUpdateData(long target, long updateNumber, long* nextNumber,
                               BSTR* viewData) noexcept override;
    STDMETHODIMP WriteValue(long target, long parameterId, BSTR value, BSTR* answer) noexcept override;
    STDMETHODIMP ExecuteCommand(long target, long command, BSTR document,
                                VARIANT_BOOL* result) noexcept override;
    // IDtmUiMessageBox
    STDMETHODIMP ShowMessageBox(long kind, BSTR title, BSTR text, long buttons, long options,
                                long* answer) noexcept override;
    // IDtmUiHelp
    STDMETHODIMP ShowHelp(BSTR contextId) noexcept override;
    // IDtmUiMethod
    STDMETHODIMP StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* started) noexcept override;
    STDMETHODIMP AbortMethod(BSTR reason, VARIANT_BOOL* result) noexcept override;
    STDMETHODIMP SendMethodData(BSTR methodData, VARIANT_BOOL* result) noexcept override;
    // IDtmUiServices2
    STDMETHODIMP RequestCloseUI(BSTR invokeId) noexcept override;
    STDMETHODIMP GetProperty(BSTR name, VARIANT* value) noexcept override;

protected:
    HRESULT OnRegisterUI(const wchar_t* via, BSTR progId, BSTR invokeId, IDtmActiveXControl* control,
                         VARIANT_BOOL flag, VARIANT_BOOL* accepted) noexcept override;
    HRESULT OnUnregisterUI(const wchar_t* via, BSTR invokeId, VARIANT_BOOL registered,
                           VARIANT_BOOL* result) noexcept override;
    HRESULT OnGetText(const wchar_t* via, BSTR key, BSTR* text) noexcept override;
    HRESULT OnGetDtmInfo(const wchar_t* via, BSTR* dtmInfo) noexcept override;

private:
    void Record(std::wstring_view operation, std::initializer_list<std::wstring> arguments);
    bool IsWithdrawn(REFIID iid) const noexcept;

    std::set<BusinessInterface> withdrawn_;
    std::map<BusinessInterface, HRESULT> broken_;
    std::set<std::wstring, std::less<>> failing_;
    std::vector<std::wstring> calls_;
    const void* registeredControl_ = nullptr;
};

}  // namespace testing_support
