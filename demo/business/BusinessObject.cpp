#include "demo/business/BusinessObject.h"

#include "demo/business/ElementAttributes.h"
#include "demo/business/ModuleDocuments.h"
#include "demo/business/TextCatalog.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

namespace demo {

namespace {

// Properties the user interface reads.
constexpr long kCyclicTimeIntervalMs = 2000;
constexpr std::wstring_view kVersion = L"2.3.0";
constexpr std::wstring_view kAdditionalInfo = L"Demonstration module with simulated data";
constexpr std::wstring_view kCompanyLogo = L"company-logo.bmp";
constexpr std::wstring_view kDeviceLogo = L"device-logo.bmp";

// Commands that change the model.
constexpr long kCommandMonitorOnlyBlock = 29;
constexpr long kCommandMonitorOnly = 30;

// The answer the message box gives: the demo runs without a user, so it always agrees.
constexpr long kAnswerYes = IDYES;

// The unknown key marked so that it shows.
std::wstring UnknownText(std::wstring_view key) {
    return L"##" + std::wstring(key);
}

std::wstring Flag(VARIANT_BOOL flag) {
    return flag == VARIANT_TRUE ? L"true" : L"false";
}

void SetFlag(VARIANT_BOOL* out, bool value) {
    com::RequireOut(out);
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
}

std::wstring Joined(std::wstring_view folder, std::wstring_view file) {
    std::wstring path(folder);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') {
        path += L'\\';
    }
    return path + std::wstring(file);
}

}  // namespace

BusinessObject::BusinessObject(ModuleModel model, std::wstring logoFolder)
    : model_(std::move(model)), logoFolder_(std::move(logoFolder)) {}

void BusinessObject::Record(std::wstring_view operation, std::initializer_list<std::wstring> arguments) {
    std::wstring call(operation);
    call += L'(';
    bool first = true;
    for (const std::wstring& argument : arguments) {
        if (!first) {
            call += L", ";
        }
        call += argument;
        first = false;
    }
    call += L')';
    calls_.push_back(std::move(call));
}

HRESULT BusinessObject::RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                                   VARIANT_BOOL* accepted) noexcept {
    return com::Guard([&] {
        Record(L"RegisterUI", {com::ToText(progId), com::ToText(invokeId), Flag(flag)});
        control_ = control;
        SetFlag(accepted, true);
    });
}

HRESULT BusinessObject::UnregisterUI(BSTR invokeId, VARIANT_BOOL registered, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"UnregisterUI", {com::ToText(invokeId), Flag(registered)});
        control_.Reset();
        SetFlag(result, true);
    });
}

HRESULT BusinessObject::GetText(BSTR key, BSTR* text) noexcept {
    return com::Guard([&] {
        com::RequireOut(text);
        const std::wstring name = com::ToText(key);
        *text = com::AllocString(TextCatalog::English().Find(name).value_or(UnknownText(name)));
    });
}

HRESULT BusinessObject::GetDtmInfo(BSTR* dtmInfo) noexcept {
    return com::Guard([&] {
        com::RequireOut(dtmInfo);
        *dtmInfo = com::AllocString(DtmInfoDocument(model_));
    });
}

HRESULT BusinessObject::RequestCloseUI(BSTR invokeId) noexcept {
    return com::Guard([&] {
        Record(L"RequestCloseUI", {com::ToText(invokeId)});
        if (closeRequested_) {
            closeRequested_();
        }
    });
}

HRESULT BusinessObject::GetProperty(BSTR name, VARIANT* value) noexcept {
    return com::Guard([&]() -> HRESULT {
        com::RequireOut(value);
        VariantInit(value);
        const std::wstring property = com::ToText(name);
        const auto setText = [value](std::wstring_view text) {
            value->bstrVal = com::AllocString(text);
            value->vt = VT_BSTR;
        };
        if (property == L"CyclicTimeInterval") {
            value->vt = VT_I4;
            value->lVal = kCyclicTimeIntervalMs;
        } else if (property == L"CompanyLogoPath") {
            setText(Joined(logoFolder_, kCompanyLogo));
        } else if (property == L"DeviceLogoPath") {
            setText(Joined(logoFolder_, kDeviceLogo));
        } else if (property == L"DTMVersionNum") {
            setText(kVersion);
        } else if (property == L"AdditionalInfo") {
            setText(kAdditionalInfo);
        } else {
            return E_INVALIDARG;
        }
        return S_OK;
    });
}

