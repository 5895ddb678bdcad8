/*
 * Answers the three interfaces of the device views from fields that a test fills in, and appends
 * what it is asked to public vectors that the test reads afterwards. Incoming strings pass through
 * Text and outgoing ones through Answer, so null and ownership are handled in one place. A request
 * is recorded before its answer is made up, so a call that then fails still shows in the records.
 */
#include "tests/support/FakeBusinessObject.h"

namespace testing_support {

namespace {

// A null BSTR counts as the empty string. The length comes from SysStringLen, so characters after
// an embedded null are kept.
std::wstring Text(BSTR text) {
    return text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// The caller owns the new string and frees it with SysFreeString. Empty text gives an allocated
// string of length 0.
HRESULT Answer(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

}  // namespace

HRESULT FakeBusinessObject::RequestCloseUI(BSTR) noexcept {
    return S_OK;
}

HRESULT FakeBusinessObject::GetText(BSTR key, BSTR* text) noexcept {
    const auto found = texts.find(Text(key));
    return Answer(found != texts.end() ? found->second : L"##" + Text(key), text);
}

HRESULT FakeBusinessObject::GetDtmInfo(BSTR* dtmInfo) noexcept {
    return Answer(L"<DTMInfo/>", dtmInfo);
}

HRESULT FakeBusinessObject::GetProperty(BSTR name, VARIANT* value) noexcept {
    if (value == nullptr) {
        return E_POINTER;
    }
    // An unknown name leaves the value VT_EMPTY and still answers S_OK, so a caller tells a
    // missing property by the type and not by the result.
    VariantInit(value);
    if (const auto found = properties.find(Text(name)); found != properties.end()) {
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(found->second.c_str());
    }
    return S_OK;
}

HRESULT FakeBusinessObject::RegisterUI(BSTR, BSTR, IDtmActiveXControl*, VARIANT_BOOL,
                                       VARIANT_BOOL* accepted) noexcept {
    if (accepted != nullptr) {
        *accepted = VARIANT_TRUE;
    }
    return S_OK;
}

HRESULT FakeBusinessObject::UnregisterUI(BSTR, VARIANT_BOOL, VARIANT_BOOL* result) noexcept {
    if (result != nullptr) {
        *result = VARIANT_TRUE;
    }
    return S_OK;
}

HRESULT FakeBusinessObject::GetNavigation(BSTR, long, BSTR* layoutDescription) noexcept {
    return Answer(navigation, layoutDescription);
}

HRESULT FakeBusinessObject::GetViewData(long, BSTR viewDescription, BSTR* answer) noexcept {
    // A copy of its own: viewData may call back into this object, and a nested request can make
    // viewRequests reallocate while the description is still in use.
    const std::wstring description = Text(viewDescription);
    viewRequests.push_back(description);
    if (FAILED(viewDataResult)) {
        return viewDataResult;
    }
    // Calling an empty std::function throws, which would end the process in a noexcept method,
    // hence the test first.
    return Answer(viewData ? viewData(description) : std::wstring(), answer);
}

HRESULT FakeBusinessObject::GetUpdateData(long, long updateNumber, long* nextNumber, BSTR* answer) noexcept {
    updateRequests.push_back(updateNumber);
    // The number moves on whether or not updates has an entry: a request for 7 gives 8 as the
    // next, with empty text when nothing is stored under 7.
    if (nextNumber != nullptr) {
        *nextNumber = updateNumber + 1;
    }
    const auto found = updates.find(updateNumber);
    return Answer(found != updates.end() ? found->second : std::wstring(), answer);
}

HRESULT FakeBusinessObject::WriteValue(long, long parameterId, BSTR value, BSTR* answer) noexcept {
    writes.push_back({parameterId, Text(value)});
    return Answer(writeAnswer, answer);
}

HRESULT FakeBusinessObject::ExecuteCommand(long, long command, BSTR document, VARIANT_BOOL* result) noexcept {
    commands.push_back({command, Text(document)});
    if (result != nullptr) {
        *result = VARIANT_TRUE;
    }
    return S_OK;
}

HRESULT FakeBusinessObject::ShowHelp(BSTR contextId) noexcept {
    helps.push_back(Text(contextId));
    return S_OK;
}

}  // namespace testing_support
