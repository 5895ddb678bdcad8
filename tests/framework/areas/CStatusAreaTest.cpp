/*
 * Drives a real status bar in a host window through the area's setters and update documents, then
 * reads the panes back with status bar messages, so what is checked is what the control holds. The
 * fixture acquires the library icons, creates the area and gives it a text resource before a test
 * body runs; one helper then compares a pane's icon, text and tip together. Within a test the
 * panes keep their state from step to step, so later checks often build on earlier calls. The last
 * test works without the fixture, because there the parent window has to die before the area does.
 */
#include "framework/areas/CStatusArea.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIcon.h"
#include "framework/support/LibraryIconCache.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RectInParent;

// The values are the zero-based part indexes that the SB_ messages take, so they must follow the
// order of the panes in the bar. The enum is unscoped so that a value can be passed straight to a
// message or to a helper taking int.
enum Pane : int {
    kConnection = 0,
    kCommunicating = 1,
    kDataSource = 2,
    kDataSet = 3,
    kModifiedInDevice = 4,
    kDirectMode = 5,
    kDeviceStatus = 6,
    kUnused = 7,
    kProgress = 8,
    kMessage = 9,
};

// What one pane shows.
struct PaneView {
    // No value means that the pane must hold no icon at all, so an empty PaneView {} stands for a
    // pane with neither icon, text nor tip.
    std::optional<LibraryIcon> icon;
    std::wstring text;
    std::wstring tip;
};

