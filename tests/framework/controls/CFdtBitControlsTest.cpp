#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CFdtBitEnumControl.h"
#include "framework/controls/CFdtBitEnumeratedControl.h"
#include "framework/support/LibraryIconCache.h"
#include "tests/framework/controls/ControlHarness.h"

namespace {

using testing_support::RectInParent;

constexpr wchar_t kFullRange[] = L"<Validator type='numericRange' min='0' max='4294967295'/>";

class CFdtBitControlsTest : public testing_support::ControlHarness {
protected:
    CFdtBitEnumeratedControl* Enumerated(std::initializer_list<std::uint32_t> masks,
                                         bool iconTooltips = true) {
        auto made = platform::MakeOwned<CFdtBitEnumeratedControl>(nextId, &view, &controller, iconTooltips);
        CBitEnumeratorList list;
        for (const std::uint32_t mask : masks) {
            list.emplace_back(L"Mask " + std::to_wstring(mask), L"tip", mask);
        }
        made->SetEnumerators(list);
        return Register(std::move(made));
    }
    CFdtBitEnumControl* Bits(std::initializer_list<int> indices) {
        auto made = platform::MakeOwned<CFdtBitEnumControl>(nextId, &view, &controller, true);
        std::vector<CBitEntry> bits;
        for (const int index : indices) {
            bits.emplace_back(L"Bit " + std::to_wstring(index), index);
        }
        made->SetBits(bits);
        return Register(std::move(made));
    }
    template <class T>
    T* Register(platform::Owned<T>&& made) {
        T* control = made.get();
        control->Create();
        control->SetTag(L"bits" + std::to_wstring(nextId));
        control->SetLabel(L"Alarms");
        control->SetLocation(0, 130 * (nextId - kFirstId));
        EXPECT_TRUE(view.AddControl(platform::Owned<IFdtControl>(made.release())));
        ++nextId;
        return control;
    }
    static std::vector<bool> Checks(CBitControlBase* control) {
        std::vector<bool> checks;
        for (std::size_t i = 0; i < control->GetBoxCount(); ++i) {
            checks.push_back(SendMessageW(control->GetBoxWindow(i), BM_GETCHECK, 0, 0) == BST_CHECKED);
        }
        return checks;
    }
    // The user clicks the box: it toggles itself and tells its parent, which reflects it back.
    static void Click(CBitControlBase* control, std::size_t index) {
        SendMessageW(control->GetBoxWindow(index), BM_CLICK, 0, 0);
    }

