#pragma once
#include <windows.h>

#include <array>
#include <string>

#include "framework/contracts/IInternalUpdateUI.h"
#include "framework/contracts/IStatusArea.h"
#include "platform/win/Window.h"

class ITextResource;

// The frame's bottom bar. From left to right its panes show the connection, whether the device is
// communicating, where the data come from, the data set's state, whether the device holds changes, direct
// mode, the device's status, a progress bar and a message.
class CStatusArea : public IInternalUpdateUI, public IStatusArea {
public:
    CStatusArea();
    ~CStatusArea() override;

    HWND Create(HWND parent);
    // The bar's window; null once the system destroyed it (with its parent) or before it was created.
    HWND GetHwnd() const noexcept { return statusBar_.Hwnd(); }
    void SetTextResource(ITextResource* textResource) noexcept { textResource_ = textResource; }
    int GetHeight() const;
    void Move(int x, int y, int width, int height, bool repaint);

    // Reads the DTM state updates (kind 1); raises when the text is not a DTM information document.
    void UpdateUI(UpdateKind kind, const std::wstring& text) override;

    void SetStatusText(const std::wstring& text) override;
    void SetConnectionState(ConnectionState state) override;
    void SetDataSetState(DataSetState state) override;
    void SetDataSource(DataSource source) override;
    void SetDeviceStatus(DeviceStatus status) override;
    void SetCommunicating(bool communicating) override;
    void SetModifiedInDevice(bool modified) override;
    void SetDirectMode(bool direct) override;
    void ShowProgress(bool show, int position) override;

    static ConnectionState ParseConnectionState(const std::wstring& text);
    static DataSetState ParseDataSetState(const std::wstring& text);
    void SetConnectionStateText(const std::wstring& text) { SetConnectionState(ParseConnectionState(text)); }
    void SetDataSetStateText(const std::wstring& text) { SetDataSetState(ParseDataSetState(text)); }
    void SetCommunicatingText(const std::wstring& text) { SetCommunicating(text == L"1"); }

private:
    // The progress bar is a child of the status bar and goes with it.
    HWND Progress() const noexcept { return statusBar_.Hwnd() != nullptr ? progressBar_ : nullptr; }

    // The bar's panes fit their texts again whenever the bar's size changes, however it is moved.
    class Bar : public win::Window {
    public:
        explicit Bar(CStatusArea& area) noexcept : area_(area) {}

    protected:
        win::Result OnMessage(const win::Message& message) override;

    private:
        CStatusArea& area_;
    };
    void FitPaneTexts();

    // Bound to the bar, so that it forgets the bar's handle when the bar is destroyed with its parent: a
    // handle kept after that could be a stranger's window by the time it is used.
    Bar statusBar_{*this};
    HWND progressBar_ = nullptr;
    // Each pane's text as given; the pane shows as much of it as fits.
    std::array<std::wstring, 10> paneTexts_;
    ITextResource* textResource_ = nullptr;
};
