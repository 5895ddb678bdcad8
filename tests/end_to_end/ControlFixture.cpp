/*
 * Builds the XML documents that a scripted business object answers with, and drives a hosted
 * control through embedding, initialisation, method runs and release. SetUp gives each test a
 * fresh object in business_, filled with default answers by MakeBusinessObject. A test changes
 * those answers before Open to shape what the control starts with, or later to shape what it gets
 * when it asks again. The helpers that start methods or release the control expect a control that
 * Open has already brought up.
 */
#include "tests/end_to_end/ControlFixture.h"

#include <functional>

#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

// Upper bound of one wait in Eventually, so a condition that does not come true costs a test five
// seconds before it fails.
constexpr DWORD kPatienceMs = 5000;
// The navigation tag of the module: block 11 (the home view's block) times 65536.
constexpr wchar_t kModuleTag[] = L"720896";
// ModuleNavigation and DeviceNavigation give their root entry the same view as the number 1006, so
// the three have to change together.
constexpr wchar_t kHomeViewId[] = L"1006";

// Gives the attribute with its leading space, so calls can be chained: label and Module become "
// label='Module'". An empty value drops the attribute altogether instead of writing label=''.
// Values go in unescaped and must not contain an apostrophe, an ampersand or an angle bracket.
std::wstring Attribute(std::wstring_view name, std::wstring_view value) {
    return value.empty() ? std::wstring() : L" " + std::wstring(name) + L"='" + std::wstring(value) + L"'";
}

}  // namespace

// An empty field leaves its attribute out, which is how a test describes a DTM without a user
// level. The last three attributes are the same in each document.
std::wstring DtmInfoDocument(const DtmInfo& info) {
    return L"<DTMInfo" + Attribute(L"name", info.name) + Attribute(L"state", info.state) +
           Attribute(L"dataSetState", info.dataSetState) + Attribute(L"userLevel", info.userLevel) +
           L" isPrivateDialogEnabled='1' isCommunicating='0' modifiedInDevice='0'/>";
}

// Rows keep their order and are not checked for duplicates, so a test can send the same block
// twice and see which row wins.
std::wstring HomeViewData(std::initializer_list<HomeRow> rows) {
    std::wstring document = L"<ViewData alertStatus='0'>";
    for (const HomeRow& row : rows) {
        document += L"<ControlData" + Attribute(L"blockIndex", row.blockIndex) +
                    Attribute(L"label", row.label) + Attribute(L"blockTag", row.blockTag) +
                    Attribute(L"segmentTag", row.segmentTag) + Attribute(L"alertStatus", row.alertStatus) +
                    L"/>";
    }
    return document + L"</ViewData>";
}

std::wstring HomeNavigation() {
    return std::wstring(L"<UILayoutDescription><NavigationArea><Entry tag='") + kModuleTag +
           L"' label='R512K' assignedApplicationViewId='" + kHomeViewId +
           L"' alertStatus='0'/></NavigationArea></UILayoutDescription>";
}

std::wstring NavigationDocument(const std::vector<NavigationItem>& roots) {
    // A std::function held by name lets the lambda call itself for the children; with auto it
    // could not be named inside its own initialiser. Capturing it by reference is fine because it
    // is not used after this function returns.
    const std::function<std::wstring(const NavigationItem&)> entry = [&](const NavigationItem& item) {
        std::wstring text = L"<Entry tag='" + item.tag + L"' label='" + item.label +
                            L"' assignedApplicationViewId='" + std::to_wstring(item.view) +
                            L"' alertStatus='0'>";
        // Children are written before the closing tag, so the XML nests as deep as the items do;
        // an item without children ends the recursion.
        for (const NavigationItem& child : item.children) {
            text += entry(child);
        }
        return text + L"</Entry>";
    };
    std::wstring document = L"<UILayoutDescription><NavigationArea>";
    for (const NavigationItem& root : roots) {
        document += entry(root);
    }
    return document + L"</NavigationArea></UILayoutDescription>";
}

// Device 3, for example, is device 1 of block 2: 2 * 65536 + 1 = 131073. The layout entry sits at
// block 10: 655360.
std::wstring ModuleNavigation() {
    // Tags: block times 65536 plus device.
    return NavigationDocument({{L"R512K",
                                kModuleTag,
                                1006,
                                {{L"Segment 1",
                                  L"65536",
                                  1006,
                                  {{L"Device 1", L"65537", 1006, {}}, {L"Device 2", L"65538", 1006, {}}}},
                                 {L"Segment 2", L"131072", 1008, {{L"Device 3", L"131073", 1008, {}}}},
                                 {kLayoutEntry, L"655360", kLayoutView, {}}}}});
}

// Unlike in ModuleNavigation, each level names a different view here: 1006 for the module, 1003
// for the segment and 1004 for the device.
std::wstring DeviceNavigation() {
    return NavigationDocument({{L"R512K",
                                kModuleTag,
                                1006,
                                {{L"Segment 1", L"65536", 1003, {{L"Device 1", L"65537", 1004, {}}}}}}});
}

// The controls and extra are inserted as ready markup. The order of views matters, since the first
// one is the method's own, and extra lands beside the application area, not inside it.
std::wstring LayoutDocument(std::initializer_list<std::pair<int, std::wstring>> views,
                            std::wstring_view extra) {
    std::wstring document = L"<UILayoutDescription clicked=''><ApplicationArea>";
    for (const auto& [id, controls] : views) {
        document += L"<GenericView viewId='" + std::to_wstring(id) +
                    L"' layoutManager='SingleColumnLayout'>" + controls + L"</GenericView>";
    }
    return document + L"</ApplicationArea>" + std::wstring(extra) + L"</UILayoutDescription>";
}

