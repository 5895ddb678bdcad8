#include <windows.h>

#include <gtest/gtest.h>

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/views/CDeviceView.h"
#include "diagnosis/views/ViewIds.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/diagnosis/PageLayoutCheck.h"
#include "tests/diagnosis/ViewDataDocuments.h"
#include "tests/support/WindowCapture.h"

namespace {

using namespace device_testing;

std::wstring Lines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) {
        text += line + L"\n";
    }
    return text;
}

// Each page as it shows its data: a picture for a person, and the checks a picture would fail.
class PageRenderTest : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        splitter.SetSplitterPosition(150);
    }

    void Check(HWND page, const std::wstring& name) {
        ASSERT_TRUE(IsWindow(page));
        EXPECT_FALSE(testing_support::SaveWindowPicture(page, name).empty());
        const auto problems = LayoutProblems(page);
        EXPECT_TRUE(problems.empty()) << Lines(problems);
    }
};

TEST_F(PageRenderTest, DevicePages) {
    bo->viewData = [](const std::wstring& description) {
        return description == Description(1, 1, kDataModeParameter) ? DeviceParameterData(1, 1)
                                                                    : DeviceDiagnosisData(1, 1);
    };
    CDeviceView* view = AddView<CDeviceView>(kViewDevice, kHelpDevice, 2, kDataModeParameter, 1, 1);
    Tree().SetViewMode(kDataModeParameter);
    Select(Tag(1, 1));
    Check(PageWindow(view->GetParameterPage()), L"DeviceParameterPage");
    SetViewMode(kDataModeDiagnosis);
    Check(PageWindow(view->GetDiagnosisPage()), L"DeviceDiagnosisPage");
}

}  // namespace