// Members are destroyed in reverse order of declaration: the area goes first, while the text
// resource it points to and the host window that holds its bar still exist. Keep status last.
class CStatusAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        AcquireLibraryIcons();
        // ExpectPane compares icon handles, and without the library both sides could be null and
        // compare equal. Stopping here keeps icon checks from passing for that reason.
        ASSERT_NE(GetLibraryIcon(LibraryIcon::Connected), nullptr)
            << "the resource library beside the program";
        // A fatal failure in SetUp skips the test body, so no test sends messages to a null
        // window. TearDown still runs and pairs the icon release with the acquire above.
        ASSERT_NE(status.Create(host.Hwnd()), nullptr);
        status.SetTextResource(&texts);
    }
    void TearDown() override { ReleaseLibraryIcons(); }

    HWND Bar() const { return status.GetHwnd(); }

    std::wstring Text(int pane) const {
        // SB_GETTEXTW is given no buffer size, so the array itself must be long enough. The
        // longest text used here is the long message of 136 characters (18 + 2 * 59); a test with
        // longer texts needs a larger array.
        wchar_t text[256] = {};
        SendMessageW(Bar(), SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::wstring Tip(int pane) const {
        wchar_t tip[256] = {};
        // Unlike the text message, this one takes the buffer size in characters, in the high word
        // beside the pane index in the low word.
        SendMessageW(Bar(), SB_GETTIPTEXTW, MAKEWPARAM(pane, 256), reinterpret_cast<LPARAM>(tip));
        return tip;
    }
    HICON Icon(int pane) const { return reinterpret_cast<HICON>(SendMessageW(Bar(), SB_GETICON, pane, 0)); }

    // The icon is compared by handle and not by its pixels, so the pane must hold the very handle
    // that GetLibraryIcon returns. The trace puts the pane number into any failure, since many
    // calls share these lines.
    void ExpectPane(int pane, const PaneView& expected) const {
        SCOPED_TRACE("pane " + std::to_string(pane));
        EXPECT_EQ(Icon(pane), expected.icon ? GetLibraryIcon(*expected.icon) : nullptr);
        EXPECT_EQ(Text(pane), expected.text);
        EXPECT_EQ(Tip(pane), expected.tip);
    }

    HostWindow host{900, 300};
    CTextProvider texts;
    CStatusArea status;
};

// The right edges are added up from the widths and from the gap the control itself reports, so the
// test doesn't depend on the theme. With a gap of 2 the edges run 120, 146, 288 and so on up to
// 520 for the progress pane.
TEST_F(CStatusAreaTest, TenPanesOfFixedWidthsAndAMessagePaneThatTakesTheRest) {
    int borders[3] = {};
    // SB_GETBORDERS fills three integers: the horizontal border, the vertical border and the gap
    // between panes. Only the third is used below.
    SendMessageW(Bar(), SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    int edges[12] = {};
    // The array offers room for twelve edges, more than the bar should have, so that an extra pane
    // would show up in the returned count and not be cut off.
    ASSERT_EQ(SendMessageW(Bar(), SB_GETPARTS, 12, reinterpret_cast<LPARAM>(edges)), 10);
    const int widths[] = {120, 24, 140, 24, 24, 24, 24, 24, 100};
    int edge = widths[0];
    EXPECT_EQ(edges[0], edge);
    for (int pane = 1; pane < 9; ++pane) {
        edge += borders[2] + widths[pane];
        EXPECT_EQ(edges[pane], edge) << "pane " << pane;
    }
    // An edge of -1 lets the last pane run to the right end of the bar, which is why the table
    // above has nine widths for ten panes.
    EXPECT_EQ(edges[9], -1);
    EXPECT_EQ(GetDlgCtrlID(Bar()), 0xE801);
    EXPECT_GT(status.GetHeight(), 0);

    // The bar is given the height that it reported itself and must still have it after the move;
    // otherwise a frame that stacks its areas by GetHeight would leave a gap or an overlap.
    status.Move(0, 200, 900, status.GetHeight(), true);
    const RECT rect = RectInParent(Bar());
    EXPECT_EQ(rect.bottom - rect.top, status.GetHeight());
}

TEST_F(CStatusAreaTest, EachStateShowsTheIconAndTextOfItsRule) {
    // One row: set is applied to the shared area, then the pane is compared with shows. The name
    // only serves the failure trace.
    struct Case {
        const char* name;
        std::function<void(CStatusArea&)> set;
        int pane;
        PaneView shows;
    };
    using LI = LibraryIcon;
    // The rows with a cast number stand for values that no rule covers. An unknown connection
    // shows as disconnected and an unknown data set state as default, while an unknown source or
    // device status leaves its pane empty. For the three on/off panes the row that switches on
    // must come before the one that switches off, because fill puts no icon there and the second
    // row would otherwise have none to clear.
    const Case cases[] = {
        {"online",
         [](CStatusArea& s) { s.SetConnectionState(ConnectionState::Online); },
         kConnection,
         {LI::Connected, L"Connected", L""}},
        {"going online",
         [](CStatusArea& s) { s.SetConnectionState(ConnectionState::GoingOnline); },
         kConnection,
         {LI::GoingOnline, L"", L""}},
        {"going offline",
         [](CStatusArea& s) { s.SetConnectionState(ConnectionState::GoingOffline); },
         kConnection,
         {LI::GoingOffline, L"", L""}},
        {"aborted",
         [](CStatusArea& s) { s.SetConnectionState(ConnectionState::Aborted); },
         kConnection,
         {LI::Aborted, L"", L""}},
        {"disconnected",
         [](CStatusArea& s) { s.SetConnectionState(ConnectionState::Disconnected); },
         kConnection,
         {LI::Disconnected, L"Disconnected", L""}},
        {"unknown connection",
         [](CStatusArea& s) { s.SetConnectionState(static_cast<ConnectionState>(9)); },
         kConnection,
         {LI::Disconnected, L"Disconnected", L""}},
        {"valid modified",
         [](CStatusArea& s) { s.SetDataSetState(DataSetState::ValidModified); },
         kDataSet,
         {LI::Modified, L"", L"ValidModified"}},
        {"invalid modified",
         [](CStatusArea& s) { s.SetDataSetState(DataSetState::InvalidModified); },
         kDataSet,
         {LI::Invalid, L"", L"InvalidModified"}},
        {"all data loaded",
         [](CStatusArea& s) { s.SetDataSetState(DataSetState::AllDataLoaded); },
         kDataSet,
         {std::nullopt, L"", L"AllDataLoaded"}},
        {"default data set",
         [](CStatusArea& s) { s.SetDataSetState(DataSetState::Default); },
         kDataSet,
         {std::nullopt, L"", L"Default"}},
        {"unknown data set",
         [](CStatusArea& s) { s.SetDataSetState(static_cast<DataSetState>(7)); },
         kDataSet,
         {std::nullopt, L"", L"Default"}},
        {"data set",
         [](CStatusArea& s) { s.SetDataSource(DataSource::DataSet); },
         kDataSource,
         {LI::DataSet, L"Data set", L""}},
        {"data set locked",
         [](CStatusArea& s) { s.SetDataSource(DataSource::DataSetLocked); },
         kDataSource,
         {LI::DataSetLocked, L"Data set locked", L""}},
        {"device",
         [](CStatusArea& s) { s.SetDataSource(DataSource::Device); },
         kDataSource,
         {LI::Device, L"Device", L""}},
        {"device locked",
         [](CStatusArea& s) { s.SetDataSource(DataSource::DeviceLocked); },
         kDataSource,
         {LI::DeviceLocked, L"Device locked", L""}},
        {"unknown source",
         [](CStatusArea& s) { s.SetDataSource(static_cast<DataSource>(5)); },
         kDataSource,
         {std::nullopt, L"", L""}},
        {"failure",
         [](CStatusArea& s) { s.SetDeviceStatus(DeviceStatus::Failure); },
         kDeviceStatus,
         {LI::Failure, L"", L"Failure"}},
        {"functional check",
         [](CStatusArea& s) { s.SetDeviceStatus(DeviceStatus::FunctionalCheck); },
         kDeviceStatus,
         {LI::FunctionalCheck, L"", L"Functional check"}},
        {"off specification",
         [](CStatusArea& s) { s.SetDeviceStatus(DeviceStatus::OffSpecification); },
         kDeviceStatus,
         {LI::OffSpecification, L"", L"Off specification"}},
        {"maintenance",
         [](CStatusArea& s) { s.SetDeviceStatus(DeviceStatus::MaintenanceRequired); },
         kDeviceStatus,
         {LI::MaintenanceRequired, L"", L"Maintenance required"}},
        {"ok",
         [](CStatusArea& s) { s.SetDeviceStatus(DeviceStatus::Ok); },
         kDeviceStatus,
         {LI::DeviceOk, L"", L"OK"}},
        {"unknown status",
         [](CStatusArea& s) { s.SetDeviceStatus(static_cast<DeviceStatus>(0)); },
         kDeviceStatus,
         {std::nullopt, L"", L""}},
        {"communicating",
         [](CStatusArea& s) { s.SetCommunicating(true); },
         kCommunicating,
         {LI::Refreshing, L"", L"Communication with device is in progress"}},
        {"not communicating", [](CStatusArea& s) { s.SetCommunicating(false); }, kCommunicating, {}},
        {"modified in device",
         [](CStatusArea& s) { s.SetModifiedInDevice(true); },
         kModifiedInDevice,
         {LI::ModifiedInDevice, L"", L"Data modified in device"}},
        {"not modified in device",
         [](CStatusArea& s) { s.SetModifiedInDevice(false); },
         kModifiedInDevice,
         {}},
        {"direct mode",
         [](CStatusArea& s) { s.SetDirectMode(true); },
         kDirectMode,
         {LI::DirectMode, L"", L"Direct mode"}},
        {"no direct mode", [](CStatusArea& s) { s.SetDirectMode(false); }, kDirectMode, {}},
    };
    // Each pane is first filled with something else, which the setter must clear.
    const auto fill = [&](int pane) {
        switch (pane) {
            // Some rows set the same state again that is filled in here, such as Online after
            // Online. The left over text written below must vanish then too, so a setter that
            // returned early on an unchanged state would fail.
            case kConnection: status.SetConnectionState(ConnectionState::Online); break;
            case kDataSet: status.SetDataSetState(DataSetState::ValidModified); break;
            case kDataSource: status.SetDataSource(DataSource::DataSet); break;
            case kDeviceStatus: status.SetDeviceStatus(DeviceStatus::Failure); break;
            default: break;
        }
        // Text and tip are written directly to the control, without the area knowing, so the pane
        // is certain to hold something stale when the setter under test runs.
        SendMessageW(Bar(), SB_SETTEXTW, pane, reinterpret_cast<LPARAM>(L"left over"));
        SendMessageW(Bar(), SB_SETTIPTEXTW, pane, reinterpret_cast<LPARAM>(L"left over"));
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fill(test.pane);
        test.set(status);
        ExpectPane(test.pane, test.shows);
    }
    // Nothing ever writes pane 7.
    ExpectPane(kUnused, {});
}

// The icon follows from the state alone, while text and tip come from the text resource. A null
// resource is therefore allowed and gives empty strings, not a missing icon.
TEST_F(CStatusAreaTest, WithoutATextResourceOnlyTheIconsShow) {
    status.SetTextResource(nullptr);
    status.SetConnectionState(ConnectionState::Online);
    status.SetDeviceStatus(DeviceStatus::Failure);
    status.SetCommunicating(true);
    ExpectPane(kConnection, {LibraryIcon::Connected, L"", L""});
    ExpectPane(kDeviceStatus, {LibraryIcon::Failure, L"", L""});
    ExpectPane(kCommunicating, {LibraryIcon::Refreshing, L"", L""});
}

// Both parsers read each text, so a row also shows that a text meant for one falls back in the
// other: "validModified" gives ValidModified as a data set state but Disconnected as a connection.
// Matching is case-sensitive, so "online" and "ValidModified" get the fallbacks Disconnected and
// Default.
TEST_F(CStatusAreaTest, StateTextsAreReadExactly) {
    struct Case {
        const wchar_t* text;
        ConnectionState connection;
        DataSetState dataSet;
    };
    const Case cases[] = {
        {L"Online", ConnectionState::Online, DataSetState::Default},
        {L"GoingOnline", ConnectionState::GoingOnline, DataSetState::Default},
        {L"GoingOffline", ConnectionState::GoingOffline, DataSetState::Default},
        {L"Aborted", ConnectionState::Aborted, DataSetState::Default},
        {L"online", ConnectionState::Disconnected, DataSetState::Default},
        {L"Offline", ConnectionState::Disconnected, DataSetState::Default},
        {L"", ConnectionState::Disconnected, DataSetState::Default},
        {L"validModified", ConnectionState::Disconnected, DataSetState::ValidModified},
        {L"invalidModified", ConnectionState::Disconnected, DataSetState::InvalidModified},
        {L"allDataLoaded", ConnectionState::Disconnected, DataSetState::AllDataLoaded},
        {L"ValidModified", ConnectionState::Disconnected, DataSetState::Default},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CStatusArea::ParseConnectionState(test.text), test.connection)
            << testing::PrintToString(test.text);
        EXPECT_EQ(CStatusArea::ParseDataSetState(test.text), test.dataSet)
            << testing::PrintToString(test.text);
    }
    // "Offline" matches no connection text, so the pane shows the fallback, which happens to be
    // the fitting one.
    status.SetConnectionStateText(L"Offline");
    ExpectPane(kConnection, {LibraryIcon::Disconnected, L"Disconnected", L""});
    status.SetDataSetStateText(L"invalidModified");
    ExpectPane(kDataSet, {LibraryIcon::Invalid, L"", L"InvalidModified"});
    // Here "true" doesn't count as communicating and only "1" fills the pane, although the update
    // document in the next test sets modifiedInDevice with 'true'.
    status.SetCommunicatingText(L"true");
    ExpectPane(kCommunicating, {});
    status.SetCommunicatingText(L"1");
    ExpectPane(kCommunicating, {LibraryIcon::Refreshing, L"", L"Communication with device is in progress"});
}

TEST_F(CStatusAreaTest, StateUpdatesSetWhatTheyCarry) {
    // All four attributes arrive in one document and each reaches its own pane. The later updates
    // in this test rely on the panes as this one leaves them.
    status.UpdateUI(UpdateKind::StateChanged,
                    L"<DTMInfo state='Online' dataSetState='validModified' isCommunicating='1' "
                    L"modifiedInDevice='true'/>");
    ExpectPane(kConnection, {LibraryIcon::Connected, L"Connected", L""});
    ExpectPane(kDataSet, {LibraryIcon::Modified, L"", L"ValidModified"});
    ExpectPane(kCommunicating, {LibraryIcon::Refreshing, L"", L"Communication with device is in progress"});
    ExpectPane(kModifiedInDevice, {LibraryIcon::ModifiedInDevice, L"", L"Data modified in device"});

    // Only isCommunicating, and "0": that pane clears and the others stay.
    status.UpdateUI(UpdateKind::StateChanged,
                    L"<DTMInfo name='x' userLevel='observer' isCommunicating='0'/>");
    ExpectPane(kCommunicating, {});
    ExpectPane(kConnection, {LibraryIcon::Connected, L"Connected", L""});
    ExpectPane(kModifiedInDevice, {LibraryIcon::ModifiedInDevice, L"", L"Data modified in device"});

    // Empty values count as absent.
    status.UpdateUI(UpdateKind::StateChanged, L"<DTMInfo state='' dataSetState='' modifiedInDevice=''/>");
    // If the empty state were parsed like any other text, it would give Disconnected, as the
    // parser table above shows. The unchanged pane proves that the value is skipped before
    // parsing.
    ExpectPane(kConnection, {LibraryIcon::Connected, L"Connected", L""});
    ExpectPane(kDataSet, {LibraryIcon::Modified, L"", L"ValidModified"});
    ExpectPane(kModifiedInDevice, {LibraryIcon::ModifiedInDevice, L"", L"Data modified in device"});

    // Attributes are found anywhere in the document.
    status.UpdateUI(UpdateKind::StateChanged,
                    L"<DTMInfo><Inner state='GoingOffline' modifiedInDevice='0'/></DTMInfo>");
    ExpectPane(kConnection, {LibraryIcon::GoingOffline, L"", L""});
    ExpectPane(kModifiedInDevice, {});

    // Other kinds are not read, whatever they carry.
    status.UpdateUI(UpdateKind::DataChanged, L"<DTMInfo state='Aborted'/>");
    // This text would raise if it were parsed, as the next test shows for a broken document. That
    // the call returns at all is therefore part of the check.
    status.UpdateUI(UpdateKind::ErrorMessage, L"not a document");
    ExpectPane(kConnection, {LibraryIcon::GoingOffline, L"", L""});
}

TEST_F(CStatusAreaTest, AStateUpdateThatCannotBeReadRaisesAfterWhatCameBefore) {
    // A state other than the one in the document is set first, so that a partly applied update
    // would be visible in the pane.
    status.SetConnectionState(ConnectionState::Aborted);
    // The tag is never closed. Although state='Online' can be made out, nothing is applied,
    // because the document must be readable as a whole first.
    EXPECT_ANY_THROW(status.UpdateUI(UpdateKind::StateChanged, L"<DTMInfo state='Online'"));
    ExpectPane(kConnection, {LibraryIcon::Aborted, L"", L""});

    // This document is well formed, but 'yes' is no accepted value for modifiedInDevice. The two
    // attributes applied before it keep their effect: there is no rollback, and a caller that
    // catches the exception has a partly updated bar.
    EXPECT_ANY_THROW(status.UpdateUI(
        UpdateKind::StateChanged, L"<DTMInfo state='Online' isCommunicating='1' modifiedInDevice='yes'/>"));
    ExpectPane(kConnection, {LibraryIcon::Connected, L"Connected", L""});
    ExpectPane(kCommunicating, {LibraryIcon::Refreshing, L"", L"Communication with device is in progress"});
    ExpectPane(kModifiedInDevice, {});
}

TEST_F(CStatusAreaTest, TheMessageAndTheProgressHaveTheirOwnPanes) {
    status.SetStatusText(L"Reading parameters");
    EXPECT_EQ(Text(kMessage), L"Reading parameters");

    // The progress bar is a child window of the status bar, not something drawn in the pane, so it
    // is found and measured as a window of its own.
    const HWND progress = FindWindowExW(Bar(), nullptr, PROGRESS_CLASSW, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(IsWindowVisible(progress));
    RECT pane{};
    // SB_GETRECT answers in the status bar's client coordinates, and the status bar is the
    // progress bar's parent, so the two rectangles can be compared directly. A pane from x 420 to
    // 520 must hold a progress bar from 422 to 518.
    SendMessageW(Bar(), SB_GETRECT, kProgress, reinterpret_cast<LPARAM>(&pane));
    const RECT rect = RectInParent(progress);
    EXPECT_EQ(rect.left, pane.left + 2);
    EXPECT_EQ(rect.top, pane.top + 2);
    EXPECT_EQ(rect.right, pane.right - 2);
    EXPECT_EQ(rect.bottom, pane.bottom - 2);
    // With TRUE the message returns the low limit and with FALSE the high one, so positions are
    // percentages from 0 to 100.
    EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 100);

    status.ShowProgress(true, 40);
    EXPECT_TRUE(IsWindowVisible(progress));
    EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 40);
    // Hiding ignores the position passed with it: the bar keeps 40 and doesn't take 70.
    status.ShowProgress(false, 70);
    EXPECT_FALSE(IsWindowVisible(progress));
    EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 40);
}