com::Ptr<RecordingBusinessObject> MakeBusinessObject() {
    auto business = com::Make<RecordingBusinessObject>();
    auto& answers = business->answers;
    // The %s in DTM_DESCRIPTION is filled from the property DTMVersionNum below, which gives
    // "version 2.3.0" in the identification area.
    answers.texts = {
        {L"DTM_NAME", L"R512K Diagnosis"},
        {L"QVX_VENDOR", L"QVX Instruments"},
        {L"DTM_DESCRIPTION", L"R512K diagnostic module, version %s"},
        {L"HOMEVIEW_TITLE", L"Module overview"},
        {L"ACTIONTEXT_OK", L"OK"},
        {L"ACTIONTEXT_CANCEL", L"Cancel"},
        {L"ACTIONTEXT_APPLY", L"Apply"},
        {L"ACTIONTEXT_HELP", L"Help"},
        {L"ACTIONTEXT_BACK", L"Back"},
        {L"ACTIONTEXT_NEXT", L"Next"},
        {L"ACTIONTEXT_GOTODEVICE", L"Go to device"},
        {L"ACTIONTEXT_GOTOSEGMENT", L"Go to segment"},
        {L"DOWNLOADING_WARNING_TITLE", L"Download"},
        {L"DOWNLOADING_WARNING_TEXT", L"Write the changes to the device?"},
        {L"ONLINEUI_MSGBOX_TITLE", L"Method"},
        {L"ONLINEUI_CANNOT_CLOSE_UI", L"A method is running. Close anyway?"},
    };
    answers.properties = {
        {L"CyclicTimeInterval", L"1000"},
        {L"DTMVersionNum", L"2.3.0"},
        {L"AdditionalInfo", L"Field diagnostics"},
    };
    answers.dtmInfo = DtmInfoDocument({});
    answers.navigation = HomeNavigation();
    answers.viewData = HomeViewData({{L"0", L"Module", L"R512K-01", L"", L"0"}});
    return business;
}

// A new object for each test keeps recorded calls and changed answers from carrying over. Tests
// that loop over cases replace it themselves.
void ControlFixture::SetUp() {
    DiagnosisModule::Get();
    business_ = MakeBusinessObject();
}

// Handles what is still queued while business_ exists, so that no leftover message reaches the
// next test.
void ControlFixture::TearDown() {
    testing_support::PumpMessages();
}

// Belongs before Open, which hands the object to the control. The state is the one field that
// differs from the default DTM information.
void ControlFixture::ServeOnlineDevice() {
    business_->answers.dtmInfo = DtmInfoDocument({.state = L"Online"});
    business_->answers.properties[L"CyclicTimeInterval"] = L"100000000";
    business_->answers.navigation = DeviceNavigation();
}

// A failed ASSERT leaves this helper but not the calling test, which goes on with a control that
// is not fully open.
void ControlFixture::Open(HostedControl& control) {
    ASSERT_EQ(control.Embed(), S_OK);
    const FdtAnswer answer = control.Init(business_->Unknown());
    ASSERT_EQ(answer.code, S_OK);
    ASSERT_EQ(answer.result, VARIANT_TRUE);
    // The home view need not exist yet when Init returns, so messages are pumped until it does.
    ASSERT_TRUE(Eventually([&] { return control.Frame().home != nullptr; }));
}

void ControlFixture::StartMethod(HostedControl& control) {
    const FrameWindows frame = control.Frame();
    // Sending instead of posting means the control has handled the click before the next statement
    // runs.
    SendMessageW(frame.control, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(frame.toolbar));
}

void ControlFixture::BuildViews(HostedControl& control, std::wstring_view layout) {
    StartMethod(control);
    ASSERT_EQ(control.UpdateUI(kMethodView, layout), S_OK);
    ASSERT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
    // Clearing comes last, so a test counts its own calls and not those of the method that built
    // the views.
    business_->ClearCalls();
}

void ControlFixture::ExpectReleaseDuring(HostedControl& control, std::wstring_view during,
                                         const std::function<void(HostedControl&)>& trigger) {
    // Taken now because the control is closed by the time its window is checked.
    const HWND window = control.Window();
    bool released = false;
    business_->onCall = [&](const std::wstring& call) {
        if (!released && call.starts_with(during)) {
            // Set before the release, because releasing calls the business object again, for
            // instance to unregister, and would otherwise enter this branch a second time.
            released = true;
            EXPECT_EQ(control.PrepareToRelease().result, VARIANT_TRUE);
            control.Close();
        }
    };
    trigger(control);
    // The callback refers to locals of this function, so it must be gone before they are.
    business_->onCall = nullptr;

    EXPECT_TRUE(released);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_GE(business_->IndexOf(L"Registration.UnregisterUI"), 0);
    testing_support::PumpMessages();
    // The one reference left is business_ itself. The module check after it also needs the test to
    // hold no second control.
    EXPECT_EQ(business_->References(), 1u);
    EXPECT_EQ(DiagnosisModule::Get().CanUnloadNow(), S_OK) << "the control is gone";
}

bool Eventually(const std::function<bool()>& condition) {
    return testing_support::PumpUntil(condition, kPatienceMs);
}

}  // namespace end_to_end
