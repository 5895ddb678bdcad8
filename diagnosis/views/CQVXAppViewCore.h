#pragma once
#include <windows.h>

#include <string>

#include "DtmUiInterfaces.h"
#include "diagnosis/pages/ICommonPage.h"
#include "diagnosis/pages/IPageHost.h"
#include "framework/contracts/UpdateKind.h"
#include "framework/support/Msxml.h"
#include "platform/com/Object.h"
#include "platform/core/DeferredDelete.h"

class IUIController;

// Turns an application-area view into the view of one module block: the block and device the
// user selected, the data mode in force, one data page for that mode, and the ViewDescription request
// whose ViewData answer fills the page. The view owns its pages; a tab control that shows one only looks
// at it. CQVXAppViewBase binds it to the concrete view.
class CQVXAppViewCore : public IPageHost {
public:
    CQVXAppViewCore(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex, int deviceIndex);
    ~CQVXAppViewCore() override;
    CQVXAppViewCore(const CQVXAppViewCore&) = delete;
    CQVXAppViewCore& operator=(const CQVXAppViewCore&) = delete;

    virtual void DestroyPage(int mode);
    // The page of the current data mode, or null when the view has none for it.
    virtual platform::Owned<ICommonPage> CreatePage() = 0;
    virtual int GetPageKind() = 0;
    virtual void Refresh(bool createControls, int);
    virtual void Show();
    void SetHidden(int, int, int) override {}
    // As the controller's edit model says; true without a controller.
    bool IsDeviceOnline() override;

    void SetViewParams(int target, int dataMode, int blockIndex, int deviceIndex);
    // Reads the selected navigation entry (block, device) and the view mode, then shows the page.
    void OnNavigationSelection();
    void OnUpdate(UpdateKind kind, const std::wstring& xml);
    void ApplyUpdateData(const std::wstring& xml);
    std::wstring GetViewData(int target, const std::wstring& viewDescription);
    static std::wstring FormatViewDescription(int blockIndex, int deviceIndex, int dataMode, int paramId);
    int ReadAlertStatus(const std::wstring& viewData);
    int ReadAlertStatus(IXMLDOMDocument2* viewData);
    void DeactivatePages();
    void UpdatePagesEnableState();
    void ResizeToClient();
    // Alert from the alert bits, else pre-alert, else normal.
    int StatusFromAlertStatus() const noexcept;

    int GetTarget() const noexcept { return target_; }
    int GetDataMode() const noexcept { return dataMode_; }
    int GetBlockIndex() const noexcept { return blockIndex_; }
    int GetDeviceIndex() const noexcept { return deviceIndex_; }
    int GetAlertStatus() const noexcept { return alertStatus_; }
    ICommonPage* GetParameterPage() const noexcept { return parameterPage_.get(); }
    ICommonPage* GetDiagnosisPage() const noexcept { return diagnosisPage_.get(); }

protected:
    virtual HWND OuterWindow() = 0;
    virtual IUIController* OuterController() = 0;
    // The page of a data mode (parameter or diagnosis); null for the other modes and for an empty slot.
    ICommonPage* PageOf(int mode) const noexcept;
    // Creates the page of a data mode when its slot is empty and refreshes it, its controls created the first
    // time; answers what the slot holds after the refresh, or null when no page could be made.
    ICommonPage* PreparePage(int mode);
    // Makes the page the view's page of a data mode, in place of the one it had; answers the page.
    ICommonPage* KeepPage(int mode, platform::Owned<ICommonPage> page);
    const com::Ptr<IDtmUiServices2>& Dtm() const noexcept { return dtm_; }

private:
    platform::Owned<ICommonPage>* SlotOf(int mode) noexcept;
    // The page loses its window at once and is freed once the outermost handler has returned.
    static void FreePage(platform::Owned<ICommonPage>& page) noexcept;

    com::Ptr<IDtmUiServices2> dtm_;
    platform::Owned<ICommonPage> parameterPage_;
    platform::Owned<ICommonPage> diagnosisPage_;
    int target_;
    int dataMode_;
    int alertStatus_ = 0;
    int blockIndex_;
    int deviceIndex_;
};