    static constexpr int kFirstId = 81;
    int nextId = kFirstId;
};

TEST_F(CFdtBitControlsTest, BoxesStackInTheValueColumn) {
    CBitControlBase* controls[] = {Enumerated({1, 2, 4}), Bits({0, 1, 2})};
    for (CBitControlBase* control : controls) {
        control->SetLocation(0, 0);
        ASSERT_EQ(control->GetBoxCount(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const RECT box = RectInParent(control->GetBoxWindow(i));
            EXPECT_EQ(box.left, 186) << control->GetTypeName();
            EXPECT_EQ(box.top, static_cast<int>(26 * i)) << control->GetTypeName();
            EXPECT_EQ(box.right - box.left, 160);
            EXPECT_EQ(box.bottom - box.top, 16);
        }
        EXPECT_EQ(control->GetSize().cx, 346);
        EXPECT_EQ(control->GetSize().cy, 68);
        control->SetLocation(20, 300);
        EXPECT_EQ(RectInParent(control->GetBoxWindow(1)).left, 206);
        EXPECT_EQ(RectInParent(control->GetBoxWindow(1)).top, 326);
        EXPECT_EQ(RectInParent(control->GetLabelWindow()).top, 300);
        control->SetLocation(0, 500);
    }
    EXPECT_EQ(TextOf(controls[0]->GetBoxWindow(2)), L"Mask 4");
    EXPECT_EQ(TextOf(controls[1]->GetBoxWindow(2)), L"Bit 2");
    EXPECT_EQ(TipOf(controls[0]->GetBoxWindow(0)), L"") << "the library control does not show entry tips";
}

TEST_F(CFdtBitControlsTest, BoxesShowWhichMasksTheValueHoldsWhole) {
    struct Case {
        CBitControlBase* control;
        const wchar_t* value;
        std::vector<bool> checks;
    };
    CFdtBitEnumeratedControl* masks = Enumerated({0x01, 0x02, 0x06, 0x00});
    CFdtBitEnumControl* bits = Bits({0, 3, 7, 33, -1});
    const Case cases[] = {
        {masks, L"5", {true, false, false, true}},
        {masks, L"6", {false, true, true, true}},
        {bits, L"137", {true, true, true, false, false}},  // 0x89
        {bits, L"8", {false, true, false, false, false}},
        {bits, L"2", {false, false, false, true, false}},           // index 33 is bit 1
        {bits, L"2147483648", {false, false, false, false, true}},  // index -1 shows bit 31
    };
    for (const Case& c : cases) {
        Apply(c.control, std::wstring(L"value='") + c.value + L"'");
        EXPECT_EQ(Checks(c.control), c.checks) << c.control->GetTypeName() << " " << c.value;
    }
    EXPECT_EQ(bits->GetBit(1).bitIndex, 3);
    EXPECT_EQ(bits->GetBit(5).bitIndex, CBitEntry::kNoBit);
    EXPECT_EQ(bits->GetBit(-1).label, L"");
    EXPECT_EQ(masks->GetEnumerator(2).mask, 0x06u);
    EXPECT_EQ(masks->GetEnumerator(4).mask, 0xFFFFFFFFu);
}

TEST_F(CFdtBitControlsTest, ToggledBitsAreSentAndEveryBoxShowsTheValueSent) {
    CFdtBitEnumeratedControl* masks = Enumerated({0x02, 0x06});
    Apply(masks, L"value='2'");
    Click(masks, 1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, UIEventType::BitEnumSet);
    EXPECT_EQ(raised[0].viewId, kViewId);
    EXPECT_EQ(raised[0].controlId, masks->GetControlId());
    EXPECT_EQ(raised[0].tag, masks->GetTag());
    EXPECT_EQ(raised[0].value, 0x06);
    EXPECT_TRUE(raised[0].valid);
    EXPECT_EQ(Checks(masks), (std::vector<bool>{true, true}));
    Click(masks, 1);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].value, 0x00) << "both bits of the mask are cleared";
    EXPECT_EQ(Checks(masks), (std::vector<bool>{false, false})) << "the overlapping box follows the value";
    Click(masks, 0);
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[2].value, 0x02);
    EXPECT_EQ(Checks(masks), (std::vector<bool>{true, false}));

    CFdtBitEnumControl* bits = Bits({4, 33, 33, -1});
    Click(bits, 0);
    Click(bits, 1);
    ASSERT_EQ(raised.size(), 5u);
    EXPECT_EQ(raised[3].value, 0x10);
    EXPECT_EQ(raised[4].value, 0x12);
    EXPECT_EQ(Checks(bits), (std::vector<bool>{true, true, true, false})) << "a twin box shows its bit too";
    Click(bits, 3);
    EXPECT_EQ(raised.size(), 5u) << "a box without a bit ignores clicks";
    EXPECT_EQ(bits->GetValue(), 0x12u);
    EXPECT_EQ(Checks(bits), (std::vector<bool>{true, true, true, false})) << "and goes on showing the value";
}

TEST_F(CFdtBitControlsTest, TheTopBitIsAnOrdinaryUnsignedValue) {
    CFdtBitEnumeratedControl* masks = Enumerated({0x80000000u, 0x01});
    Apply(masks, L"value='1'", kFullRange);
    Click(masks, 0);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].value, 0x80000001LL);
    EXPECT_TRUE(raised[0].valid);
    EXPECT_EQ(masks->GetStatus(), kStatusNormal);
    Apply(masks, L"value='4294967295'", kFullRange);
    EXPECT_EQ(Checks(masks), (std::vector<bool>{true, true}));
    EXPECT_EQ(masks->GetStatus(), kStatusNormal);
}

TEST_F(CFdtBitControlsTest, ARefusedValueIsStillSentAndShowsWhy) {
    CFdtBitEnumeratedControl* masks = Enumerated({0x01, 0x04});
    Apply(masks, L"value='1'", L"<Validator type='numericRange' min='0' max='3'/>");
    EXPECT_EQ(masks->GetStatus(), kStatusNormal);
    Click(masks, 1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].value, 0x05);
    EXPECT_FALSE(raised[0].valid);
    EXPECT_EQ(masks->GetStatus(), kStatusInvalid);
    EXPECT_EQ(IconOf(masks->GetStatusIconWindow()), GetLibraryIcon(LibraryIcon::Invalid));
    EXPECT_EQ(TipOf(masks->GetStatusIconWindow()), L"Numeric value must be within 0 and 3");

    Apply(masks, L"value='5'");  // no validator in the data: the held one goes
    EXPECT_EQ(masks->GetValidator(), nullptr);
    EXPECT_EQ(masks->GetStatus(), kStatusNormal);

    refusal = L"Write failed";
    Click(masks, 0);
    EXPECT_EQ(masks->GetStatus(), kStatusInvalid);
    EXPECT_EQ(TipOf(masks->GetStatusIconWindow()), L"Write failed");
    Apply(masks, L"");
    EXPECT_EQ(masks->GetStatus(), kStatusNormal);
}

