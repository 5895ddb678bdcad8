/*
 * Plays the business object that a control under test talks to. Interface operations run inside
 * com::Guard and go through the same steps: Record notes the call, runs the test's hook and throws
 * if the test has told the operation to fail; after that the out parameters are filled from
 * answers. Operations that several interfaces share arrive through the facets with a via name,
 * which becomes the first part of the recorded text. Queries for interfaces take a separate path
 * and are not recorded.
 */
#include "tests/support/RecordingBusinessObject.h"

#include <algorithm>

#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

namespace testing_support {

namespace {

// Only VARIANT_TRUE, which is -1, reads as true. A caller that passes the Win32 TRUE, which is 1,
// is recorded as "false".
std::wstring Flag(VARIANT_BOOL flag) {
    return flag == VARIANT_TRUE ? L"true" : L"false";
}

void SetFlag(VARIANT_BOOL* out, bool value) {
    // Must stay ahead of the assignment, which dereferences out.
    com::RequireOut(out);
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// The string is newly allocated for each answer and belongs to the caller, who frees it as COM
// asks for out parameters.
void SetText(BSTR* out, std::wstring_view text) {
    com::RequireOut(out);
    *out = com::AllocString(text);
}

// Each enumerator has its case and there is no default, so IID_NULL is reached only by a value
// outside the enumeration. A new enumerator needs a case here before Withdraw and BreakQuery can
// affect it.
const IID& InterfaceId(BusinessInterface which) {
    switch (which) {
        case BusinessInterface::Registration: return __uuidof(IDtmUiRegistration);
        case BusinessInterface::Services: return __uuidof(IDtmUiServices);
        case BusinessInterface::Services2: return __uuidof(IDtmUiServices2);
        case BusinessInterface::Data: return __uuidof(IDtmUiData);
        case BusinessInterface::MessageBox: return __uuidof(IDtmUiMessageBox);
        case BusinessInterface::Help: return __uuidof(IDtmUiHelp);
        case BusinessInterface::Method: return __uuidof(IDtmUiMethod);
    }
    return IID_NULL;
}

}  // namespace

// Withdrawal is looked at first, so an interface that is both withdrawn and broken answers
// E_NOINTERFACE. Both refusals clear *out, as COM requires of a failed query. With a null out
// neither applies and the base class decides. Pointers handed out earlier keep working, because
// only new queries pass through here.
HRESULT RecordingBusinessObject::QueryInterface(REFIID iid, void** out) noexcept {
    if (out != nullptr && IsWithdrawn(iid)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    for (const auto& [which, code] : broken_) {
        if (out != nullptr && InterfaceId(which) == iid) {
            *out = nullptr;
            return code;
        }
    }
    return Object::QueryInterface(iid, out);
}

// The set holds enumerators, not interface ids, so each one is translated and compared in turn.
bool RecordingBusinessObject::IsWithdrawn(REFIID iid) const noexcept {
    return std::any_of(withdrawn_.begin(), withdrawn_.end(),
                       [&](BusinessInterface which) { return InterfaceId(which) == iid; });
}

// The match is on plain text, so the prefix "Services" also finds calls recorded as
// "Services2.GetText(...)", while "Services." does not. An empty prefix returns every call. The
// result is a copy and survives ClearCalls.
std::vector<std::wstring> RecordingBusinessObject::CallsTo(std::wstring_view prefix) const {
    std::vector<std::wstring> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const std::wstring& call) { return call.starts_with(prefix); });
    return found;
}

// Two results can be compared to show which call came first, but -1 is smaller than any index, so
// a missing call must be ruled out before such a comparison.
std::ptrdiff_t RecordingBusinessObject::IndexOf(std::wstring_view prefix) const {
    const auto found = std::find_if(calls_.begin(), calls_.end(),
                                    [&](const std::wstring& call) { return call.starts_with(prefix); });
    return found == calls_.end() ? -1 : found - calls_.begin();
}

// The count can be read only as the result of a change, so one reference is added and dropped
// again: with 3 held, AddRef makes 4 and Release returns 3.
ULONG RecordingBusinessObject::References() noexcept {
    Unknown()->AddRef();
    return Unknown()->Release();
}

// Operation is the full name with its interface, so "Data.GetUpdateData" with the arguments 3 and
// 7 becomes "Data.GetUpdateData(3, 7)". It throws for an operation named to Fail, so callers run
// it inside com::Guard and before they touch their out parameters.
void RecordingBusinessObject::Record(std::wstring_view operation,
                                     std::initializer_list<std::wstring> arguments) {
    std::wstring call(operation);
    call += L'(';
    for (const std::wstring& argument : arguments) {
        if (call.back() != L'(') {
            call += L", ";
        }
        call += argument;
    }
    call += L')';
    // Stored before the hook runs, so the hook already finds this call in Calls(), and calls made
    // from inside the hook are listed after it.
    calls_.push_back(call);
    if (onCall) {
        // The hook gets the local string, not the stored element, so it stays valid even if the
        // hook clears the record or makes calls that let the vector grow.
        onCall(call);
    }
    // Looked up by the bare operation name, without arguments. As this comes after the hook, a
    // Fail issued inside the hook already applies to the current call.
    if (failing_.contains(operation)) {
        com::Throw(E_FAIL);
    }
}

// Serves both Registration and Services2; via alone tells the two apart in the record, as
// "Registration.RegisterUI" or "Services2.RegisterUI".
HRESULT RecordingBusinessObject::OnRegisterUI(const wchar_t* via, BSTR progId, BSTR invokeId,
                                              IDtmActiveXControl* control, VARIANT_BOOL flag,
                                              VARIANT_BOOL* accepted) noexcept {
    return com::Guard([&] {
        Record(std::wstring(via) + L".RegisterUI", {com::ToText(progId), com::ToText(invokeId),
                                                    control != nullptr ? L"control" : L"null", Flag(flag)});
        // Kept even when the answer is a refusal, but not when the operation is set to fail, since
        // Record has then thrown. Unregistering does not reset it.
        registeredControl_ = control;
        SetFlag(accepted, answers.acceptRegistration);
    });
}

HRESULT RecordingBusinessObject::OnUnregisterUI(const wchar_t* via, BSTR invokeId, VARIANT_BOOL registered,
                                                VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(std::wstring(via) + L".UnregisterUI", {com::ToText(invokeId), Flag(registered)});
        SetFlag(result, true);
    });
}

