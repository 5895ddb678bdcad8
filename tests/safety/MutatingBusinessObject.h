#pragma once
// A business object that answers like a good one (the demo's simulated module, which it wraps) and, while
// mutation is on, spoils its answers by a seeded plan: documents and texts mutated, calls failing with
// E_FAIL or E_POINTER, failing quietly (S_FALSE and nothing in the out-parameter), answering a null BSTR,
// or QueryInterface answering no interface or a null one. The updates the wrapped object pushes pass
// through the same plan before the control hears of them. Every spoilt answer is logged, so that a
// failure can name it.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DtmUiInterfaces.h"
#include "Fdt100.h"
#include "demo/business/BusinessObject.h"
#include "platform/com/Object.h"
#include "tests/demo/BusinessObjectSession.h"
#include "tests/safety/DocumentMutator.h"

namespace safety {

// How one answer is spoilt.
enum class Fault { None, Mutate, Fail, BadPointer, QuietFailure, NullAnswer };

class MutatingBusinessObject final
    : public com::Object<IDtmUiRegistration, IDtmUiServices, IDtmUiServices2, IDtmUiData, IDtmUiMessageBox,
                         IDtmUiHelp, IDtmUiMethod> {
public:
    MutatingBusinessObject(std::uint32_t seed, com::Ptr<demo::BusinessObject> good);
    ~MutatingBusinessObject() override;

    demo::BusinessObject& Good() noexcept { return *good_.Get(); }

    // While on, each answer is spoilt with the given chance (0 to 1).
    void SetMutating(bool on, double chance = 0.5) noexcept {
        mutating_ = on;
        chance_ = chance;
    }
    // From now on the operation (its name, "GetViewData") answers with fault, whatever the plan says.
    void Force(std::wstring_view operation, Fault fault) {
        forcedOperation_ = operation;
        forced_ = fault;
    }
    void ClearForced() { forcedOperation_.clear(); }
    // From now on the control is told to refresh its view this often (0: as the wrapped object says).
    void SetCyclicInterval(long milliseconds) noexcept { cyclicIntervalMs_ = milliseconds; }

    // The spoilt answers since the log was last taken, oldest first; and their number overall.
    std::vector<std::wstring> TakeLog() { return std::exchange(log_, {}); }
    long Mutations() const noexcept { return mutations_; }
    // The spoilt answers so far by kind ("cut short", "E_FAIL", "integer across its type's range", ...).
    const std::map<std::wstring, long>& MutationsByKind() const noexcept { return byKind_; }
    // Told of each spoilt answer as it is given, before the control sees it.
    std::function<void(const std::wstring&)> onSpoilt;

    // Lets go of the registered control and of the wrapped object's registration, which hold each other.
    void DropRegistration() noexcept;

    // An update as the wrapped object or a test pushes it, through the plan, to the registered control.
    HRESULT Push(long kind, const std::wstring& text);
    IUpdateUI* Control() const noexcept { return control_.Get(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override;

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
    // The fault for one answer of operation; Mutate only where the answer is a text.
    Fault Decide(std::wstring_view operation, bool answersText);
    // Runs the good call, then spoils its text answer (may be null) as fault says.
    HRESULT Answer(std::wstring_view operation, std::wstring_view what, bool document, BSTR* out,
                   const std::function<HRESULT()>& good);
    // Spoils a call whose only answer is a flag or number.
    HRESULT AnswerValue(std::wstring_view operation, std::wstring_view what,
                        const std::function<HRESULT()>& good, const std::function<void()>& spoil);
    void Note(std::wstring_view operation, std::wstring_view what, std::wstring_view how);
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    std::mt19937 random_;
    DocumentMutator mutator_{random_};
    com::Ptr<demo::BusinessObject> good_;
    // The wrapped object tells this stand-in of its updates, which go on through the plan.
    com::Ptr<testing_support::UpdateRecorder> relay_;
    com::Ptr<IUpdateUI> control_;
    bool mutating_ = false;
    double chance_ = 0;
    std::wstring forcedOperation_;
    Fault forced_ = Fault::None;
    long cyclicIntervalMs_ = 0;
    std::vector<std::wstring> log_;
    long mutations_ = 0;
    std::map<std::wstring, long> byKind_;
};

}  // namespace safety
