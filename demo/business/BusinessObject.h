#pragma once
// The simulated DTM business object: every interface the control asks of the object handed to Init,
// answered from one module model. It keeps typed limits until Apply or Cancel, refuses limits outside the
// measuring range, runs the segments' alarm optimisation and, while online, lets the values drift and
// tells the registered control. Each call is recorded, so that the demo and its tests can see what the
// control asked for.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "demo/business/AlarmOptimization.h"
#include "demo/business/ModuleModel.h"
#include "demo/business/UpdateChannel.h"
#include "demo/business/ViewRequest.h"
#include "platform/com/Object.h"
#include "platform/core/DeferredDelete.h"

namespace demo {

class BusinessObject : public com::Object<IDtmUiRegistration, IDtmUiServices, IDtmUiServices2, IDtmUiData,
                                          IDtmUiMessageBox, IDtmUiHelp, IDtmUiMethod> {
public:
    // logoFolder holds the two logo bitmaps that GetProperty names.
    BusinessObject(ModuleModel model, std::wstring logoFolder);

    // Called when the user interface asks to be closed.
    void SetCloseRequestHandler(std::function<void()> handler) { closeRequested_ = std::move(handler); }

    const ModuleModel& Model() const noexcept { return model_; }
    // The calls so far, as "Operation(arguments)", oldest first; a demo left open keeps the latest of them.
    const std::vector<std::wstring>& Calls() const noexcept { return calls_; }
    // How many view-data requests have been answered, and the last of them.
    long ViewDataRequests() const noexcept { return viewDataRequests_; }
    const ViewRequest& LastViewRequest() const noexcept { return lastRequest_; }
    // The control that registered and has not unregistered, or null.
    IDtmActiveXControl* RegisteredControl() const noexcept { return control_.Get(); }
    // Lets go of a registered control that is being released without unregistering, as one that refused
    // its release is; it holds this object, so keeping it would keep both.
    void DropRegistration() noexcept;

    // The frame's switches: the module goes online or offline, the user changes; the control is told.
    void SetOnline(bool online);
    void SetUserLevel(std::wstring_view level);
    // One step of the simulation, as the clock makes one while online: the values drift, the control
    // hears of new data and, when an alert came or went, of the state again.
    void Tick();
    static constexpr UINT kTickPeriodMs = 1500;

    // The alarm optimisation while it runs, or null.
    const AlarmOptimization* RunningMethod() const noexcept { return method_ ? &*method_ : nullptr; }
    // How many written values have been refused with an answer.
    long RefusedWrites() const noexcept { return refusedWrites_; }
    // Every update handed to the control so far; whether none waits to be handed over.
    const std::vector<PushedUpdate>& Pushed() const noexcept { return channel_->Pushed(); }
    bool UpdatesDelivered() const noexcept { return channel_->QueueEmpty(); }
    // Drops the calls and updates recorded so far, so that a long run's records do not pile up.
    void ForgetRecords() noexcept;

    // IDtmUiRegistration and IDtmUiServices2
    STDMETHODIMP RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control, VARIANT_BOOL flag,
                            VARIANT_BOOL* accepted) noexcept override;
    STDMETHODIMP UnregisterUI(BSTR invokeId, VARIANT_BOOL registered, VARIANT_BOOL* result) noexcept override;
    // IDtmUiServices and IDtmUiServices2
    STDMETHODIMP GetText(BSTR key, BSTR* text) noexcept override;
    STDMETHODIMP GetDtmInfo(BSTR* dtmInfo) noexcept override;
    // IDtmUiServices2
    STDMETHODIMP RequestCloseUI(BSTR invokeId) noexcept override;
    STDMETHODIMP GetProperty(BSTR name, VARIANT* value) noexcept override;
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

private:
    void Record(std::wstring_view operation, std::initializer_list<std::wstring> arguments);
    void ApplyMonitorOnly(long command, std::wstring_view document);
    // Reports a command's progress and its end to the control, one step after the other.
    void QueueOperation(std::wstring_view message);
    void RunClockWhileOnline();
    // The alert bits of every navigation entry, to see when one changed.
    std::vector<unsigned> EntryAlerts() const;

    ModuleModel model_;
    std::wstring logoFolder_;
    std::function<void()> closeRequested_;
    std::vector<std::wstring> calls_;
    long viewDataRequests_ = 0;
    // The last view asked for: a data-change fetch answers its data again.
    ViewRequest lastRequest_;
    com::Ptr<IDtmActiveXControl> control_;
    // Retired rather than deleted: the object may go while the channel's own timer is being handled.
    platform::Owned<UpdateChannel> channel_ = platform::MakeOwned<UpdateChannel>();
    std::optional<AlarmOptimization> method_;
    long updateNumber_ = 0;
    long refusedWrites_ = 0;
    std::vector<unsigned> reportedAlerts_;
};

}  // namespace demo
