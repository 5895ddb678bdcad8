/*
 * Drives a self test view with made-up documents and checks what its windows then show: status
 * icon, title colour and the list of failed tests. The fixture's business object replies to a view
 * data request with the text in the shared member answer, so a test sets answer first and then
 * activates or notifies the view. Requests are recorded and taken out with TakeRequests, which
 * lets a test count what one step caused. Results carry over within a test, because a document the
 * view rejects must leave the earlier display standing.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstddef>
#include <vector>

#include "ModuleIconIds.h"
#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/views/CSelfTestView.h"
#include "diagnosis/views/ViewIds.h"
#include "platform/core/Module.h"
#include "platform/win/Handles.h"
#include "tests/diagnosis/DeviceViewFixture.h"
#include "tests/diagnosis/PageHarness.h"
#include "tests/diagnosis/ViewDataDocuments.h"
#include "tests/support/WindowImage.h"

namespace {

using namespace device_testing;

constexpr int kIconSize = 64;

std::vector<DWORD> PixelsOf(HICON icon) {
    return testing_support::IconPixels(icon, kIconSize);
}

std::vector<DWORD> ModuleIcon(int id) {
    return testing_support::ModuleIconPixels(id, kIconSize);
}

class CSelfTestViewTest : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        // The lambda captures this, not the text, so it returns whatever answer holds when the
        // view asks. Assigning answer after SetUp is therefore enough to change the next reply.
        bo->viewData = [this](const std::wstring&) { return answer; };
        view = AddView<CSelfTestView>(kViewSelfTest, kHelpSelfTest, 2);
    }

    // Gets the colour without painting: the view receives the message a static control sends its
    // parent before drawing, sets the text colour on the memory DC, and the colour is read back
    // from there. The title's handle goes in lParam because that is how the parent tells its
    // controls apart.
    COLORREF TitleColour() {
        const HDC dc = CreateCompatibleDC(nullptr);
        SendMessageW(view->Hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(GetDlgItem(view->Hwnd(), IDC_SELF_TEST_TITLE)));
        const COLORREF colour = GetTextColor(dc);
        DeleteDC(dc);
        return colour;
    }
    std::vector<DWORD> ShownIcon() { return PixelsOf(IconOf(GetDlgItem(view->Hwnd(), IDC_SELF_TEST_ICON))); }
    std::wstring List() { return TextOf(GetDlgItem(view->Hwnd(), IDC_SELF_TEST_LIST)); }

    CSelfTestView* view = nullptr;
    std::wstring answer;
};

TEST_F(CSelfTestViewTest, ActivationShowsTheResultOfTheSelfTest) {
    EXPECT_EQ(view->GetSelfTestStatus(), CSelfTestView::kNoResult);
    EXPECT_EQ(TitleColour(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(TextOf(GetDlgItem(view->Hwnd(), IDC_SELF_TEST_TITLE)), L"Self test");
    struct Case {
        std::wstring data;
        int icon;
        COLORREF title;
        const wchar_t* list;
    };
    // The second document has one failed test directly under ViewData and one inside SelfTestData;
    // both must be listed, in document order and parted by CR LF. The third names a failed test
    // under status 2, where the list must stay empty. That case has to remain last, since the
    // checks after the loop expect its status 2 and help icon to be still in place.
    const Case cases[] = {
        {SelfTestData(0), IDI_MODULE_NORMAL, CSelfTestView::kPassedColour, L""},
        {L"<ViewData alertStatus='1'><FailedTest result='RAM'/><SelfTestData><FailedTest result='Supply'/>"
         L"</SelfTestData></ViewData>",
         IDI_MODULE_FAILURE, CSelfTestView::kFailedColour, L"RAM\r\nSupply"},
        {SelfTestData(2, {L"Ignored"}), IDI_MODULE_HELP, GetSysColor(COLOR_WINDOWTEXT), L""},
    };
    for (const Case& c : cases) {
        answer = c.data;
        controller.ActivateView(kViewSelfTest);
        // Comparing the whole vector also proves that one activation sends one request, not two.
        EXPECT_EQ(TakeRequests(),
                  std::vector<std::wstring>{Description(kBlockTransducer, 0, kDataModeSelfTest)});
        EXPECT_EQ(ShownIcon(), ModuleIcon(c.icon)) << c.data;
        EXPECT_EQ(TitleColour(), c.title) << c.data;
        EXPECT_EQ(List(), c.list) << c.data;
    }
    // Without a readable status nothing changes.
    answer = L"<ViewData><FailedTest result='RAM'/></ViewData>";
    controller.ActivateView(kViewSelfTest);
    EXPECT_EQ(view->GetSelfTestStatus(), 2);
    EXPECT_EQ(ShownIcon(), ModuleIcon(IDI_MODULE_HELP));
    // Nor with a failed test whose result is missing: the list would not be whole.
    answer = L"<ViewData alertStatus='1'><FailedTest result='RAM'/><FailedTest/></ViewData>";
    // The status here is readable and one result is present, yet neither may be used: taking over
    // status 1 alone would turn the title to the failed colour, and RAM alone would pass for the
    // full list.
    controller.ActivateView(kViewSelfTest);
    EXPECT_EQ(view->GetSelfTestStatus(), 2);
    EXPECT_EQ(List(), L"");
    EXPECT_EQ(TitleColour(), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(CSelfTestViewTest, ALongerListLaterStillScrollsToItsLastLine) {
    const HWND list = GetDlgItem(view->Hwnd(), IDC_SELF_TEST_LIST);
    const auto failures = [](int count) {
        std::wstring data = L"<ViewData alertStatus='1'>";
        for (int index = 1; index <= count; ++index) {
            data += L"<FailedTest result='Test " + std::to_wstring(index) + L"'/>";
        }
        return data + L"</ViewData>";
    };
    // The list's last line lies inside the list, and the view scrolls as far as the list's end.
    const auto lastLineShown = [&] {
        const auto lines = static_cast<int>(SendMessageW(list, EM_GETLINECOUNT, 0, 0));
        // EM_POSFROMCHAR packs the position of the last character into its result, y in the high
        // word. It is read below as a signed short because a line scrolled above the top has a
        // negative y.
        const LRESULT last = SendMessageW(list, EM_POSFROMCHAR, GetWindowTextLengthW(list) - 1, 0);
        RECT client{};
        GetClientRect(list, &client);
        RECT inView{};
        GetWindowRect(list, &inView);
        MapWindowPoints(HWND_DESKTOP, view->Hwnd(), reinterpret_cast<POINT*>(&inView), 2);
        SCROLLINFO bar{sizeof bar, SIF_ALL};
        GetScrollInfo(view->Hwnd(), SB_VERT, &bar);
        RECT page{};
        GetClientRect(view->Hwnd(), &page);
        // nMax is the last position inside the scroll range, so a range of 0 to 899 reaches 900.
        // If the view needs no scroll bar, nMax is small or zero and the height of the client area
        // decides.
        const int reach = std::max(static_cast<int>(page.bottom), bar.nMax + 1);
        return lines > 0 && SendMessageW(list, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 &&
               static_cast<short>(HIWORD(last)) < client.bottom && inView.bottom <= reach;
    };
    answer = failures(2);
    controller.ActivateView(kViewSelfTest);
    EXPECT_TRUE(lastLineShown());
    // Growing from 2 to 40 lines in the same window is the point: a height or scroll range kept
    // from the first activation would leave the last line out of reach.
    answer = failures(40);
    controller.ActivateView(kViewSelfTest);
    EXPECT_TRUE(lastLineShown()) << "forty failed tests";
    answer = failures(3);
    controller.ActivateView(kViewSelfTest);
    EXPECT_TRUE(lastLineShown()) << "a shorter list again";
}

TEST_F(CSelfTestViewTest, OnlyCommunicationOrConfigurationNotificationsRefreshIt) {
    answer = SelfTestData(1, {L"Watchdog"});
    for (const auto& [state, refreshes] :
         {std::pair{L"Online", false}, {L"CommunicationSet", true}, {L"Configured", true}, {L"", false}}) {
        // Empties the record, so that the count below belongs to this one notification.
        TakeRequests();
        view->UpdateUI(UpdateKind::ErrorMessage, std::wstring(L"<DTMInfo state='") + state + L"'/>");
        EXPECT_EQ(TakeRequests().size(), refreshes ? 1u : 0u) << state;
    }
    EXPECT_EQ(List(), L"Watchdog");
    // A matching state value is not enough: under another element and with another update kind it
    // must not cause a request.
    view->UpdateUI(UpdateKind::StateChanged, L"<Other state='Configured'/>");
    EXPECT_TRUE(TakeRequests().empty());
}

}  // namespace
