#pragma once
#include "diagnosis/views/CQVXAppViewBase.h"
#include "framework/views/CTabbedApplicationViewBase.h"

class CCommonPageCore;
class CGraphOverviewPageEx;

// The view of one fieldbus segment; one view serves all eight, the selection says which. Its first tab
// holds the segment's parameter or diagnosis page by data mode, its second the graph overview. The view
// owns both pages; its tab control only shows them.
class CSegmentView : public CTabbedApplicationViewBase, public CQVXAppViewBase<CSegmentView> {
public:
    static constexpr int kDataTab = 0;
    static constexpr int kGraphTab = 1;

    CSegmentView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex);
    ~CSegmentView() override;

    void Activate() override { OnNavigationSelection(); }
    void Deactivate() override;
    int GetStatus() override { return StatusFromAlertStatus(); }
    void UpdateUI(UpdateKind kind, const std::wstring& xml) override;

    platform::Owned<ICommonPage> CreatePage() override;
    // The first tab lets go of the page before it goes.
    void DestroyPage(int mode) override;
    int GetPageKind() override;
    // With the graph tab shown only the graph follows; otherwise the first tab gets the page of the mode,
    // filled with the segment's data.
    void Show() override;
    // 1 takes the tab strip and the graph page away; any other value brings the strip back.
    void SetHidden(int hide, int, int) override;

    bool IsGraphTabSelected() { return GetCurrentPageIndex() == kGraphTab; }
    // Coming back to the first tab shows the segment and mode selected meanwhile, at once.
    void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) override;

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    // Gives a new page its title, texts, controller and window.
    platform::Owned<ICommonPage> AdoptPage(platform::Owned<CCommonPageCore> page, const wchar_t* titleKey);

    platform::Owned<CGraphOverviewPageEx> graphPage_;
};
