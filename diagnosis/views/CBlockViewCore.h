#pragma once
#include <windows.h>

#include "diagnosis/views/CQVXAppViewCore.h"
#include "framework/views/CApplicationViewCore.h"
#include "platform/core/DeferredDelete.h"

class CCommonPageCore;

// What the device, transducer-block and resource views share: a dialog view showing one block of the
// module through the data page of the data mode in force, which fills the view. The selection in the
// navigation tree decides block and device; the view owns its page. CBlockView binds it to a template.
class CBlockViewCore : public CApplicationViewCore, public CQVXAppViewCore {
public:
    CBlockViewCore(UINT templateId, com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex,
                   int deviceIndex);

    // Reads the selected entry and shows its page; the view itself never counts as active.
    void Activate() override { OnNavigationSelection(); }
    void Deactivate() override { DeactivatePages(); }
    int GetStatus() override { return StatusFromAlertStatus(); }
    void UpdateUI(UpdateKind kind, const std::wstring& xml) override { OnUpdate(kind, xml); }
    void UpdateEnableState() override { UpdatePagesEnableState(); }

protected:
    HWND OuterWindow() override { return Hwnd(); }
    IUIController* OuterController() override { return GetUIController(); }
    win::Result OnMessage(const win::Message& message) override;
    // Gives a new page its title (from a text key, when there is one), texts and controller, creates its
    // window over the whole view and hands it back as the view's page of the mode.
    platform::Owned<ICommonPage> AdoptPage(platform::Owned<CCommonPageCore> page, const wchar_t* titleKey,
                                           int helpContextId);
};

template <class T, UINT IDD>
class CBlockView : public CBlockViewCore {
public:
    static constexpr UINT kTemplateId = IDD;

    CBlockView(com::Ptr<IDtmUiServices2> dtm, int target, int dataMode, int blockIndex, int deviceIndex)
        : CBlockViewCore(IDD, std::move(dtm), target, dataMode, blockIndex, deviceIndex) {}
};
