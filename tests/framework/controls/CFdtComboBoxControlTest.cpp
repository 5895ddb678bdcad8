#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/support/LibraryIconCache.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

using testing_support::RectInParent;

constexpr wchar_t kModes[] =
    L"<ChoiceCollection><Choice caption='Off' tag='0'/><Choice caption='Automatic' tag='1'/>"
    L"<Choice caption='Manual' tag='2'/></ChoiceCollection>";

class CFdtComboBoxControlTest : public testing_support::ControlHarness {
protected:
    CFdtComboBoxControl* Combo(bool iconTooltips = true) {
        CFdtComboBoxControl* combo = Add<CFdtComboBoxControl>(71, L"mode", iconTooltips);
        combo->SetLabel(L"Operating mode");
        combo->SetUnit(L"-");
        return combo;
    }
    // What the list shows: the captions in order and the selected one's index.
    static std::vector<std::wstring> Captions(CFdtComboBoxControl* combo) {
        std::vector<std::wstring> captions;
        const int count = static_cast<int>(SendMessageW(combo->GetListWindow(), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64]{};
            SendMessageW(combo->GetListWindow(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            captions.emplace_back(text);
        }
        return captions;
    }
    static int Selection(CFdtComboBoxControl* combo) {
        return static_cast<int>(SendMessageW(combo->GetListWindow(), CB_GETCURSEL, 0, 0));
    }
    // The user picks index: the list changes its selection and tells its parent.
    void Pick(CFdtComboBoxControl* combo, int index) {
        const HWND list = combo->GetListWindow();
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(view.Hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }
};

TEST_F(CFdtComboBoxControlTest, TheRowHasTheDefaultGeometryAndMovesAsOne) {
    CFdtComboBoxControl* combo = Combo();
    struct Part {
        HWND window;
        int left, right;
    };
    const Part parts[] = {{combo->GetLabelWindow(), 0, 160},
                          {combo->GetStatusIconWindow(), 160, 176},
                          {combo->GetListWindow(), 186, 336},
                          {combo->GetUnitWindow(), 346, 396}};
    for (const Part& part : parts) {
        EXPECT_EQ(RectInParent(part.window).left, part.left);
        EXPECT_EQ(RectInParent(part.window).right, part.right);
    }
    EXPECT_EQ(combo->GetSize().cx, 396);
    EXPECT_EQ(combo->GetSize().cy, 32);
    combo->SetLocation(12, 100);
    EXPECT_EQ(combo->GetPosition().x, 12);
    EXPECT_EQ(combo->GetPosition().y, 100);
    for (const Part& part : parts) {
        EXPECT_EQ(RectInParent(part.window).left, part.left + 12);
        EXPECT_EQ(RectInParent(part.window).top, 100);
    }
    EXPECT_EQ(TextOf(combo->GetLabelWindow()), L"Operating mode");
    EXPECT_EQ(TextOf(combo->GetUnitWindow()), L"-");
}

TEST_F(CFdtComboBoxControlTest, PickingAnEntryRaisesItsCopyAndARefusalMarksTheControlInvalid) {
    CFdtComboBoxControl* combo = Combo();
    Apply(combo, L"value='1'", kModes);
    EXPECT_EQ(Captions(combo), (std::vector<std::wstring>{L"Off", L"Automatic", L"Manual"}));
    EXPECT_EQ(Selection(combo), 1);
    EXPECT_TRUE(raised.empty());

    Pick(combo, 2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, UIEventType::ComboBoxSet);
    EXPECT_EQ(raised[0].viewId, kViewId);
    EXPECT_EQ(raised[0].controlId, 71);
    EXPECT_EQ(raised[0].tag, L"mode");
    EXPECT_EQ(raised[0].index, 2);
    EXPECT_EQ(raised[0].caption, L"Manual");
    EXPECT_EQ(raised[0].choiceTag, L"2");
    EXPECT_FALSE(raised[0].emptyChoice);
    EXPECT_EQ(combo->GetStatus(), kStatusNormal);

    refusal = L"Not allowed while online";
    Pick(combo, -1);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].index, -1);
    EXPECT_EQ(raised[1].caption, L"");
    EXPECT_EQ(raised[1].choiceTag, L"");
    EXPECT_TRUE(raised[1].emptyChoice);
    EXPECT_EQ(combo->GetStatus(), kStatusInvalid);
    EXPECT_EQ(IconOf(combo->GetStatusIconWindow()), GetLibraryIcon(LibraryIcon::Invalid));
    EXPECT_EQ(TipOf(combo->GetStatusIconWindow()), L"Not allowed while online");
    EXPECT_EQ(model.statusChanges.back(), kViewId);

    Apply(combo, L"value='0'");  // new data without semanticError clears the answer
    EXPECT_EQ(combo->GetStatus(), kStatusNormal);
    EXPECT_EQ(TipOf(combo->GetStatusIconWindow()), L"");
}

TEST_F(CFdtComboBoxControlTest, TheListIsReplacedOnlyByADifferentOne) {
    CFdtComboBoxControl* combo = Combo();
    Apply(combo, L"value='2'", kModes);
    // A marker entry that only a refill would remove.
    SendMessageW(combo->GetListWindow(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"marker"));
    Apply(combo, L"value='0'", kModes);
    EXPECT_EQ(Captions(combo).size(), 4u) << "an equal list leaves the window alone";
    EXPECT_EQ(Selection(combo), 0);
    Apply(combo, L"value='2'");
    EXPECT_EQ(Captions(combo).size(), 4u) << "no list keeps the held one";
    EXPECT_EQ(Selection(combo), 2);

    Apply(combo, L"value='2'",
          L"<ChoiceCollection><Choice caption='Manual' tag='2'/><Choice caption='Off' tag='0'/>"
          L"<Choice caption='Automatic' tag='1'/></ChoiceCollection>");
    EXPECT_EQ(Captions(combo), (std::vector<std::wstring>{L"Manual", L"Off", L"Automatic"}));
    EXPECT_EQ(Selection(combo), 0);
    EXPECT_EQ(combo->GetChoices().GetSelectedIndex(), 0);

    Apply(combo, L"value='02'");
    EXPECT_EQ(Selection(combo), -1) << "tags match exactly";
    EXPECT_EQ(combo->GetStatus(), kStatusNormal);
    Apply(combo, L"value='1'");
    Apply(combo, L"");
    EXPECT_EQ(Selection(combo), -1) << "no value selects nothing";

    CChoiceCollection fromLayout;
    fromLayout.Add(CChoice(L"Low", L"L"));
    combo->SetChoices(fromLayout);
    EXPECT_EQ(Captions(combo), (std::vector<std::wstring>{L"Low"}));
    EXPECT_EQ(Selection(combo), -1);
}

TEST_F(CFdtComboBoxControlTest, StatusFollowsTheDataInItsFixedOrder) {
    struct Case {
        bool iconTooltips;
        const wchar_t* attributes;
        int status;
        LibraryIcon icon;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {true, L"available='0' value='1' refreshing='1' semanticError='x' modified='1'", kStatusNotAvailable,
         LibraryIcon::NotAvailable, L"Value is not available!"},
        {true, L"available='false' refreshing='1' semanticError='x'", kStatusRefreshing,
         LibraryIcon::Refreshing, L"This value is read from device periodically!"},
        {true, L"refreshing='true' semanticError='Out of range' modified='1'", kStatusInvalid,
         LibraryIcon::Invalid, L"Out of range"},
        {true, L"semanticError=''", kStatusInvalid, LibraryIcon::Invalid, L""},
        {true, L"modified='1'", kStatusModified, LibraryIcon::Modified, L"This value is modified!"},
        {true, L"modified='true'", kStatusNormal, LibraryIcon::Normal, L""},
        {false, L"modified='1'", kStatusModified, LibraryIcon::Modified, L""},
        {false, L"available='0'", kStatusNotAvailable, LibraryIcon::NotAvailable, L""},
        {false, L"refreshing='1'", kStatusRefreshing, LibraryIcon::Refreshing, L""},
        {false, L"semanticError='Out of range'", kStatusInvalid, LibraryIcon::Invalid, L"Out of range"},
    };
    CFdtComboBoxControl* withTips = Combo(true);
    CFdtComboBoxControl* withoutTips = Add<CFdtComboBoxControl>(72, L"other", false);
    Apply(withTips, L"", kModes);
    for (const Case& c : cases) {
        CFdtComboBoxControl* combo = c.iconTooltips ? withTips : withoutTips;
        Apply(combo, L"modified='1'");  // a tooltip that the case must replace or remove
        Apply(combo, c.attributes);
        EXPECT_EQ(combo->GetStatus(), c.status) << c.attributes;
        EXPECT_EQ(IconOf(combo->GetStatusIconWindow()), GetLibraryIcon(c.icon)) << c.attributes;
        EXPECT_EQ(TipOf(combo->GetStatusIconWindow()), c.tip) << c.attributes;
    }
    Apply(withTips, L"available='0' value='1'");
    EXPECT_EQ(Selection(withTips), 1) << "a value that is not available is still shown";
}

TEST_F(CFdtComboBoxControlTest, ControlDataSetsTextsEnableStateAndVisibility) {
    CFdtComboBoxControl* combo = Combo();
    Apply(combo, L"label='Mode' unit='%' tooltip='How the loop runs' enabled='0'", kModes);
    EXPECT_EQ(TextOf(combo->GetLabelWindow()), L"Mode");
    EXPECT_EQ(TextOf(combo->GetUnitWindow()), L"%");
    EXPECT_EQ(TipOf(combo->GetListWindow()), L"How the loop runs");
    EXPECT_FALSE(IsWindowEnabled(combo->GetListWindow()));
    Apply(combo, L"tooltip=''");
    EXPECT_EQ(TipOf(combo->GetListWindow()), L"");
    EXPECT_TRUE(IsWindowEnabled(combo->GetListWindow()));

    Apply(combo, L"visible='false'");
    for (const HWND window : {combo->GetListWindow(), combo->GetLabelWindow(), combo->GetStatusIconWindow(),
                              combo->GetUnitWindow()}) {
        EXPECT_FALSE(IsWindowVisible(window));
    }
    // A malformed enabled text ends the run there: the label before it is applied, the visibility after not.
    EXPECT_THROW(Apply(combo, L"label='Before' enabled='yes'"), std::exception);
    EXPECT_EQ(TextOf(combo->GetLabelWindow()), L"Before");
    EXPECT_FALSE(IsWindowVisible(combo->GetListWindow()));
    EXPECT_FALSE(combo->AreEventsBlocked());
    Apply(combo, L"");
    EXPECT_TRUE(IsWindowVisible(combo->GetListWindow()));

    model.canEdit = false;  // the observer's user level
    Apply(combo, L"enabled='1'");
    EXPECT_FALSE(IsWindowEnabled(combo->GetListWindow()));
    model.canEdit = true;
    combo->SetReadOnly(true);  // the layout's choice stands
    EnableWindow(combo->GetListWindow(), FALSE);
    Apply(combo, L"enabled='1'");
    EXPECT_FALSE(IsWindowEnabled(combo->GetListWindow()));
}

TEST_F(CFdtComboBoxControlTest, ASelectionWhileDataIsAppliedRaisesNothing) {
    CFdtComboBoxControl* combo = Combo();
    Apply(combo, L"", kModes);
    view.onSetToolTip = [&](HWND) { Pick(combo, 1); };
    Apply(combo, L"tooltip='Mode'");
    view.onSetToolTip = nullptr;
    EXPECT_TRUE(raised.empty());
    Pick(combo, 2);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(CFdtComboBoxControlTest, DroppingTheListSizesItBySevenFieldHeights) {
    CFdtComboBoxControl* combo = Combo();
    CChoiceCollection many;  // more than the dropped list can show at once
    for (int i = 0; i < 20; ++i) {
        many.Add(CChoice(L"Entry " + std::to_wstring(i), std::to_wstring(i)));
    }
    combo->SetChoices(many);
    const HWND list = combo->GetListWindow();
    const int field = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);  // tells the view, which reflects it back, before it drops
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(list, &info));
    RECT dropped{};
    GetWindowRect(info.hwndList, &dropped);
    RECT window{};
    GetWindowRect(list, &window);
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    // The height given to the window covers the field and the dropped list together; the list rounds its
    // part down to whole rows.
    const int row = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_LE(dropped.bottom - window.top, field * CComboRowControl::kVisibleItems);
    EXPECT_GT(dropped.bottom - window.top, field * CComboRowControl::kVisibleItems - row);
    EXPECT_EQ(RectInParent(list).left, 186);
    EXPECT_EQ(RectInParent(list).right - RectInParent(list).left, 150);
}

}  // namespace