HRESULT BusinessObject::GetNavigation(BSTR progId, long viewMode, BSTR* layoutDescription) noexcept {
    return com::Guard([&] {
        Record(L"GetNavigation", {com::ToText(progId), std::to_wstring(viewMode)});
        com::RequireOut(layoutDescription);
        *layoutDescription = com::AllocString(NavigationDocument(model_));
    });
}

HRESULT BusinessObject::GetViewData(long target, BSTR viewDescription, BSTR* viewData) noexcept {
    return com::Guard([&]() -> HRESULT {
        const std::wstring description = com::ToText(viewDescription);
        Record(L"GetViewData", {std::to_wstring(target), description});
        com::RequireOut(viewData);
        *viewData = nullptr;
        const auto request = ViewRequest::Parse(description);
        if (!request) {
            return E_INVALIDARG;
        }
        *viewData = com::AllocString(ViewDataDocument(model_, *request));
        lastRequest_ = *request;
        ++viewDataRequests_;
        return S_OK;
    });
}

HRESULT BusinessObject::GetUpdateData(long target, long updateNumber, long* nextNumber,
                                      BSTR* viewData) noexcept {
    return com::Guard([&] {
        Record(L"GetUpdateData", {std::to_wstring(target), std::to_wstring(updateNumber)});
        com::RequireOut(nextNumber);
        com::RequireOut(viewData);
        *viewData = com::AllocString(ViewDataDocument(model_, lastRequest_));
        *nextNumber = updateNumber + 1;
    });
}

HRESULT BusinessObject::WriteValue(long target, long parameterId, BSTR value, BSTR* answer) noexcept {
    return com::Guard([&] {
        const std::wstring text = com::ToText(value);
        Record(L"WriteValue", {std::to_wstring(target), std::to_wstring(parameterId), text});
        com::RequireOut(answer);
        model_.writtenValues[parameterId] = text;
        // An empty answer: the value was taken.
        *answer = com::AllocString(L"");
    });
}

HRESULT BusinessObject::ExecuteCommand(long target, long command, BSTR document,
                                       VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        const std::wstring text = com::ToText(document);
        Record(L"ExecuteCommand", {std::to_wstring(target), std::to_wstring(command), text});
        ApplyMonitorOnly(command, text);
        SetFlag(result, true);
    });
}

void BusinessObject::ApplyMonitorOnly(long command, std::wstring_view document) {
    if (command != kCommandMonitorOnlyBlock && command != kCommandMonitorOnly) {
        return;
    }
    const auto attributes = ElementAttributes::Parse(document, L"MonitorOnly");
    if (!attributes) {
        return;
    }
    const bool checked = attributes->Number(L"checked").value_or(0) != 0;
    const long blockIndex = attributes->Number(L"block").value_or(0);
    // Monitoring one segment only ends the monitoring of any other.
    for (Segment& segment : model_.segments) {
        segment.monitored = false;
    }
    if (Segment* segment = model_.SegmentOf(static_cast<int>(blockIndex)); checked && segment != nullptr) {
        segment->monitored = true;
    }
}

HRESULT BusinessObject::ShowMessageBox(long kind, BSTR title, BSTR text, long buttons, long options,
                                       long* answer) noexcept {
    return com::Guard([&] {
        Record(L"ShowMessageBox", {std::to_wstring(kind), com::ToText(title), com::ToText(text),
                                   std::to_wstring(buttons), std::to_wstring(options)});
        com::RequireOut(answer);
        *answer = kAnswerYes;
    });
}

HRESULT BusinessObject::ShowHelp(BSTR contextId) noexcept {
    return com::Guard([&] { Record(L"ShowHelp", {com::ToText(contextId)}); });
}

HRESULT BusinessObject::StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* started) noexcept {
    return com::Guard([&] {
        Record(L"StartMethod", {com::ToText(progId), com::ToText(methodName)});
        SetFlag(started, true);
    });
}

HRESULT BusinessObject::AbortMethod(BSTR reason, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"AbortMethod", {com::ToText(reason)});
        SetFlag(result, true);
    });
}

HRESULT BusinessObject::SendMethodData(BSTR methodData, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"SendMethodData", {com::ToText(methodData)});
        SetFlag(result, true);
    });
}

}  // namespace demo