HRESULT RecordingBusinessObject::OnGetText(const wchar_t* via, BSTR key, BSTR* text) noexcept {
    return com::Guard([&] {
        // Converted once, because the same text is both the recorded argument and the key for the
        // lookup.
        const std::wstring name = com::ToText(key);
        Record(std::wstring(via) + L".GetText", {name});
        const auto found = answers.texts.find(name);
        // The conditional yields a temporary string that lives to the end of the statement, so the
        // view passed to SetText stays valid throughout the call.
        SetText(text, found != answers.texts.end() ? found->second : L"##" + name);
    });
}

HRESULT RecordingBusinessObject::OnGetDtmInfo(const wchar_t* via, BSTR* dtmInfo) noexcept {
    return com::Guard([&] {
        Record(std::wstring(via) + L".GetDtmInfo", {});
        SetText(dtmInfo, answers.dtmInfo);
    });
}

// There is nothing to answer, so the request is only recorded; a test that wants the close to
// happen acts from onCall.
HRESULT RecordingBusinessObject::RequestCloseUI(BSTR invokeId) noexcept {
    return com::Guard([&] { Record(L"Services2.RequestCloseUI", {com::ToText(invokeId)}); });
}

HRESULT RecordingBusinessObject::GetProperty(BSTR name, VARIANT* value) noexcept {
    return com::Guard([&] {
        const std::wstring property = com::ToText(name);
        Record(L"Services2.GetProperty", {property});
        com::RequireOut(value);
        // Sets the type to VT_EMPTY without freeing earlier content, which is also the answer for
        // an unknown property.
        VariantInit(value);
        if (const auto found = answers.properties.find(property); found != answers.properties.end()) {
            // The string is allocated before the type is set, so if the allocation throws, the
            // variant is still empty and does not claim a string it lacks.
            value->bstrVal = com::AllocString(found->second);
            value->vt = VT_BSTR;
        }
    });
}

