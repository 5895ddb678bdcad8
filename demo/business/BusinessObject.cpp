/*
 * Answers the control's calls from one module model and reports changes back through the update
 * channel. Most calls are recorded first and then read or change model_. Push tells the control of
 * state and data changes, while Queue holds what has to follow an answer, such as progress, method
 * views and the enabling of Apply. Typed limits and the limits of a finished optimisation both
 * wait as pending changes until a command applies or drops them. The clock that drives Tick runs
 * only while the module is online and a control is connected.
 */
#include "demo/business/BusinessObject.h"

#include "demo/business/ElementAttributes.h"
#include "demo/business/ModuleDocuments.h"
#include "demo/business/TextCatalog.h"
#include "demo/business/XmlElement.h"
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

// Commands the model answers.
constexpr long kCommandApply = 2;
constexpr long kCommandCancel = 3;
constexpr long kCommandPrint = 8;
constexpr long kCommandCompare = 25;
constexpr long kCommandExport = 26;
// Neither monitoring command has a case in ExecuteCommand: both reach ApplyMonitorOnly through its
// default branch and are handled alike there.
constexpr long kCommandMonitorOnlyBlock = 29;
constexpr long kCommandMonitorOnly = 30;

// A command's progress is reported at these positions of the bar before it is done.
constexpr unsigned kProgressSteps[] = {0, 40, 80, 100};

// Carries only the one attribute that changed, under the same element name as the full
// DtmInfoDocument.
std::wstring StateDocument(std::wstring_view attribute, std::wstring_view value) {
    return XmlElement(L"DTMInfo").Attribute(attribute, value).Text();
}

// The answer the message box gives: the demo runs without a user, so it always agrees.
constexpr long kAnswerYes = IDYES;

// The unknown key marked so that it shows.
std::wstring UnknownText(std::wstring_view key) {
    return L"##" + std::wstring(key);
}

// VARIANT_TRUE is -1, not 1, so flags are compared with the constant here and written with it in
// SetFlag.
std::wstring Flag(VARIANT_BOOL flag) {
    return flag == VARIANT_TRUE ? L"true" : L"false";
}

void SetFlag(VARIANT_BOOL* out, bool value) {
    com::RequireOut(out);
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Adds a backslash only where the folder does not already end in a separator: C:\demo and
// device-logo.bmp give C:\demo\device-logo.bmp. An empty folder gives the bare file name, not a
// path from the root.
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

// Builds text such as UnregisterUI(id, true). The arguments are joined as they are, so a comma
// inside one looks like a separator. Room is made before the new call is added, so the newest call
// is never among those dropped.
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
    DropOldestHalfWhenFull(calls_);
    calls_.push_back(std::move(call));
}

void BusinessObject::ForgetRecords() noexcept {
    // clear alone keeps the vector's capacity; shrink_to_fit asks for the memory back as well.
    calls_.clear();
    calls_.shrink_to_fit();
    channel_->ForgetPushed();
}

// Used both by UnregisterUI and from outside. The clock stops first, so that no tick is started
// for a control that is being let go.
void BusinessObject::DropRegistration() noexcept {
    channel_->StopClock();
    channel_->Connect(nullptr);
    control_.Reset();
}

// Has to run after every change of the online state or of the connection, as SetOnline and
// RegisterUI do. Calling it again while the clock runs changes nothing.
void BusinessObject::RunClockWhileOnline() {
    if (model_.IsOnline() && channel_->Connected()) {
        if (!channel_->ClockRunning()) {
            // The alerts at the start become the baseline, so the first tick reports only what
            // changed since then. A clock already running keeps its own baseline.
            reportedAlerts_ = EntryAlerts();
            channel_->StartClock(kTickPeriodMs, [this] { Tick(); });
        }
    } else {
        channel_->StopClock();
    }
}

// The new state is pushed before the clock is started, so the control hears that the module is
// online before it hears of new data.
void BusinessObject::SetOnline(bool online) {
    model_.state = online ? ModuleModel::kOnline : ModuleModel::kOffline;
    channel_->Push(Update::StateChanged, StateDocument(L"state", model_.state));
    RunClockWhileOnline();
}

