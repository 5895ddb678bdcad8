#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "diagnosis/controls/CQVXLabelControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/controls/QVXControlFactory.h"
#include "diagnosis/pages/CDeviceSTBParamPage.h"
#include "diagnosis/pages/CSegmentParamPage.h"
#include "diagnosis/views/ViewIds.h"
#include "tests/diagnosis/PageHarness.h"

namespace {

using namespace device_testing;

class QVXControlFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = harness.MakePage<CDeviceSTBParamPage>(1, 1);
        bare = CountChildren(page->Hwnd());
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (int id = kFirstDeviceControlId; id < kFirstDeviceControlId + 30000; ++id) {
            if (page->FindControl(id) != nullptr) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    PageHarness harness;
    platform::Owned<CDeviceSTBParamPage> page;
    int bare = 0;
};

TEST_F(QVXControlFactoryTest, EveryNodeCountsForTheIdsButOnlyKnownTypesBuild) {
    EXPECT_TRUE(
        CreateQVXControls(LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXTextControl' tag='a' alertStatus='0'/>
<ControlData controlType='QVXGaugeControl' tag='b'/>
<ControlData controlType='QVXLabelControl' tag='c' label='Misspelt the other way'/>
<ControlData controlType='QVXLableControl' tag='d' label='Label'/>
<Other><ControlData controlType='QVXTextControl' tag='deeper' alertStatus='0'/></Other>
</ViewData>)",
                          kPageDeviceParam, page.get(), &harness.controller));
    EXPECT_EQ(Ids(), (std::vector<int>{10001, 10004}));
    EXPECT_NE(dynamic_cast<CQVXTextControl*>(page->FindControl(10001)), nullptr);
    auto* label = dynamic_cast<CQVXLabelControl*>(page->FindControl(10004));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(TextOf(label->Hwnd()), L"Label");
    EXPECT_EQ(label->GetTag(), L"d");
}

TEST_F(QVXControlFactoryTest, AParameterBringsItsLimitFieldsAndResetButtonUnderDerivedIds) {
    EXPECT_TRUE(
        CreateQVXControls(LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXParamControl' tag='p' alertMode='15' isaddress='0' istag='1' reset='1'
  columnTitle='0'>
  <ControlData tag='p.prelow' alertType='0'/><ControlData tag='p.low' alertType='1'/>
  <ControlData alertType='2'/><ControlData tag='p.high' alertType='3'/>
</ControlData>
<ControlData controlType='QVXParamControl' tag='q' alertMode='5' isaddress='0' istag='1' reset='0'
  columnTitle='0'/>
</ViewData>)",
                          kPageDeviceParam, page.get(), &harness.controller));
    EXPECT_EQ(Ids(), (std::vector<int>{10001, 10002, 14001, 14002, 18001, 22001, 22002, 26001}));
    EXPECT_EQ(page->FindControl(14001)->GetTag(), L"p.prelow");
    EXPECT_EQ(page->FindControl(18001)->GetTag(), L"p.low");
    EXPECT_EQ(page->FindControl(22001)->GetTag(), L"");  // no tag: still a field of the page
    EXPECT_EQ(page->FindControl(26001)->GetTag(), L"p.high");
    EXPECT_NE(GetDlgItem(page->Hwnd(), 55534), nullptr);
    EXPECT_EQ(GetDlgItem(page->Hwnd(), CQVXParamControl::ResetCommandId(10002)), nullptr);
    auto* q = dynamic_cast<CQVXParamControl*>(page->FindControl(10002));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q->GetAlertIconWindow(CQVXParamRowControl::kSecond), nullptr);  // PreLow and PreHigh: two sides
}

TEST_F(QVXControlFactoryTest, TheParametersValidatorJudgesItsLimitFieldsUntilTheirOwnDataBringOne) {
    // The parameter's node is applied before its fields' nodes, which bring no validator of their own
    // except the high limit's.
    const std::wstring data =
        LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXParamControl' tag='p' alertMode='15' isaddress='0' istag='1' reset='0'
  columnTitle='0' value='5' alertStatus='0'>
  <Validator type='numericRange' min='0' max='10'/>
  <ControlData tag='p.prelow' alertType='0' value='50'/><ControlData tag='p.low' alertType='1' value='7'/>
  <ControlData tag='p.prehigh' alertType='2' value='50'/>
  <ControlData tag='p.high' alertType='3' value='50'><Validator type='numericRange' min='0' max='100'/>
  </ControlData>
</ControlData>
</ViewData>)";
    ASSERT_TRUE(harness.Fill(*page, kPageDeviceParam, data));
    const struct {
        int id;
        int status;
    } fields[] = {
        {14001, kStatusInvalid},  // 50 is out of the parameter's range
        {18001, kStatusNormal},
        {22001, kStatusInvalid},
        {26001, kStatusNormal},  // its own range holds 50
    };
    for (const auto& field : fields) {
        IFdtControl* control = page->FindControl(field.id);
        ASSERT_NE(control, nullptr) << field.id;
        EXPECT_EQ(control->GetStatus(), field.status) << field.id;
    }
    EXPECT_EQ(page->FindControl(10001)->GetStatus(), kStatusNormal)
        << "the parameter's own value is not judged";
}

