#include "tests/end_to_end/ControlFixture.h"

#include "tests/end_to_end/DiagnosisModule.h"
#include "tests/support/WindowFixtures.h"

namespace end_to_end {

namespace {

constexpr DWORD kPatienceMs = 5000;
// The navigation tag of the module: block 11 (the home view's block) times 65536.
constexpr wchar_t kModuleTag[] = L"720896";
constexpr wchar_t kHomeViewId[] = L"1006";

std::wstring Attribute(std::wstring_view name, std::wstring_view value) {
    return value.empty() ? std::wstring() : L" " + std::wstring(name) + L"='" + std::wstring(value) + L"'";
}

}  // namespace

std::wstring DtmInfoDocument(const DtmInfo& info) {
    return L"<DTMInfo" + Attribute(L"name", info.name) + Attribute(L"state", info.state) +
           Attribute(L"dataSetState", info.dataSetState) + Attribute(L"userLevel", info.userLevel) +
           L" isPrivateDialogEnabled='1' isCommunicating='0' modifiedInDevice='0'/>";
}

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

com::Ptr<RecordingBusinessObject> MakeBusinessObject() {
    auto business = com::Make<RecordingBusinessObject>();
    auto& answers = business->answers;
    answers.texts = {
        {L"DTM_NAME", L"R512K Diagnosis"},
        {L"QVX_VENDOR", L"QVX Instruments"},
        {L"DTM_DESCRIPTION", L"R512K diagnostic module, version %s"},
        {L"HOMEVIEW_TITLE", L"Module overview"},
        {L"ACTIONTEXT_OK", L"OK"},
        {L"ACTIONTEXT_CANCEL", L"Cancel"},
        {L"ACTIONTEXT_APPLY", L"Apply"},
        {L"ACTIONTEXT_HELP", L"Help"},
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

void ControlFixture::SetUp() {
    DiagnosisModule::Get();
    business_ = MakeBusinessObject();
}

void ControlFixture::TearDown() {
    testing_support::PumpMessages();
}

void ControlFixture::Open(HostedControl& control) {
    ASSERT_EQ(control.Embed(), S_OK);
    const FdtAnswer answer = control.Init(business_->Unknown());
    ASSERT_EQ(answer.code, S_OK);
    ASSERT_EQ(answer.result, VARIANT_TRUE);
    ASSERT_TRUE(Eventually([&] { return control.Frame().home != nullptr; }));
}

bool Eventually(const std::function<bool()>& condition) {
    return testing_support::PumpUntil(condition, kPatienceMs);
}

}  // namespace end_to_end