void BusinessObject::SetUserLevel(std::wstring_view level) {
    model_.userLevel = level;
    channel_->Push(Update::StateChanged, StateDocument(L"userLevel", model_.userLevel));
}

// The module comes first, then the segments in model order. The fixed order lets Tick compare two
// snapshots position by position.
std::vector<unsigned> BusinessObject::EntryAlerts() const {
    std::vector<unsigned> alerts{model_.ModuleAlertStatus()};
    for (const Segment& segment : model_.segments) {
        alerts.push_back(segment.AlertStatus());
    }
    return alerts;
}

void BusinessObject::Tick() {
    if (!model_.IsOnline()) {
        return;
    }
    // The control may let go of this object while it hears of the change.
    const com::Ptr<IUnknown> alive(Unknown());
    // The drift comes before both reports, so the data update and the alert comparison below see
    // the same new values. Update numbers count up from 1.
    model_.Drift();
    channel_->Push(Update::DataChanged, std::to_wstring(++updateNumber_));
    // A state update lets the control read the navigation again, with the alerts as they are now.
    if (std::vector<unsigned> alerts = EntryAlerts(); alerts != reportedAlerts_) {
        // The new snapshot is stored before the push, so that the same change is not reported
        // again by the next tick.
        reportedAlerts_ = std::move(alerts);
        channel_->Push(Update::StateChanged, StateDocument(L"state", model_.state));
    }
}

// Queues progress at 0, 40, 80 and 100 and then the end, five updates for one command. The work
// itself is not done here; a caller that changes the model does so beforehand.
void BusinessObject::QueueOperation(std::wstring_view message) {
    for (const unsigned position : kProgressSteps) {
        channel_->Queue(
            Update::Progress,
            XmlElement(L"progress").Attribute(L"message", message).Attribute(L"pos", position).Text());
    }
    channel_->Queue(Update::OperationDone, L"");
}

HRESULT BusinessObject::RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                                   VARIANT_BOOL* accepted) noexcept {
    return com::Guard([&] {
        Record(L"RegisterUI", {com::ToText(progId), com::ToText(invokeId), Flag(flag)});
        control_ = control;
        // The channel must be connected before the clock is considered, since RunClockWhileOnline
        // asks it whether a control is there. A later registration takes the place of an earlier
        // one.
        channel_->Connect(control);
        RunClockWhileOnline();
        SetFlag(accepted, true);
    });
}

HRESULT BusinessObject::UnregisterUI(BSTR invokeId, VARIANT_BOOL registered, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"UnregisterUI", {com::ToText(invokeId), Flag(registered)});
        // The registration is dropped whatever the id and the flag say; both are only recorded.
        DropRegistration();
        SetFlag(result, true);
    });
}

// Never fails for an unknown key: Foo comes back as ##Foo, so a missing text can be seen on the
// screen.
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
        // Without a handler the request is only recorded and still succeeds.
        if (closeRequested_) {
            closeRequested_();
        }
    });
}

HRESULT BusinessObject::GetProperty(BSTR name, VARIANT* value) noexcept {
    return com::Guard([&]() -> HRESULT {
        com::RequireOut(value);
        // VariantInit does not release earlier content, so the caller passes a variant that owns
        // nothing. An unknown name leaves it as VT_EMPTY beside E_INVALIDARG.
        VariantInit(value);
        const std::wstring property = com::ToText(name);
        const auto setText = [value](std::wstring_view text) {
            // The type is set only after the string is in place, so the variant never claims a
            // BSTR it does not hold.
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
        // Remembered and counted only once the document has been built. A description that cannot
        // be parsed therefore leaves the last good request in force for GetUpdateData.
        lastRequest_ = *request;
        ++viewDataRequests_;
        return S_OK;
    });
}

// Answers the view of the last GetViewData again with the values of now; target is only recorded.
// The next number follows from the caller's own, 7 giving 8, and not from updateNumber_.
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
        // An empty answer: the value was taken, as a change that Apply writes.
        const std::wstring refusal = model_.WriteLimit(parameterId, text);
        *answer = com::AllocString(refusal);
        // A refused value is reported through the answer text, not as a failed call, and it does
        // not enable Apply.
        if (refusal.empty()) {
            channel_->Queue(Update::ApplyEnable, L"");
        } else {
            ++refusedWrites_;
        }
    });
}

