#pragma once
#include <string>

#include "diagnosis/views/CQVXAppViewBase.h"
#include "diagnosis/views/CFixedLayoutViewCore.h"
#include "platform/win/Handles.h"
#include "resource.h"

// The overview of the whole module, filled from the view data of block 11: label, block tag, segment tag
// and status icon of the device, of the system and of every segment.
class CHomeView : public CFixedLayoutView<CHomeView, IDD_HOME_VIEW>, public CQVXAppViewBase<CHomeView> {
public:
    CHomeView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode);

    platform::Owned<ICommonPage> CreatePage() override { return nullptr; }
    int GetPageKind() override;
    void Refresh(bool createControls, int) override;
    void Show() override { Refresh(true, 0); }

    void Activate() override;
    void Deactivate() override;
    void ApplyViewData(const std::wstring& xml) override;
    void UpdateUI(UpdateKind kind, const std::wstring& xml) override { OnUpdate(kind, xml); }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    void SetRowIcon(HWND window, unsigned long alertStatus);

    win::UniqueFont titleFont_;
    win::UniqueIcon preAlertIcon_;
    win::UniqueIcon alertIcon_;
    win::UniqueIcon normalIcon_;
    win::UniqueIcon failureIcon_;
};
