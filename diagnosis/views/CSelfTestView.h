#pragma once
#include <string>

#include "diagnosis/views/CQVXAppViewBase.h"
#include "diagnosis/views/CFixedLayoutViewCore.h"
#include "platform/win/Handles.h"
#include "resource.h"

// How the module's self test went: a large icon, a title in the colour of the outcome, and the tests that
// failed. It asks for the self-test data of block 10 when it is activated and whenever the
// connection comes up or the device has been configured.
class CSelfTestView : public CFixedLayoutView<CSelfTestView, IDD_SELF_TEST_VIEW>,
                      public CQVXAppViewBase<CSelfTestView> {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kNoResult = 0xFFFF;
    static constexpr COLORREF kPassedColour = RGB(0, 0xFF, 0);
    static constexpr COLORREF kFailedColour = RGB(0xFF, 0, 0);

    CSelfTestView(com::Ptr<IDtmUiServices2> dtm, int target);

    platform::Owned<ICommonPage> CreatePage() override { return nullptr; }
    int GetPageKind() override;
    void Show() override;

    void Activate() override;
    void RefreshStatus(int controlId) override;
    void UpdateUI(UpdateKind kind, const std::wstring& xml) override;

    int GetSelfTestStatus() const noexcept { return selfTestStatus_; }
    const std::wstring& GetFailedTests() const noexcept { return failedTests_; }
    // Shows the result of a view data document; a document without a readable alertStatus raises and
    // changes nothing.
    void ApplyResult(const std::wstring& xml);

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    // Makes the list as tall as its lines (never shorter than the dialog made it), its frame with it,
    // and the scroll range reach the frame's end.
    void PlaceList();

    int selfTestStatus_ = kNoResult;
    std::wstring failedTests_;
    HWND statusIcon_ = nullptr;
    HWND listFrame_ = nullptr;
    // The list's, the frame's and the view's heights and width as the dialog made them.
    int listHeight_ = 0;
    int frameHeight_ = 0;
    SIZE layout_{};
    win::UniqueFont titleFont_;
};
