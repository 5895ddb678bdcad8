#pragma once
#include <string>

#include "diagnosis/pages/CColumnPageCore.h"
#include "diagnosis/pages/CCommonPage.h"
#include "resource.h"

// The diagnosis page of the device and transducer-block views: values under Actual, Pre Alert and Alert.
// On the transducer block (block 10), which carries the module's self test, failed tests replace the large
// status icon by the failure icon and are listed in red below the rows.
class CDeviceSTBDiagnosisPage
    : public CCommonPage<CDeviceSTBDiagnosisPage, IDD_DIAGNOSIS_PAGE, CColumnPageCore> {
public:
    CDeviceSTBDiagnosisPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex, int deviceIndex);

    void ApplyViewDocument(IXMLDOMDocument2* document) override;
    void ArrangeControls() override;

    int GetBlockIndex() const noexcept { return blockIndex_; }
    int GetDeviceIndex() const noexcept { return deviceIndex_; }
    HWND GetFailedTestTextWindow() const noexcept { return failedTestText_; }
    HWND GetFailedTestIconWindow() const noexcept { return failedTestIcon_; }
    HWND GetFailureIconWindow() const noexcept { return failureIcon_; }
    const std::wstring& GetFailedTests() const noexcept { return failedTests_; }

    // The failed tests of a view data document, one per line; false when the document cannot be read.
    static bool ParseSelfTest(const std::wstring& xml, std::wstring& failedTests);
    static bool ParseSelfTest(IXMLDOMDocument2* document, std::wstring& failedTests);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    bool CarriesSelfTest() const noexcept;
    void ShowFailedTests(const std::wstring& text);
    void PlaceSelfTestBlock();

    int blockIndex_;
    int deviceIndex_;
    HWND failedTestIcon_ = nullptr;
    HWND failureIcon_ = nullptr;
    HWND failedTestText_ = nullptr;
    std::wstring failedTests_;
};
