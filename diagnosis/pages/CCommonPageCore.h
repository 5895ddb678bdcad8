#pragma once
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "DtmUiInterfaces.h"
#include "diagnosis/controls/IDevicePage.h"
#include "diagnosis/pages/ICommonPage.h"
#include "framework/views/CApplicationViewCore.h"
#include "platform/com/Object.h"
#include "platform/win/Handles.h"

class CQVXParamRowControl;
class IPageHost;

// What every data page of the device views shares: the title in bold Arial, green while the alert status
// is clear, the large alert-status icon, the monitor-only settings of its first view data, and the edit
// permission pushed into its parameter rows and buttons. CCommonPage binds it to a dialog template.
class CCommonPageCore : public CApplicationViewCore, public ICommonPage, public IDevicePage {
public:
    static constexpr COLORREF kClearTitleColour = RGB(0, 0x80, 0);
    static constexpr int kLargeIconSize = 64;

    CCommonPageCore(UINT templateId, DevicePageClass pageClass, IPageHost* host,
                    com::Ptr<IDtmUiServices2> dtm);
    ~CCommonPageCore() override;

    void SetTitle(const std::wstring& title) override { title_ = title; }
    const std::wstring& GetTitle() const noexcept { return title_; }
    void SetAlertStatus(int bits) override { alertStatus_ = bits; }
    int GetAlertStatus() override { return alertStatus_; }
    void SetControlsCreated(bool created) override { controlsCreated_ = created; }
    bool AreControlsCreated() override { return controlsCreated_; }
    // Reads the monitor-only settings of the first view data only; false when they do not read.
    bool InitFromViewData(const std::wstring& viewData) override;
    bool InitFromViewDocument(IXMLDOMDocument2* viewData) override;
    void ShowRowsLeftOut(long shown, long rows) override;
    // The line that says how many rows are shown, once there is one.
    HWND GetRowsLeftOutWindow() const noexcept { return rowsLeftOut_; }
    CApplicationViewCore& View() noexcept override { return *this; }

    // What a view does with a page it made: the title of titleKey (when there is a key and a text resource),
    // the view's texts and controller, the page's window on parent with the help context id.
    void Adopt(ITextResource* texts, IUIController* controller, const wchar_t* titleKey, HWND parent,
               int helpContextId);

    // Every activation brings the edit permission up to date.
    void Activate() override;
    // Redraws the large alert-status icon; a page reports no status of its own.
    void RefreshStatus(int controlId) override;
    // The parameter rows and the buttons follow the edit permission and the online state.
    void UpdateEnableState() override;

    // Lays the rows from below the label column down, in control-id order, and sizes the scroll range to
    // them. Each page class says where its rows start and how it places each kind.
    void ArrangeControls() override;

    DevicePageClass GetDevicePageClass() const override { return pageClass_; }
    // The windows the page holds (its own and every one made inside it) leave room for one more row.
    bool HasRoomForRow() const override;
    bool ShowsMonitorOnlyBox() const noexcept { return showMonitorOnly_; }
    bool IsMonitorOnlyChecked() const noexcept { return monitorOnlyChecked_; }

protected:
    // The columns a page's rows go under, how far one row is from the next and how far a row's second line
    // goes, and whether a text row still has to start a row lower (the first one does).
    struct RowLayout {
        HWND label;
        HWND value;
        int next;
        int extra;
        bool firstText;
    };

    // How far below the label column the first row starts.
    virtual int FirstRowOffset() const = 0;
    // Places one control at y and answers where the next row starts; a control the page does not place
    // answers y.
    virtual int PlaceRow(IFdtControl* control, const std::wstring& type, int y, RowLayout& rows) = 0;
    // The rows every page places alike: texts (the first one a row lower), buttons, bit enumerations with
    // their boxes in bitValueColumn, enumerations (the list twice the value column wide when wide). Any
    // other kind answers nothing.
    std::optional<int> PlaceCommonRow(IFdtControl* control, const std::wstring& type, int y, RowLayout& rows,
                                      HWND bitValueColumn, bool wideEnumerations);
    // Where the row after a parameter row starts: a second line for a row with both alert sides, and one
    // for its column titles.
    static int AfterParameterRow(const CQVXParamRowControl& row, int y, const RowLayout& rows);

    win::Result OnMessage(const win::Message& message) override;
    // The template's dialog initialisation, then the title font and text, the column headers by text key
    // and the status-icon window.
    win::Result InitPage(std::initializer_list<std::pair<int, const wchar_t*>> headers);
    void SetTitleText(const std::wstring& text);
    // Shows a module icon at 64 x 64 in the status-icon window.
    void ShowStatusIcon(int iconId);
    std::wstring TextOfKey(const wchar_t* key) const;
    HWND Item(int id) const noexcept { return GetDlgItem(Hwnd(), id); }
    // An item's rectangle in the page's client coordinates.
    RECT ItemRect(int id) const;
    IPageHost* Host() const noexcept { return host_; }
    void ClearMonitorOnlyChecked() noexcept { monitorOnlyChecked_ = false; }
    // Whether the device is online, as the view showing the page says; true for a page of no view.
    bool IsDeviceOnline() const;

private:
    DevicePageClass pageClass_;
    IPageHost* host_;
    com::Ptr<IDtmUiServices2> dtm_;
    HWND statusIcon_ = nullptr;
    // The module icon the status-icon window shows, 0 for none: a refresh that keeps it does not repaint.
    int shownIconId_ = 0;
    std::wstring title_;
    int alertStatus_ = 0;
    // Whether the title was last asked to paint in the clear colour (alert status 0).
    bool titleClear_ = true;
    bool controlsCreated_ = false;
    bool showMonitorOnly_ = false;
    bool monitorOnlyChecked_ = false;
    bool viewDataRead_ = false;
    win::UniqueFont titleFont_;
    // The page's window and the windows made inside it since, as their parents are told.
    long windows_ = 1;
    HWND rowsLeftOut_ = nullptr;
};
