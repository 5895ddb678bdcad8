/*
 * Checks that failed Inits leave nothing behind that a later one would add to. One control and one
 * business object go through several failing attempts, one row failing before the user interface
 * is built and one after the areas were filled; then the object is mended and the next Init must
 * fill the frame once. The frame is measured from outside by standard window messages, and its
 * state is compared as a whole after each attempt.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

namespace {

using testing_support::ActiveXContainer;

// What the frame shows, counted through its windows.
struct Shown {
    // The zeros matter: a Shown built without arguments stands for the empty frame expected after
    // a failed Init.
    int tabs = 0;
    int toolbarEntries = 0;
    int toolbarImages = 0;
    int actionButtons = 0;
    int treeItems = 0;

    // Being defaulted, it takes in a field added later, which then also needs a count in Count and
    // a place in PrintTo.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this function through the namespace of Shown and uses it when a comparison
// fails; without it the message would show the raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{tabs " << shown.tabs << ", tool bar " << shown.toolbarEntries << " entries and "
         << shown.toolbarImages << " images, " << shown.actionButtons << " action buttons, "
         << shown.treeItems << " tree items}";
}

Shown Count(const FrameWindows& frame) {
    Shown shown;
    shown.tabs = static_cast<int>(SendMessageW(frame.tabs, TCM_GETITEMCOUNT, 0, 0));
    shown.toolbarEntries = static_cast<int>(SendMessageW(frame.toolbar, TB_BUTTONCOUNT, 0, 0));
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(frame.toolbar, TB_GETIMAGELIST, 0, 0));
    // A tool bar that has no image list counts as one with zero images, so an empty frame compares
    // equal either way.
    shown.toolbarImages = images != nullptr ? ImageList_GetImageCount(images) : 0;
    for (HWND child = GetWindow(frame.action, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // The action area may hold child windows of other classes, which are passed over.
        shown.actionButtons += ClassName(child) == L"Button" ? 1 : 0;
    }
    shown.treeItems = static_cast<int>(SendMessageW(frame.tree, TVM_GETCOUNT, 0, 0));
    return shown;
}

// The tooltip the frame gives the tool bar's button, asked as the bar's tooltip control asks for it.
std::wstring ToolbarTip(const FrameWindows& frame, int command) {
    // Zeroed first, so that a text pointer still null after the message means the frame had no
    // tooltip to give, which is returned as an empty string.
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageW(frame.toolbar, TB_GETTOOLTIPS, 0, 0));
    request.hdr.idFrom = static_cast<UINT_PTR>(command);
    request.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(frame.control, WM_NOTIFY, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&request));
    return request.lpszText != nullptr ? std::wstring(request.lpszText) : std::wstring();
}

class InitRetryTest : public ControlFixture {};

TEST_F(InitRetryTest, AfterFailedInitsTheNextShowsOneSetOfTabsToolsAndButtonsWithItsOwnTexts) {
    // Two view-mode tabs; five tools and a separator, with an image each and the hex-on image in place of
    // the separator's; eight action buttons; the home navigation's one entry.
    const Shown once{.tabs = 2, .toolbarEntries = 6, .toolbarImages = 6, .actionButtons = 8, .treeItems = 1};
    const Shown nothing{};
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> breakIt;
        std::function<void(RecordingBusinessObject&)> mend;
    } cases[] = {
        {"before the user interface: a refresh interval that does not read",
         [](RecordingBusinessObject& b) { b.answers.properties[L"CyclicTimeInterval"] = L"soon"; },
         [](RecordingBusinessObject& b) { b.answers.properties[L"CyclicTimeInterval"] = L"1000"; }},
        {"after the areas were filled: a navigation that does not read",
         [](RecordingBusinessObject& b) { b.answers.navigation = L"<Nav"; },
         [](RecordingBusinessObject& b) { b.answers.navigation = HomeNavigation(); }},
    };
    // More than one attempt, so that a retry following a failed retry is covered too.
    constexpr int kFailedAttempts = 3;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        item.breakIt(*business_.Get());
        HostedControl control(805, 600, ActiveXContainer::Kind::Own);
        ASSERT_EQ(control.Embed(), S_OK);
        for (int attempt = 1; attempt <= kFailedAttempts; ++attempt) {
            SCOPED_TRACE(attempt);
            ASSERT_EQ(control.Init(business_->Unknown()).code, E_FAIL);
            EXPECT_EQ(Count(control.Frame()), nothing) << "a failed Init leaves the frame as it found it";
        }

        item.mend(*business_.Get());
        // The texts change only after the failed attempts. A caption or tooltip kept from one of
        // those would still show the old wording, and the checks for "Assistance" and "Compare
        // with the device" would fail.
        business_->answers.texts[L"ACTIONTEXT_HELP"] = L"Assistance";
        business_->answers.texts[L"TOOLTIP_COMPARE"] = L"Compare with the device";
        const FdtAnswer served = control.Init(business_->Unknown());
        ASSERT_EQ(served.code, S_OK);
        ASSERT_EQ(served.result, VARIANT_TRUE);
        const FrameWindows frame = control.Frame();
        EXPECT_EQ(Count(frame), once);
        EXPECT_NE(FindButton(frame.action, L"Assistance"), nullptr) << "the captions of the Init served";
        EXPECT_EQ(ToolbarTip(frame, kCompareCommand), L"Compare with the device");
        // Image indices start at 0, so the three tools before it take 0 to 2. Images left over
        // from a failed attempt would push this one further back.
        EXPECT_EQ(ToolbarImage(frame.toolbar, kHexCommand), 3) << "the hex-off image follows three tools";
        EXPECT_EQ(control.PrepareToRelease().result, VARIANT_TRUE);
    }
}

}  // namespace

}  // namespace end_to_end
