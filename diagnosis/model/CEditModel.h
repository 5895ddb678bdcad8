#pragma once
#include <windows.h>

#include <string>

#include "DtmUiInterfaces.h"
#include "diagnosis/controls/CCustomControlFactory.h"
#include "diagnosis/model/CMethodProxy.h"
#include "diagnosis/model/CTimerView.h"
#include "framework/frame/CEditModelBase.h"
#include "platform/com/Object.h"

class INavigationArea;
struct NavigationEntry;

// The device application's edit model: it builds the device user interface on the frame's areas, turns UI
// events into value writes and commands to the business object, follows its pushed updates and runs the
// refresh and report timers while the device is online.
class CEditModel : public CEditModelBase {
public:
    static constexpr UINT_PTR kRefreshTimer = 100;
    static constexpr UINT_PTR kReportTimer = 101;
    static constexpr UINT kReportIntervalMs = 10000;
    static constexpr long kTarget = 2;

    CEditModel();
    ~CEditModel() override;

    void CreateUI() override;
    void UpdateUI(UpdateKind kind, const std::wstring& text) override;
    void Stop() override;
    bool HandleEvent(CUIEventBase* event) override;
    void ShowHelp(int viewId, int contextId) override;

    bool OnAction(CActionEvent* event) override;
    bool OnViewActivated(CViewActivatedEvent* event) override;
    bool OnTextDataSet(CTextDataSetEvent* event) override;
    bool OnBitEnumSet(CBitEnumSetEvent* event) override;
    bool OnComboBoxSet(CComboBoxSetEvent* event) override;

    void SetState(const std::wstring& state);
    void RefreshNavigation(bool force);
    void RefreshActiveView();
    void SendViewDescription();
    void SetMonitorOnly(bool checked);
    void UpdateNavigationButtons();
    void UpdateApplyButtons();
    void StartRefreshTimer();
    void StartReportTimer();
    void StopRefreshTimer();
    void StopReportTimer();
    void OnTimer(UINT_PTR id);

private:
    void SetupViewModeTabs();
    void SetupIdentificationArea();
    void SetupActionButtons();
    void SetupToolbar();
    void CreateViews();
    void CreateTimerWindow();
    void ShowDataSource();

    bool WriteValue(CUIEventBase* event, const std::wstring& tag, const std::wstring& value);
    void Execute(long command, const std::wstring& document);
    bool AskBeforeClosingMethod();
    void Apply();
    void Cancel();
    void Ok();
    void ToggleHexDisplay(CActionEvent* event);
    void RequestClose();
    void SelectNextItem() { SelectSibling(true); }
    void SelectPreviousItem() { SelectSibling(false); }
    void SelectSibling(bool next);
    // The business object's comparison and export, when it offers its data interface.
    void Compare();
    void Export();
    void GotoDevice();
    void GotoSegment();
    INavigationArea* Tree() const;
    // The selected tree item's entry, with its block and device index; false without one.
    bool SelectedEntry(NavigationEntry*& entry, int& block, int& device) const;
    std::wstring PropertyText(const wchar_t* name) const;
    std::wstring Text(const wchar_t* key) const;
    void OnRefreshTimer();
    void OnReportTimer();

    UINT cyclicInterval_ = 0;
    UINT reportInterval_ = 0;
    long target_ = 0;
    CMethodProxy methodProxy_;
    std::wstring navigationDocument_;
    bool refreshSuppressed_ = false;
    com::Ptr<IDtmUiData> data_;
    int hexOnImage_ = 0;
    int hexOffImage_ = 0;
    CCustomControlFactory customControlFactory_;
    CTimerView timerWindow_;
};