// The result is true for every command, including codes that nothing here handles.
HRESULT BusinessObject::ExecuteCommand(long target, long command, BSTR document,
                                       VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        const std::wstring text = com::ToText(document);
        Record(L"ExecuteCommand", {std::to_wstring(target), std::to_wstring(command), text});
        switch (command) {
            case kCommandApply:
                // The limits are taken over at once and the queued progress only reports it, so a
                // view read during or after the progress shows the applied values.
                model_.ApplyPendingLimits();
                QueueOperation(L"Writing the changed limits to the module");
                break;
            case kCommandCancel: model_.DropPendingLimits(); break;
            case kCommandPrint: QueueOperation(L"Printing the module's parameters"); break;
            case kCommandCompare: QueueOperation(L"Comparing the module with its data set"); break;
            case kCommandExport: QueueOperation(L"Exporting the module's parameters"); break;
            default: ApplyMonitorOnly(command, text); break;
        }
        SetFlag(result, true);
    });
}

// Expects a MonitorOnly element such as one with checked='1' and block='2', which leaves segment 2
// as the only one monitored. A document that does not parse changes nothing, while a missing or
// non-numeric attribute counts as 0.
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
    // With checked at 0, or a block that is no segment, the loop above has already ended all
    // monitoring and nothing is switched on.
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
        const std::wstring name = com::ToText(methodName);
        Record(L"StartMethod", {com::ToText(progId), name});
        const auto segment = AlarmOptimization::SegmentOf(name);
        // One method at a time, and only the one the module knows.
        if (method_ || !segment) {
            // A refusal is a successful call with started set to false; a method already running
            // goes on undisturbed.
            SetFlag(started, false);
            return;
        }
        method_.emplace(model_, *segment, Joined(logoFolder_, kDeviceLogo));
        SetFlag(started, true);
        // The first view follows once the control has taken the answer and is ready to show it.
        channel_->Queue(Update::MethodView, method_->View(model_));
    });
}

// The result tells whether a method was running. Proposals reach the model only on Finish, so
// dropping the method is enough. No MethodEnd is queued here, unlike an abort pressed inside the
// view.
HRESULT BusinessObject::AbortMethod(BSTR reason, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        Record(L"AbortMethod", {com::ToText(reason)});
        SetFlag(result, method_.has_value());
        method_.reset();
    });
}

HRESULT BusinessObject::SendMethodData(BSTR methodData, VARIANT_BOOL* result) noexcept {
    return com::Guard([&] {
        const std::wstring document = com::ToText(methodData);
        Record(L"SendMethodData", {document});
        // Set before the reply is handled, because both Finish and Abort reset method_ below.
        SetFlag(result, method_.has_value());
        if (!method_) {
            return;
        }
        const AlarmOptimization::Outcome outcome = method_->Reply(document);
        if (outcome == AlarmOptimization::Outcome::Aborted) {
            // The user left the method: it ends, and nothing it proposed is kept.
            method_.reset();
            channel_->Queue(Update::MethodEnd, L"");
            return;
        }
        if (outcome != AlarmOptimization::Outcome::Finished) {
            // Also a view that stays is sent again: the control keeps the method view read-only until then.
            channel_->Queue(Update::MethodView, method_->View(model_));
            return;
        }
        // The proposal has to be read before method_ is reset. It replaces a pending change typed
        // earlier for the same parameter and leaves other pending changes alone.
        for (const auto& [id, fraction] : method_->Proposal(model_)) {
            model_.pendingLimits[id] = fraction;
        }
        method_.reset();
        channel_->Queue(Update::MethodEnd, L"");
        channel_->Queue(Update::ApplyEnable, L"");
    });
}

}  // namespace demo