// The answer does not depend on progId or viewMode; they appear only in the record. GetViewData
// treats its arguments the same way.
HRESULT RecordingBusinessObject::GetNavigation(BSTR progId, long viewMode, BSTR* layoutDescription) noexcept {
    return com::Guard([&] {
        Record(L"Data.GetNavigation", {com::ToText(progId), std::to_wstring(viewMode)});
        SetText(layoutDescription, answers.navigation);
    });
}

HRESULT RecordingBusinessObject::GetViewData(long target, BSTR viewDescription, BSTR* viewData) noexcept {
    return com::Guard([&] {
        Record(L"Data.GetViewData", {std::to_wstring(target), com::ToText(viewDescription)});
        SetText(viewData, answers.viewData);
    });
}

HRESULT RecordingBusinessObject::GetUpdateData(long target, long updateNumber, long* nextNumber,
                                               BSTR* viewData) noexcept {
    return com::Guard([&] {
        Record(L"Data.GetUpdateData", {std::to_wstring(target), std::to_wstring(updateNumber)});
        // The next number is written before the text, so update 7 answers 8 whatever updateData
        // holds.
        com::RequireOut(nextNumber);
        *nextNumber = updateNumber + 1;
        SetText(viewData, answers.updateData);
    });
}

// A refusal travels in the answer text while the call itself succeeds; a failing call needs
// Fail(L"Data.WriteValue").
HRESULT RecordingBusinessObject::WriteValue(long target, long parameterId, BSTR value,
                                            BSTR* answer) noexcept {
    return com::Guard([&] {
        Record(L"Data.WriteValue",
               {std::to_wstring(target), std::to_wstring(parameterId), com::ToText(value)});
        SetText(answer, answers.writeAnswer);
    });
}

HRESULT RecordingBusinessObject::ExecuteCommand(long target, long command, BSTR document,
                                                VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"Data.ExecuteCommand",
               {std::to_wstring(target), std::to_wstring(command), com::ToText(document)});
        SetFlag(result, true);
    });
}

// No window opens, so the caller gets the prepared answer at once. That answer is not checked
// against buttons: IDYES comes back by default even if no such button was asked for.
HRESULT RecordingBusinessObject::ShowMessageBox(long kind, BSTR title, BSTR text, long buttons, long options,
                                                long* answer) noexcept {
    return com::Guard([&] {
        Record(L"MessageBox.ShowMessageBox", {std::to_wstring(kind), com::ToText(title), com::ToText(text),
                                              std::to_wstring(buttons), std::to_wstring(options)});
        com::RequireOut(answer);
        *answer = answers.messageBoxAnswer;
    });
}

HRESULT RecordingBusinessObject::ShowHelp(BSTR contextId) noexcept {
    return com::Guard([&] { Record(L"Help.ShowHelp", {com::ToText(contextId)}); });
}

HRESULT RecordingBusinessObject::StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* started) noexcept {
    return com::Guard([&] {
        Record(L"Method.StartMethod", {com::ToText(progId), com::ToText(methodName)});
        // A false here is a refusal in the flag only; the call still succeeds.
        SetFlag(started, answers.startMethod);
    });
}

HRESULT RecordingBusinessObject::AbortMethod(BSTR reason, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"Method.AbortMethod", {com::ToText(reason)});
        SetFlag(result, true);
    });
}

HRESULT RecordingBusinessObject::SendMethodData(BSTR methodData, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"Method.SendMethodData", {com::ToText(methodData)});
        SetFlag(result, true);
    });
}

}  // namespace testing_support