TEST_F(QVXControlFactoryTest, AFailedRunKeepsWhatItRegisteredAndTheNextRunAddsOnlyTheRest) {
    const std::wstring bad =
        LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXTextControl' tag='a' alertStatus='0'/>
<ControlData controlType='QVXParamControl' tag='p' alertMode='15' isaddress='0' istag='1' reset='1'
  columnTitle='0'/>
<ControlData controlType='QVXTextControl' alertStatus='0'/>
<ControlData controlType='QVXTextControl' tag='c' alertStatus='0'/>
</ViewData>)";
    EXPECT_FALSE(CreateQVXControls(bad, kPageDeviceParam, page.get(), &harness.controller));
    EXPECT_EQ(Ids(), (std::vector<int>{10001, 10002, 14002, 18002, 22002, 26002}));
    const int afterFailure = CountChildren(page->Hwnd());

    // Without the tag the third node builds nothing and leaves nothing behind.
    std::wstring good = bad;
    good.replace(good.find(L"<ControlData controlType='QVXTextControl' alertStatus='0'/>"), 58,
                 L"<ControlData controlType='QVXTextControl' tag='b' alertStatus='0'/>");
    ASSERT_NE(good, bad);
    EXPECT_TRUE(CreateQVXControls(good, kPageDeviceParam, page.get(), &harness.controller));
    EXPECT_EQ(Ids(), (std::vector<int>{10001, 10002, 10003, 10004, 14002, 18002, 22002, 26002}));
    // The refused doubles took their windows along: only the two new texts added theirs (text and icon).
    EXPECT_EQ(CountChildren(page->Hwnd()), afterFailure + 4);
}

TEST_F(QVXControlFactoryTest, APageOfAnotherClassThanTheKindNamesTakesNothing) {
    const std::wstring data =
        LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXParamControl' tag='p' alertMode='15' isaddress='0' istag='1' reset='1'
  columnTitle='0'/>
<ControlData controlType='QVXTextControl' tag='a' alertStatus='0'/>
<ControlData controlType='QVXBitEnumeratedControl' tag='b'>
  <BitEnumerator value='1' label='One' tooltip='First'/><BitEnumerator value='2' label='Two' tooltip='Second'/>
</ControlData>
</ViewData>)";
    for (const int kind : {kPageSegmentParam, kPageNone, kPageHome}) {
        EXPECT_TRUE(CreateQVXControls(data, kind, page.get(), &harness.controller)) << kind;
        EXPECT_EQ(page->ControlCount(), 0u) << kind;
        EXPECT_EQ(CountChildren(page->Hwnd()), bare) << kind;
        // The boxes had their tips while they were built; the tips went with them.
        EXPECT_EQ(SendMessageW(page->GetToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), 0) << kind;
        EXPECT_EQ(page->TipCount(), 0u) << kind;
    }
    EXPECT_TRUE(CreateQVXControls(L"<ViewData", kPageDeviceParam, page.get(), &harness.controller));
    EXPECT_FALSE(CreateQVXControls(L"<ViewData><ControlData tag='x'/></ViewData>", kPageDeviceParam,
                                   page.get(), &harness.controller));
    EXPECT_TRUE(CreateQVXControls(data, kPageTransducerBlockParam, page.get(), &harness.controller));
    EXPECT_EQ(page->ControlCount(), 7u);
    EXPECT_EQ(page->TipCount(), 2u);
}

TEST(ParseBitEnumeratorsTest, MasksAreTheLeadingDigitsOfEveryEntryBelowTheNode) {
    const auto node = Element(
        LR"(<ControlData>
<BitEnumerator value='12abc' label='Twelve' tooltip='Bits 2 and 3'/>
<Group><BitEnumerator value='x1' label='None'/></Group>
<BitEnumerator/>
</ControlData>)");
    const CBitEnumeratorList entries = ParseBitEnumerators(node.Get());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mask, 12u);
    EXPECT_EQ(entries[0].label, L"Twelve");
    EXPECT_EQ(entries[0].tooltip, L"Bits 2 and 3");
    EXPECT_EQ(entries[1].mask, 0u);
    EXPECT_EQ(entries[1].label, L"None");
    EXPECT_EQ(entries[2].label, L"");
}

}  // namespace
