#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "DtmUiInterfaces.h"
#include "diagnosis/controls/CCustomControlFactory.h"
#include "diagnosis/model/CBusinessLink.h"
#include "diagnosis/model/CMethodProxy.h"
#include "framework/frame/CEditModelBase.h"
#include "platform/com/Object.h"
#include "platform/win/Timer.h"

class INavigationArea;
class IStatusArea;
struct NavigationEntry;

// The device application's edit model: it builds the device user interface on the frame's areas (again
// whenever the windows come back), writes values and sends commands for the user's actions, follows the
// pushed updates and runs the refresh and report timers while the device is online.
class CEditModel : public CEditModelBase {
public:
    static constexpr UINT_PTR kRefreshTimer = 100;
    static constexpr UINT_PTR kReportTimer = 101;
    static constexpr UINT kReportIntervalMs = 10000;
    static constexpr long kTarget = 2;

    CEditModel();
    ~CEditModel() override;

    void CreateUI() override;
    void ReleaseUI() override;
    void RebuildUI() override;
    // The object that a timer tick keeps alive: the control that holds this model.
    void SetLifetimeAnchor(IUnknown* control) noexcept { timers_.SetLifetimeAnchor(control); }
    // Called when what the model shows has changed: a view activated or refreshed.
    void SetPictureChanged(std::function<void()> changed) { pictureChanged_ = std::move(changed); }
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
    // What Init's start sets up once; the windows are built apart from it, as often as they come back.
    void SetUpState();
    void BuildUI();
    void ShowHexState();
    void RestoreShownState();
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
    void SendEditSession(const std::wstring& eventType, int actionId);

    // Reactions to pushed updates, one per kind; HandlerOf answers null for a kind the model leaves alone.
    using UpdateHandler = void (CEditModel::*)(const std::wstring& text);
    static UpdateHandler HandlerOf(UpdateKind kind);
    IStatusArea* Status() const;
    void TellPictureChanged() const noexcept;
    void OnStateChanged(const std::wstring& text);
    void OnApplyEnable(const std::wstring& text);
    void OnClearStatus(const std::wstring& text);
    void OnViewModeUpdate(const std::wstring& text);
    void OnOperationDone(const std::wstring& text);
    void OnStopTimers(const std::wstring& text);
    void OnErrorMessage(const std::wstring& text);
    void OnProgress(const std::wstring& text);

    UINT cyclicInterval_ = 0;
    UINT reportInterval_ = 0;
    long target_ = 0;
    CMethodProxy methodProxy_;
    std::wstring navigationDocument_;
    bool refreshSuppressed_ = false;
    com::Ptr<IDtmUiData> data_;
    com::Ptr<CBusinessLink> link_;
    std::function<void()> pictureChanged_;
    int hexOnImage_ = 0;
    int hexOffImage_ = 0;
    CCustomControlFactory customControlFactory_;
    win::Timer timers_;
    // What was shown when the windows last went: the tree's mode and entry, and the segment view's tab.
    struct ShownState {
        bool saved = false;
        int viewMode = 0;
        std::wstring entryTag;
        int entryViewId = 0;
        int segmentTab = -1;
    } shown_;
};