TEST_F(CFdtBitControlsTest, StatusFollowsTheDataInItsFixedOrder) {
    struct Case {
        const wchar_t* attributes;
        const wchar_t* children;
        int status;
        LibraryIcon icon;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {L"available='0' value='3' inconsistentFlag='x' modified='1'", L"", kStatusNotAvailable,
         LibraryIcon::NotAvailable, L"Value is not available!"},
        {L"value='3' inconsistentFlag='x'", L"<Validator type='numericRange' min='0' max='2'/>",
         kStatusInvalid, LibraryIcon::Invalid, L"Numeric value must be within 0 and 2"},
        {L"value='3' refreshing='1' inconsistentFlag='Bits disagree' modified='1'", L"", kStatusInvalid,
         LibraryIcon::Invalid, L"Bits disagree"},
        {L"available='false' modified='1'", L"", kStatusModified, LibraryIcon::Modified,
         L"This value is modified!"},
        {L"modified='true' refreshing='1'", L"", kStatusNormal, LibraryIcon::Normal, L""},
    };
    CFdtBitEnumeratedControl* masks = Enumerated({0x01, 0x02});
    for (const Case& c : cases) {
        Apply(masks, c.attributes, c.children);
        EXPECT_EQ(masks->GetStatus(), c.status) << c.attributes;
        EXPECT_EQ(IconOf(masks->GetStatusIconWindow()), GetLibraryIcon(c.icon)) << c.attributes;
        EXPECT_EQ(TipOf(masks->GetStatusIconWindow()), c.tip) << c.attributes;
    }
    CFdtBitEnumeratedControl* quiet = Enumerated({0x01}, false);
    Apply(quiet, L"modified='1'");
    EXPECT_EQ(quiet->GetStatus(), kStatusModified);
    EXPECT_EQ(TipOf(quiet->GetStatusIconWindow()), L"");
}

TEST_F(CFdtBitControlsTest, AvailabilityValueAndEnableStateComeFromTheData) {
    CFdtBitEnumControl* bits = Bits({0, 1});
    Apply(bits, L"value='3'");
    Apply(bits, L"available='0' value='1'");
    EXPECT_EQ(bits->GetValue(), 0u) << "not available: the value is not read";
    EXPECT_EQ(Checks(bits), (std::vector<bool>{false, false}));
    Apply(bits, L"value='2'");
    Click(bits, 0);
    Apply(bits, L"label='Limits' tooltip='Which limits alarm'");
    EXPECT_EQ(Checks(bits), (std::vector<bool>{true, true}))
        << "no value: the boxes stay as the user left them";
    EXPECT_EQ(TextOf(bits->GetLabelWindow()), L"Limits");
    EXPECT_EQ(TipOf(bits->GetLabelWindow()), L"Which limits alarm");

    Apply(bits, L"enabled='0'");
    EXPECT_FALSE(IsWindowEnabled(bits->GetBoxWindow(0)));
    EXPECT_FALSE(IsWindowEnabled(bits->GetBoxWindow(1)));
    Apply(bits, L"");
    EXPECT_TRUE(IsWindowEnabled(bits->GetBoxWindow(1)));
    model.canEdit = false;
    Apply(bits, L"enabled='1'");
    EXPECT_FALSE(IsWindowEnabled(bits->GetBoxWindow(1)));
    model.canEdit = true;
    bits->EnableBoxes(false);
    bits->SetReadOnly(true);
    Apply(bits, L"enabled='1'");
    EXPECT_FALSE(IsWindowEnabled(bits->GetBoxWindow(1))) << "read-only by the layout";
}

TEST_F(CFdtBitControlsTest, AMalformedValueEndsTheDataThereAndNothingIsRaisedMeanwhile) {
    CFdtBitEnumeratedControl* masks = Enumerated({0x01, 0x02});
    Apply(masks, L"value='1' enabled='0'");
    for (const wchar_t* value : {L"", L"-1", L"3x", L"4294967296"}) {
        EXPECT_THROW(Apply(masks, std::wstring(L"label='Seen' value='") + value + L"' inconsistentFlag='x'"),
                     std::exception)
            << value;
        EXPECT_EQ(TextOf(masks->GetLabelWindow()), L"Seen");
        EXPECT_EQ(masks->GetValue(), 1u);
        EXPECT_FALSE(masks->HasSemanticError()) << "steps after the value are not applied";
        EXPECT_FALSE(IsWindowEnabled(masks->GetBoxWindow(0)));
        EXPECT_FALSE(masks->AreEventsBlocked());
    }
    EXPECT_THROW(Apply(masks, L"enabled='on'"), std::exception);

    Apply(masks, L"enabled='1'");
    bool clicked = false;
    view.onSetToolTip = [&](HWND) {
        if (!std::exchange(clicked, true)) {
            Click(masks, 1);
        }
    };
    Apply(masks, L"tooltip='Blocked'");
    view.onSetToolTip = nullptr;
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(masks->GetValue(), 3u) << "the toggle itself is kept";
}

}  // namespace
