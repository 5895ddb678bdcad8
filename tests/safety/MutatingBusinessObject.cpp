#include "tests/safety/MutatingBusinessObject.h"

#include <array>
#include <climits>
#include <utility>

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace safety {

namespace {

constexpr std::size_t kShownArgument = 80;

// QueryInterface, spoilt: no interface, or success with none.
constexpr int kNoInterface = 0;

std::wstring Shown(std::wstring_view text) {
    return text.size() > kShownArgument ? std::wstring(text.substr(0, kShownArgument)) + L"..."
                                        : std::wstring(text);
}

bool IsInteger(std::wstring_view text) {
    if (text.starts_with(L'-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring_view::npos;
}

// The kind of a spoilt answer, from what was done to it.
std::wstring KindOf(std::wstring_view how) {
    const std::size_t quote = how.find(L" set to '");
    if (how.starts_with(L"attribute ") && quote != std::wstring_view::npos) {
        const std::wstring_view value = how.substr(quote + 9, how.size() - quote - 10);
        return value.empty()      ? L"attribute emptied"
               : IsInteger(value) ? L"attribute an integer across its type's range"
                                  : L"attribute a number or text a reader refuses";
    }
    constexpr std::array<std::pair<std::wstring_view, std::wstring_view>, 15> kStarts = {{
        {L"E_NOINTERFACE", L"interface refused"},
        {L"S_OK and a null interface", L"interface refused"},
        {L"cut short", L"cut short"},
        {L"text replaced", L"text replaced"},
        {L"raw ", L"raw markup inserted"},
        {L"text '", L"text after a tag"},
        {L"root ", L"root renamed"},
        {L"no XML", L"no XML at all"},
        {L"elements ", L"elements swapped"},
        {L"E_", L"call failing"},
        {L"S_FALSE", L"call failing quietly"},
        {L"a null BSTR", L"null answer"},
        {L"a wrong flag", L"wrong flag or number"},
        {L"text with ", L"text inserted"},
        {L"a variant of type", L"variant of a wrong type"},
    }};
    for (const auto& [start, kind] : kStarts) {
        if (how.starts_with(start)) {
            return std::wstring(kind);
        }
    }
    constexpr std::array<std::pair<std::wstring_view, std::wstring_view>, 4> kEnds = {{
        {L" dropped", L" dropped"},
        {L" set to huge", L" huge"},
        {L" deep", L" nested deep"},
        {L" times", L" duplicated"},
    }};
    const std::wstring_view subject = how.starts_with(L"attribute") ? L"attribute" : L"element";
    for (const auto& [end, kind] : kEnds) {
        if (how.ends_with(end)) {
            return std::wstring(subject) + std::wstring(kind);
        }
    }
    return how.find(L"ends with") != std::wstring_view::npos ? L"markup in an attribute" : std::wstring(how);
}

const wchar_t* FaultName(Fault fault) {
    switch (fault) {
        case Fault::Mutate: return L"mutated";
        case Fault::Fail: return L"E_FAIL";
        case Fault::BadPointer: return L"E_POINTER";
        case Fault::QuietFailure: return L"S_FALSE and no answer";
        case Fault::NullAnswer: return L"a null BSTR";
        case Fault::None: break;
    }
    return L"good";
}

bool LooksLikeXml(std::wstring_view text) {
    return text.find(L'<') != std::wstring_view::npos;
}

}  // namespace

MutatingBusinessObject::MutatingBusinessObject(std::uint32_t seed, com::Ptr<demo::BusinessObject> good)
    : random_(seed), good_(std::move(good)), relay_(com::Make<testing_support::UpdateRecorder>()) {
    relay_->handle = [this](long kind, const std::wstring& received) {
        // A copy: received may be the recorder's own text, which is cleared before the update is passed on.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const std::wstring text = received;
        relay_->received.clear();
        Push(kind, text);
    };
}

MutatingBusinessObject::~MutatingBusinessObject() {
    DropRegistration();
}

void MutatingBusinessObject::DropRegistration() noexcept {
    control_.Reset();
    if (good_) {
        good_->DropRegistration();
    }
}

void MutatingBusinessObject::Note(std::wstring_view operation, std::wstring_view what,
                                  std::wstring_view how) {
    ++mutations_;
    ++byKind_[KindOf(how)];
    log_.push_back(std::wstring(operation) + L"(" + Shown(what) + L"): " + std::wstring(how));
    if (onSpoilt) {
        onSpoilt(log_.back());
    }
}

Fault MutatingBusinessObject::Decide(std::wstring_view operation, bool answersText) {
    if (!forcedOperation_.empty() && operation == forcedOperation_) {
        return forced_ == Fault::Mutate && !answersText ? Fault::Fail : forced_;
    }
    if (!mutating_ || std::uniform_real_distribution<double>(0, 1)(random_) >= chance_) {
        return Fault::None;
    }
    // Mostly spoilt documents, which is where the variety lies; now and then a failing call.
    constexpr std::array<Fault, 4> kFailures = {Fault::Fail, Fault::BadPointer, Fault::QuietFailure,
                                                Fault::NullAnswer};
    if (answersText && Below(4) != 0) {
        return Fault::Mutate;
    }
    return kFailures[static_cast<std::size_t>(Below(static_cast<int>(kFailures.size())))];
}

HRESULT MutatingBusinessObject::Answer(std::wstring_view operation, std::wstring_view what, bool document,
                                       BSTR* out, const std::function<HRESULT()>& good) {
    const HRESULT code = good();
    if (out == nullptr || FAILED(code)) {
        return code;
    }
    const Fault fault = Decide(operation, true);
    switch (fault) {
        case Fault::None: return code;
        case Fault::Mutate: {
            const std::wstring text = com::Bstr::Adopt(std::exchange(*out, nullptr)).Str();
            const Mutation mutation =
                document && LooksLikeXml(text) ? mutator_.MutateDocument(text) : mutator_.MutateText(text);
            *out = com::AllocString(mutation.text);
            Note(operation, what, mutation.description);
            return code;
        }
        case Fault::NullAnswer:
        case Fault::QuietFailure:
        case Fault::Fail:
        case Fault::BadPointer: {
            // A failing object leaves nothing in its out-parameter for the caller to own.
            com::Bstr::Adopt(std::exchange(*out, nullptr));
            Note(operation, what, FaultName(fault));
            constexpr std::array<HRESULT, 4> kCodes = {E_FAIL, E_POINTER, S_FALSE, S_OK};
            return kCodes[static_cast<std::size_t>(fault) - static_cast<std::size_t>(Fault::Fail)];
        }
    }
    return code;
}

HRESULT MutatingBusinessObject::AnswerValue(std::wstring_view operation, std::wstring_view what,
                                            const std::function<HRESULT()>& good,
                                            const std::function<void()>& spoil) {
    const Fault fault = Decide(operation, false);
    switch (fault) {
        case Fault::Fail: Note(operation, what, FaultName(fault)); return E_FAIL;
        case Fault::BadPointer: Note(operation, what, FaultName(fault)); return E_POINTER;
        case Fault::QuietFailure: Note(operation, what, FaultName(fault)); return S_FALSE;
        case Fault::NullAnswer:
        case Fault::Mutate: {
            // The call happens; its flag or number is a wrong one.
            const HRESULT code = good();
            if (SUCCEEDED(code)) {
                spoil();
                Note(operation, what, L"a wrong flag or number");
            }
            return code;
        }
        case Fault::None: break;
    }
    return good();
}

HRESULT MutatingBusinessObject::Push(long kind, const std::wstring& text) {
    if (control_ == nullptr) {
        return E_UNEXPECTED;
    }
    // The control may let go of this object while it takes the update.
    const com::Ptr<IUpdateUI> control = control_;
    const std::wstring what = std::to_wstring(kind);
    com::Variant data(text);
    switch (Decide(L"UpdateUI", true)) {
        case Fault::None: break;
        case Fault::Mutate: {
            const Mutation mutation =
                LooksLikeXml(text) ? mutator_.MutateDocument(text) : mutator_.MutateText(text);
            data = com::Variant(mutation.text);
            Note(L"UpdateUI", what, mutation.description);
            break;
        }
        case Fault::NullAnswer: {
            VARIANT null{};
            null.vt = VT_BSTR;
            null.bstrVal = nullptr;
            Note(L"UpdateUI", what, L"a null BSTR");
            return control->UpdateUI(kind, null);
        }
        case Fault::QuietFailure:
        case Fault::Fail:
        case Fault::BadPointer: {
            // Not a text at all: empty, null, a number out of every range, or a null object.
            constexpr std::array<VARTYPE, 4> kTypes = {VT_EMPTY, VT_NULL, VT_R8, VT_UNKNOWN};
            VARIANT other{};
            other.vt = kTypes[static_cast<std::size_t>(Below(static_cast<int>(kTypes.size())))];
            if (other.vt == VT_R8) {
                other.dblVal = 1e308;
            }
            Note(L"UpdateUI", what, L"a variant of type " + std::to_wstring(other.vt));
            return control->UpdateUI(kind, other);
        }
    }
    return control->UpdateUI(kind, data.Get());
}

HRESULT MutatingBusinessObject::QueryInterface(REFIID iid, void** out) noexcept {
    const bool business = iid != __uuidof(IUnknown);
    if (out != nullptr && business && Decide(L"QueryInterface", false) != Fault::None) {
        *out = nullptr;
        const bool none = Below(2) == kNoInterface;
        Note(L"QueryInterface", L"", none ? L"E_NOINTERFACE" : L"S_OK and a null interface");
        return none ? E_NOINTERFACE : S_OK;
    }
    return Object::QueryInterface(iid, out);
}

HRESULT MutatingBusinessObject::RegisterUI(BSTR progId, BSTR invokeId, IDtmActiveXControl* control,
                                           VARIANT_BOOL flag, VARIANT_BOOL* accepted) noexcept {
    return AnswerValue(
        L"RegisterUI", L"",
        [&] {
            control_ = com::Query<IUpdateUI>(control);
            return com::Query<IDtmUiRegistration>(good_->Unknown())
                ->RegisterUI(progId, invokeId, relay_.Get(), flag, accepted);
        },
        [&] { *accepted = Below(2) == 0 ? VARIANT_FALSE : static_cast<VARIANT_BOOL>(1); });
}

HRESULT MutatingBusinessObject::UnregisterUI(BSTR invokeId, VARIANT_BOOL registered,
                                             VARIANT_BOOL* result) noexcept {
    // Unregistering always lets go of the control: a refusal must not keep the two alive.
    control_.Reset();
    return AnswerValue(
        L"UnregisterUI", L"",
        [&] {
            return com::Query<IDtmUiRegistration>(good_->Unknown())
                ->UnregisterUI(invokeId, registered, result);
        },
        [&] { *result = VARIANT_FALSE; });
}

HRESULT MutatingBusinessObject::GetText(BSTR key, BSTR* text) noexcept {
    return Answer(L"GetText", com::ToText(key), false, text, [&] { return good_->GetText(key, text); });
}

HRESULT MutatingBusinessObject::GetDtmInfo(BSTR* dtmInfo) noexcept {
    return Answer(L"GetDtmInfo", L"", true, dtmInfo, [&] { return good_->GetDtmInfo(dtmInfo); });
}

HRESULT MutatingBusinessObject::RequestCloseUI(BSTR invokeId) noexcept {
    return AnswerValue(
        L"RequestCloseUI", L"", [&] { return good_->RequestCloseUI(invokeId); }, [] {});
}

HRESULT MutatingBusinessObject::GetProperty(BSTR name, VARIANT* value) noexcept {
    const std::wstring property = com::ToText(name);
    const HRESULT code = good_->GetProperty(name, value);
    if (FAILED(code) || value == nullptr) {
        return code;
    }
    if (property == L"CyclicTimeInterval" && cyclicIntervalMs_ != 0) {
        VariantClear(value);
        value->vt = VT_I4;
        value->lVal = cyclicIntervalMs_;
    }
    switch (Decide(L"GetProperty", true)) {
        case Fault::None: return code;
        case Fault::Mutate: {
            // A value that is no text is mutated as an empty one.
            com::Variant text;
            const bool isText = SUCCEEDED(VariantChangeType(text.Out(), value, 0, VT_BSTR));
            const Mutation mutation = mutator_.MutateText(isText ? com::ToText(text.Get().bstrVal) : L"");
            VariantClear(value);
            value->vt = VT_BSTR;
            value->bstrVal = com::AllocString(mutation.text);
            Note(L"GetProperty", property, mutation.description);
            return code;
        }
        case Fault::NullAnswer:
            VariantClear(value);
            value->vt = VT_BSTR;
            value->bstrVal = nullptr;
            Note(L"GetProperty", property, L"a null BSTR");
            return code;
        case Fault::QuietFailure: {
            // A value of another type: empty, a number out of range, a null object.
            constexpr std::array<VARTYPE, 4> kTypes = {VT_EMPTY, VT_NULL, VT_R8, VT_DISPATCH};
            VariantClear(value);
            // Cleared leaves the old pointer in place: a null object must be null.
            *value = VARIANT{};
            value->vt = kTypes[static_cast<std::size_t>(Below(static_cast<int>(kTypes.size())))];
            if (value->vt == VT_R8) {
                value->dblVal = -1e308;
            }
            Note(L"GetProperty", property, L"a variant of type " + std::to_wstring(value->vt));
            return code;
        }
        case Fault::Fail:
        case Fault::BadPointer:
            VariantClear(value);
            Note(L"GetProperty", property, L"a failure");
            return E_FAIL;
    }
    return code;
}

HRESULT MutatingBusinessObject::GetNavigation(BSTR progId, long viewMode, BSTR* layoutDescription) noexcept {
    return Answer(L"GetNavigation", std::to_wstring(viewMode), true, layoutDescription,
                  [&] { return good_->GetNavigation(progId, viewMode, layoutDescription); });
}

HRESULT MutatingBusinessObject::GetViewData(long target, BSTR viewDescription, BSTR* viewData) noexcept {
    return Answer(L"GetViewData", com::ToText(viewDescription), true, viewData,
                  [&] { return good_->GetViewData(target, viewDescription, viewData); });
}

HRESULT MutatingBusinessObject::GetUpdateData(long target, long updateNumber, long* nextNumber,
                                              BSTR* viewData) noexcept {
    return Answer(L"GetUpdateData", std::to_wstring(updateNumber), true, viewData, [&] {
        const HRESULT code = good_->GetUpdateData(target, updateNumber, nextNumber, viewData);
        if (SUCCEEDED(code) && mutating_ && Below(8) == 0) {
            *nextNumber = Below(2) == 0 ? -1 : LONG_MAX;
        }
        return code;
    });
}

HRESULT MutatingBusinessObject::WriteValue(long target, long parameterId, BSTR value, BSTR* answer) noexcept {
    return Answer(L"WriteValue", std::to_wstring(parameterId) + L"=" + com::ToText(value), false, answer,
                  [&] { return good_->WriteValue(target, parameterId, value, answer); });
}

HRESULT MutatingBusinessObject::ExecuteCommand(long target, long command, BSTR document,
                                               VARIANT_BOOL* result) noexcept {
    return AnswerValue(
        L"ExecuteCommand", std::to_wstring(command),
        [&] { return good_->ExecuteCommand(target, command, document, result); },
        [&] { *result = VARIANT_FALSE; });
}

HRESULT MutatingBusinessObject::ShowMessageBox(long kind, BSTR title, BSTR text, long buttons, long options,
                                               long* answer) noexcept {
    return AnswerValue(
        L"ShowMessageBox", com::ToText(title),
        [&] { return good_->ShowMessageBox(kind, title, text, buttons, options, answer); },
        [&] { *answer = Below(2) == 0 ? IDNO : -1; });
}

HRESULT MutatingBusinessObject::ShowHelp(BSTR contextId) noexcept {
    return AnswerValue(
        L"ShowHelp", com::ToText(contextId), [&] { return good_->ShowHelp(contextId); }, [] {});
}

HRESULT MutatingBusinessObject::StartMethod(BSTR progId, BSTR methodName, VARIANT_BOOL* started) noexcept {
    return AnswerValue(
        L"StartMethod", com::ToText(methodName),
        [&] { return good_->StartMethod(progId, methodName, started); },
        [&] { *started = *started == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE; });
}

HRESULT MutatingBusinessObject::AbortMethod(BSTR reason, VARIANT_BOOL* result) noexcept {
    return AnswerValue(
        L"AbortMethod", L"", [&] { return good_->AbortMethod(reason, result); },
        [&] { *result = VARIANT_FALSE; });
}

HRESULT MutatingBusinessObject::SendMethodData(BSTR methodData, VARIANT_BOOL* result) noexcept {
    return AnswerValue(
        L"SendMethodData", com::ToText(methodData), [&] { return good_->SendMethodData(methodData, result); },
        [&] { *result = VARIANT_FALSE; });
}

}  // namespace safety