// A business object whose every text is longer than any pane.
class LongTexts : public ITextResource {
public:
    std::wstring GetTextByKey(const std::wstring& key) override { return key + kTail; }
    // The id stays at the front of the text, so a pane filled from the wrong id is noticed even
    // after the text has been cut: id 11 gives "Text 11 as the device's...".
    std::wstring GetTextById(int id) override { return L"Text " + std::to_wstring(id) + kTail; }
    static constexpr wchar_t kTail[] = L" as the device's own documentation words it, at some length";
};

TEST_F(CStatusAreaTest, APaneTextLongerThanItsPaneEndsInAnEllipsisAndIsWholeInThePanesTip) {
    // This resource dies with the test body, while the area lives on in the fixture. The fixture's
    // own resource is set again before the end, so the area isn't left pointing to a dead object.
    LongTexts longTexts;
    status.SetTextResource(&longTexts);
    status.Move(0, 200, 900, status.GetHeight(), true);
    const std::wstring message = std::wstring(L"Reading parameters") + LongTexts::kTail + LongTexts::kTail;
    status.SetConnectionState(ConnectionState::Online);
    status.SetDataSource(DataSource::DeviceLocked);
    status.SetStatusText(message);
    // Text id 0 is the one asked for when Online is shown and id 11 the one for DeviceLocked. The
    // message is passed in directly and comes from no resource.
    const std::pair<int, std::wstring> panes[] = {{kConnection, longTexts.GetTextById(0)},
                                                  {kDataSource, longTexts.GetTextById(11)},
                                                  {kMessage, message}};
    // An ASSERT inside this lambda leaves only the lambda, so the remaining panes are still
    // checked after one has failed.
    const auto expectFitted = [&](int pane, const std::wstring& whole) {
        SCOPED_TRACE("pane " + std::to_string(pane));
        const std::wstring shown = Text(pane);
        ASSERT_TRUE(shown.ends_with(L"...")) << testing::PrintToString(shown);
        // Without its last three characters the shown text must be an unchanged beginning of the
        // whole text, so nothing may be dropped or replaced in the middle.
        EXPECT_TRUE(whole.starts_with(shown.substr(0, shown.size() - 3)));
        EXPECT_EQ(Tip(pane), whole);
        // What the pane shows fits inside it, beside its icon.
        RECT rect{};
        SendMessageW(Bar(), SB_GETRECT, pane, reinterpret_cast<LPARAM>(&rect));
        const HDC dc = GetDC(Bar());
        // The text has to be measured in the bar's own font; a fresh device context has another
        // one selected and would give other widths. The old font is put back before the context is
        // released.
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Bar(), WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(Bar(), dc);
        // The icon takes its width from the text only where there is one, so the message pane has
        // its full width. With a 16 pixel icon, a pane 120 pixels wide leaves 104 for the text.
        const int icon = Icon(pane) != nullptr ? GetSystemMetrics(SM_CXSMICON) : 0;
        EXPECT_LE(size.cx + icon, rect.right - rect.left);
    };
    for (const auto& [pane, whole] : panes) {
        expectFitted(pane, whole);
    }
    // The message pane takes what the bar's width leaves: it fits again after the bar grows or shrinks.
    const std::wstring wide = Text(kMessage);
    SetWindowPos(host.Hwnd(), nullptr, 0, 0, 650, 300, SWP_NOMOVE | SWP_NOZORDER);
    // Moved as the frame moves it, in a batch with its other areas.
    HDWP batch = BeginDeferWindowPos(1);
    // The bar is moved here without status.Move, so the area must notice the new size from the
    // window itself. DeferWindowPos may return a different handle, which has to replace the old
    // one, and the move takes effect only in EndDeferWindowPos.
    batch = DeferWindowPos(batch, Bar(), nullptr, 0, 200, 650, status.GetHeight(), SWP_NOZORDER);
    EndDeferWindowPos(batch);
    EXPECT_LT(Text(kMessage).size(), wide.size());
    expectFitted(kMessage, message);

    // A text that fits is shown whole and has no tip.
    status.SetTextResource(&texts);
    // The pane still carries the long text in its tip, so setting a short text has to clear the
    // tip and not just leave it alone.
    status.SetConnectionState(ConnectionState::Online);
    ExpectPane(kConnection, {LibraryIcon::Connected, L"Connected", L""});
}

}  // namespace

