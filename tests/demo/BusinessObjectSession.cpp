/*
 * Sets up a simulated business object for the tests and wraps its COM calls in helpers that check
 * the result code and return plain values. The recorder, registered in the control's place, stores
 * each pushed update and can pass it on to a handler. Updates arrive while messages are pumped, so
 * a test pumps before it reads what was recorded.
 */
#include "tests/demo/BusinessObjectSession.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/core/Module.h"
#include "tests/support/WindowFixtures.h"

namespace testing_support {

namespace {

std::wstring ProgramFolder() {
    // Cuts the file name and the separator before it: C:\a\b.exe gives C:\a.
    const std::wstring program = platform::ModuleFileName(nullptr);
    return program.substr(0, program.find_last_of(L"\\/"));
}

}  // namespace

std::vector<std::wstring> UpdateRecorder::TextsOf(long kind) const {
    std::vector<std::wstring> texts;
    for (const Received& update : received) {
        if (update.kind == kind) {
            texts.push_back(update.text);
        }
    }
    return texts;
}

HRESULT UpdateRecorder::GetTypeInfoCount(UINT* count) noexcept {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT UpdateRecorder::UpdateUI(long kind, VARIANT data) noexcept {
    // Recorded before the handler runs, so the handler and whatever it calls already find this
    // update in the list.
    received.push_back({kind, com::ToText(data)});
    if (handle) {
        handle(kind, received.back().text);
    }
    return S_OK;
}

void* UpdateRecorder::QueryOther(REFIID iid) noexcept {
    // The object has several interface bases, and the cast fixes which one's pointer leaves as
    // void*; a bare this would not be adjusted to it.
    return iid == __uuidof(IDispatch) ? static_cast<IUpdateUI*>(this) : nullptr;
}

std::wstring Description(int blockIndex, int deviceIndex, int dataMode) {
    return L"<ViewDescription blockIndex='" + std::to_wstring(blockIndex) + L"' deviceIndex='" +
           std::to_wstring(deviceIndex) + L"' dataMode='" + std::to_wstring(dataMode) + L"' paramID='0'/>";
}

std::wstring AttributeOf(IXMLDOMNode* node, std::wstring_view name) {
    // The marker lets a test tell a missing attribute from an empty one.
    return XmlTestDocument::Attribute(node, name).value_or(L"<absent>");
}

BusinessObjectSession::BusinessObjectSession()
    : object_(com::Make<demo::BusinessObject>(demo::ModuleModel::Simulated(), ProgramFolder())),
      data_(com::Query<IDtmUiData>(object_->Unknown())),
      method_(com::Query<IDtmUiMethod>(object_->Unknown())) {}

BusinessObjectSession::~BusinessObjectSession() {
    // The object holds the recorder while it is registered.
    object_->DropRegistration();
}

void BusinessObjectSession::Register() {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    // ASSERT returns from the function on failure, which is why Register is void; a test that must
    // stop as well has to check for itself.
    ASSERT_EQ(com::Query<IDtmUiRegistration>(object_->Unknown())
                  ->RegisterUI(com::Bstr(L"Test.Control").Get(), com::Bstr(L"{invoke}").Get(),
                               recorder_.Get(), VARIANT_TRUE, &accepted),
              S_OK);
    EXPECT_EQ(accepted, VARIANT_TRUE);
}

XmlTestDocument BusinessObjectSession::ViewData(int blockIndex, int deviceIndex, int dataMode) {
    com::Bstr viewData;
    EXPECT_EQ(data_->GetViewData(kTarget, com::Bstr(Description(blockIndex, deviceIndex, dataMode)).Get(),
                                 viewData.Out()),
              S_OK);
    return XmlTestDocument(viewData.View());
}

std::wstring BusinessObjectSession::Write(long parameterId, std::wstring_view value) {
    com::Bstr answer;
    // Only the call must succeed here; whether the object took the value is told by the answer,
    // which the caller judges.
    EXPECT_EQ(data_->WriteValue(kTarget, parameterId, com::Bstr(value).Get(), answer.Out()), S_OK);
    return answer.Str();
}

void BusinessObjectSession::Command(long command, std::wstring_view document) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(data_->ExecuteCommand(kTarget, command, com::Bstr(document).Get(), &done), S_OK);
}

bool BusinessObjectSession::PumpUntilDelivered() {
    // The condition is asked again while messages are pumped, and the result is false if the
    // updates never all arrive.
    return PumpUntil([&] { return object_->UpdatesDelivered(); });
}

}  // namespace testing_support
