#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"

namespace end_to_end {

namespace {

const std::wstring kHomeRefresh =
    L"Data.GetViewData(2, <ViewDescription blockIndex='11' deviceIndex='0' dataMode='0' paramID='0'/>)";

// A limit with a range, a bit field, a list whose last entry has an empty tag, and a row whose tag is no
// parameter id.
const std::wstring kValueRows =
    L"<FdtTextControl label='Low limit' tag='4711'><Validator type='numericRange' min='10' max='20'/>"
    L"</FdtTextControl>"
    L"<FdtBitEnumControl label='Options' tag='4712'><Bit value='0' label='First'/><Bit value='2' "
    L"label='Third'/>"
    L"</FdtBitEnumControl>"
    L"<FdtComboBoxControl label='Mode' tag='4713'><Choice caption='Off' tag='0'/><Choice caption='Auto' "
    L"tag='2'/>"
    L"<Choice caption='None' tag=''/></FdtComboBoxControl>"
    L"<FdtTextControl label='Name' tag='name'/>";

std::wstring Write(long parameter, const std::wstring& value) {
    return L"Data.WriteValue(2, " + std::to_wstring(parameter) + L", " + value + L")";
}

class ValueWriteTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        business_->answers.navigation = ModuleNavigation();
    }

    // Opens the control with the value rows in the layout view and finds their windows.
    void OpenWithRows(HostedControl& control) {
        ASSERT_NO_FATAL_FAILURE(Open(control));
        ASSERT_NO_FATAL_FAILURE(BuildViews(
            control,
            LayoutDocument({{1, L"<FdtCaptionControl label='Method'/>"}, {kLayoutView, kValueRows}})));
        frame_ = control.Frame();
        view_ = FindView(frame_.splitter, L"Low limit");
        ASSERT_NE(view_, nullptr);
        const std::vector<HWND> edits = FieldWindows(view_, L"EDIT");
        const std::vector<HWND> boxes = FieldWindows(view_, L"BUTTON");
        const std::vector<HWND> lists = FieldWindows(view_, L"COMBOBOX");
        ASSERT_EQ(edits.size(), 2u);
        ASSERT_EQ(boxes.size(), 2u);
        ASSERT_EQ(lists.size(), 1u);
        limit_ = edits[0];
        name_ = edits[1];
        first_ = boxes[0];
        third_ = boxes[1];
        mode_ = lists[0];
    }

    std::vector<std::wstring> Writes() const { return business_->CallsTo(L"Data.WriteValue"); }

    FrameWindows frame_;
    HWND view_ = nullptr;
    HWND limit_ = nullptr;
    HWND name_ = nullptr;
    HWND first_ = nullptr;
    HWND third_ = nullptr;
    HWND mode_ = nullptr;
};

TEST_F(ValueWriteTest, EachRowWritesItsValueUnderItsParameterId) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(control));
    ASSERT_TRUE(SelectTreeItem(frame_.tree, kLayoutEntry));
    ASSERT_TRUE(IsWindowVisible(view_));
    const struct {
        const char* name;
        std::function<void()> enter;
        std::vector<std::wstring> writes;
    } cases[] = {
        {"text", [&] { Type(limit_, L"15"); }, {Write(4711, L"15")}},
        {"text out of range", [&] { Type(limit_, L"5"); }, {}},
        {"first bit", [&] { Click(first_); }, {Write(4712, L"1")}},
        {"third bit as well", [&] { Click(third_); }, {Write(4712, L"5")}},
        {"list entry", [&] { Choose(mode_, 1); }, {Write(4713, L"2")}},
        {"list entry with an empty tag", [&] { Choose(mode_, 2); }, {Write(4713, L"")}},
        {"tag that is no parameter id", [&] { Type(name_, L"pump 3"); }, {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_->ClearCalls();
        item.enter();
        EXPECT_EQ(Writes(), item.writes);
    }
}

TEST_F(ValueWriteTest, AnAcceptedWriteRefreshesTheShownViewARefusedOrInvalidOneDoesNot) {
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(control));
    // The home view is shown; the rows' view, though hidden, still commits what it is given.
    ASSERT_TRUE(IsWindowVisible(frame_.home));
    const struct {
        const char* name;
        const wchar_t* answer;
        const wchar_t* text;
        std::vector<std::wstring> requests;
    } cases[] = {
        {"accepted", L"", L"12", {Write(4711, L"12"), kHomeRefresh}},
        {"refused", L"Above the alarm limit", L"13", {Write(4711, L"13")}},
        {"invalid", L"", L"21", {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_->answers.writeAnswer = item.answer;
        business_->ClearCalls();
        Type(limit_, item.text);
        std::vector<std::wstring> requests = business_->Calls();
        std::erase_if(requests,
                      [](const std::wstring& call) { return call.find(L".GetText(") != std::wstring::npos; });
        EXPECT_EQ(requests, item.requests);
    }
}

TEST_F(ValueWriteTest, AValueTheBusinessObjectFailsToWriteIsShownAsNotWrittenAsARefusedOneIs) {
    // The status icon of the row whose edit field is given: the icon window beside it on its left.
    const auto statusIcon = [&](HWND field) {
        const RECT place = PlaceInParent(field);
        for (HWND child = GetWindow(view_, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const RECT icon = PlaceInParent(child);
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && icon.right <= place.left &&
                icon.top < place.bottom && icon.bottom > place.top) {
                return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            }
        }
        return HICON{};
    };
    // Each on a control of its own, so that nothing of the one is left for the other.
    const auto enter = [&](const std::function<void()>& prepare) {
        business_ = MakeBusinessObject();
        business_->answers.navigation = ModuleNavigation();
        HostedControl control;
        OpenWithRows(control);
        EXPECT_TRUE(SelectTreeItem(frame_.tree, kLayoutEntry));
        const HICON before = statusIcon(limit_);
        prepare();
        business_->ClearCalls();
        Type(limit_, L"14");
        EXPECT_EQ(Writes(), std::vector<std::wstring>{Write(4711, L"14")});
        EXPECT_EQ(WindowText(limit_), L"14") << "the typed text stays under the reason";
        EXPECT_EQ(business_->CallsTo(L"Data.GetViewData").size(), 0u) << "no refresh hides what happened";
        const HICON after = statusIcon(limit_);
        EXPECT_NE(after, before);
        // The icons are the control's own, so they are compared by their pictures.
        return IconPixels(after);
    };
    const auto refused = enter([&] { business_->answers.writeAnswer = L"Above the alarm limit"; });
    const auto failed = enter([&] { business_->Fail(L"Data.WriteValue"); });
    EXPECT_FALSE(refused.empty());
    EXPECT_TRUE(failed == refused) << "a failed write looks as a refused one does";
}

TEST_F(ValueWriteTest, NoValueOfAUserWhoMayNotEditReachesTheBusinessObject) {
    const struct {
        const char* name;
        DtmInfo info;
        bool acceptRegistration;
    } cases[] = {
        {"observer", {.userLevel = L"observer"}, true},
        {"registration refused", {}, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        business_->answers.navigation = ModuleNavigation();
        business_->answers.acceptRegistration = item.acceptRegistration;
        HostedControl control;
        ASSERT_NO_FATAL_FAILURE(OpenWithRows(control));
        ASSERT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument(item.info)), S_OK);
        ASSERT_TRUE(SelectTreeItem(frame_.tree, kLayoutEntry));
        business_->ClearCalls();
        Type(limit_, L"15");
        Click(first_);
        Choose(mode_, 1);
        EXPECT_TRUE(Writes().empty());
    }
}

}  // namespace

}  // namespace end_to_end