TEST(CStatusAreaWindowTest, TheAreaForgetsABarThatWentWithItsParentAndReplacesALiveOne) {
    CStatusArea area;
    // The parent is held by pointer so that it can be destroyed while the area is still alive.
    // Destroying a window also destroys its children, and the bar with them.
    auto parent = std::make_unique<HostWindow>(600, 200);
    ASSERT_NE(area.Create(parent->Hwnd()), nullptr);
    parent.reset();
    EXPECT_EQ(area.GetHwnd(), nullptr) << "no handle of a window the system destroyed";
    EXPECT_EQ(area.GetHeight(), 0);
    // Without a bar these calls must simply do nothing; reaching the next line is the check.
    area.SetStatusText(L"nowhere to show");
    area.ShowProgress(true, 10);

    // Created again, the area has one bar; created once more, the new bar replaces the one it owns.
    const HostWindow next(600, 200);
    // The new parent is declared after the area and so is destroyed before it, which repeats the
    // first half of the test when the scope ends.
    const HWND first = area.Create(next.Hwnd());
    ASSERT_NE(first, nullptr);
    const HWND second = area.Create(next.Hwnd());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(IsWindow(first));
    // The first search finds the second bar and a search that continues after it finds none, so
    // exactly one status bar is left under the parent.
    EXPECT_EQ(FindWindowExW(next.Hwnd(), nullptr, STATUSCLASSNAMEW, nullptr), second);
    EXPECT_EQ(FindWindowExW(next.Hwnd(), second, STATUSCLASSNAMEW, nullptr), nullptr);
    // The progress bar went with the first bar, so the area must have made a new one and must
    // address that one.
    area.ShowProgress(true, 30);
    EXPECT_EQ(SendMessageW(FindWindowExW(second, nullptr, PROGRESS_CLASSW, nullptr), PBM_GETPOS, 0, 0), 30);
}
