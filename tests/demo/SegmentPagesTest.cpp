/*
 * Drives the business object through its pages, writes and commands, and reads the answers back as
 * XML. The fixture's helpers ask for a new page on each call, so a value read after a write or
 * command shows the state at that moment. A typed limit passes through two states: kept and marked
 * modified after Write, then either judged against the measured value after Apply or dropped by
 * Cancel. The parameter page shows the limits and the diagnosis page supplies the row alerts, so a
 * check on one limit often reads both. The test that looks at the recorder calls Register first
 * and pumps until delivery before it reads.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demo/business/AlarmOptimization.h"
#include "tests/demo/BusinessObjectSession.h"

namespace {

using demo::LimitField;
using demo::ParameterId;
using testing_support::AttributeOf;
using testing_support::StrictUnsigned;
using testing_support::XmlTestDocument;

constexpr int kParameterPage = 0;
constexpr int kDiagnosisPage = 2;
constexpr long kApply = 2;
constexpr long kCancel = 3;
constexpr long kUpdateApplyEnable = 502;
constexpr long kUpdateOperationDone = 6004;
constexpr long kUpdateProgress = 6014;

// Segment 2's noise sits above its pre-alert limit of 75 mV (full scale 100 mV); segment 3's voltage below
// its alert limit (full scale 32 V).
constexpr int kNoisySegment = 2;
// Quantities are addressed by their index within a segment; together with the segment and the
// field the index makes up a parameter id.
constexpr std::size_t kNoise = 2;
constexpr int kLowVoltageSegment = 3;
constexpr std::size_t kVoltage = 0;

// The tag names the row and field within a page, so it leaves the segment out of the parameter id.
std::wstring TagOf(long parameterId) {
    // The remainder carries no leading zeros: an id ending in 007 gives "P7", one ending in 115
    // gives "P115". Two ids that lie a multiple of 1000 apart share a tag, which is what lets one
    // segment's answer fill another segment's page.
    return L"P" + std::to_wstring(parameterId % 1000);
}

// The helpers take a block index, which is the segment's number, and pass device index 0.
class SegmentPagesTest : public testing_support::BusinessObjectSession {
protected:
    // The element of the page's control with the tag, as the page finds it.
    static com::Ptr<IXMLDOMNode> Control(const XmlTestDocument& page, long parameterId) {
        // The search goes to any depth, so it finds a quantity's row as well as a limit nested
        // inside that row. The result is null when the page has no such tag.
        return page.Node(L"//ControlData[@tag='" + TagOf(parameterId) + L"']");
    }
    // Reads one attribute from the parameter page. A missing control comes back as a marker text,
    // so a comparison fails with a readable difference instead of dereferencing null.
    std::wstring Shown(int blockIndex, std::size_t quantity, LimitField field, std::wstring_view attribute) {
        const XmlTestDocument page = ViewData(blockIndex, 0, kParameterPage);
        const auto node = Control(page, ParameterId(blockIndex, quantity, field));
        return node != nullptr ? AttributeOf(node.Get(), attribute) : L"<no control>";
    }
    // Reads the alert from the diagnosis page, on the row of the measured value. An attribute that
    // is no unsigned number gives 0xFFFF, which cannot pass for 0, the answer that means no alert.
    unsigned long RowAlerts(int blockIndex, std::size_t quantity) {
        const XmlTestDocument page = ViewData(blockIndex, 0, kDiagnosisPage);
        return StrictUnsigned(
                   AttributeOf(Control(page, ParameterId(blockIndex, quantity, LimitField::Value)).Get(),
                               L"alertStatus"))
            .value_or(0xFFFF);
    }
};

// Walks the rows of both pages for one segment, sorts them into buttons, address rows and
// quantities, and checks the counts at the end of each page.
TEST_F(SegmentPagesTest, BothPagesDescribeEveryQuantityWithWhatTheDeviceControlsRequire) {
    for (const int mode : {kParameterPage, kDiagnosisPage}) {
        SCOPED_TRACE(mode);
        const XmlTestDocument page = ViewData(kLowVoltageSegment, 0, mode);
        // This path takes the rows alone, not the limits nested in them; those are read from their
        // row further down.
        const auto rows = page.Nodes(L"./ViewData/ControlData");
        const std::wstring rowType =
            mode == kParameterPage ? L"QVXParamControl" : L"QVXDiagnosisParamControl";
        // Rows and nested limits go into the same set, because the page is filled by tag and a
        // limit sharing a tag with a row would be ambiguous. The set starts empty for each page.
        std::set<std::wstring> tags;
        int quantities = 0;
        int addresses = 0;
        int buttons = 0;
        for (const auto& row : rows) {
            const std::wstring type = AttributeOf(row.Get(), L"controlType");
            EXPECT_TRUE(tags.insert(AttributeOf(row.Get(), L"tag")).second) << "one tag, one control";
            EXPECT_TRUE(StrictUnsigned(AttributeOf(row.Get(), L"parameterID")).has_value());
            if (type == L"QVXButtonControl") {
                ++buttons;
                EXPECT_EQ(AttributeOf(row.Get(), L"tag"), demo::AlarmOptimization::kActionText);
                // The id is 20000 plus the block index, here 3. StandInControl subtracts the 20000
                // again to form the name of the method it starts.
                EXPECT_EQ(AttributeOf(row.Get(), L"parameterID"), L"20003")
                    << "the action id names the segment";
                EXPECT_EQ(AttributeOf(row.Get(), L"label"), demo::AlarmOptimization::kButtonLabel);
                continue;
            }
            ASSERT_EQ(type, rowType);
            // What the device factory converts, and fails the whole page without.
            for (const wchar_t* name :
                 {L"alertMode", L"isaddress", L"istag", L"columnTitle", L"alertStatus"}) {
                EXPECT_TRUE(StrictUnsigned(AttributeOf(row.Get(), name)).has_value())
                    << testing::PrintToString(std::wstring(name));
            }
            // AttributeOf answers "<absent>" for an attribute that is not there, so this demands
            // reset on the parameter page and its absence on the diagnosis page.
            EXPECT_EQ(AttributeOf(row.Get(), L"reset") != L"<absent>", mode == kParameterPage);
            const auto limits = XmlTestDocument::Nodes(row.Get(), L"./ControlData");
            // The address row has no alerts and no limits, so it leaves the loop before the checks
            // for quantities.
            if (AttributeOf(row.Get(), L"isaddress") == L"1") {
                ++addresses;
                EXPECT_EQ(AttributeOf(row.Get(), L"alertMode"), L"0");
                EXPECT_TRUE(limits.empty());
                continue;
            }
            ++quantities;
            EXPECT_EQ(AttributeOf(row.Get(), L"alertMode"), L"15");
            EXPECT_FALSE(AttributeOf(row.Get(), L"unit").empty());
            if (mode == kDiagnosisPage) {
                EXPECT_TRUE(limits.empty());
                continue;
            }
            // The limit fields, found by their alert type, each with a tag and a parameter of its own.
            ASSERT_EQ(limits.size(), 4u);
            // Starts below zero so that a lowest limit of 0 still passes the first comparison.
            double previous = -1;
            // The alert types are listed in rising order of their limits, not of their numbers:
            // type 1 is the lowest limit and type 0 the next. Equal neighbours are accepted.
            for (const wchar_t* type : {L"1", L"0", L"2", L"3"}) {
                const auto limit = XmlTestDocument::Nodes(
                    row.Get(), std::wstring(L"./ControlData[@alertType='") + type + L"']");
                ASSERT_EQ(limit.size(), 1u) << testing::PrintToString(std::wstring(type));
                EXPECT_TRUE(tags.insert(AttributeOf(limit[0].Get(), L"tag")).second);
                // The limit's tag has to follow from its own id, since Control looks limits up by
                // the same rule.
                EXPECT_EQ(AttributeOf(limit[0].Get(), L"tag"),
                          TagOf(std::stol(AttributeOf(limit[0].Get(), L"parameterID"))));
                const double value = std::stod(AttributeOf(limit[0].Get(), L"value"));
                EXPECT_GE(value, previous) << "low alert, low pre-alert, high pre-alert, high alert";
                previous = value;
            }
        }
        // Without these totals a page with no rows would pass, because the loop would check
        // nothing.
        EXPECT_EQ(quantities, 6);
        EXPECT_EQ(addresses, 1);
        EXPECT_EQ(buttons, 1);
    }
    // The rows carry the alert the segment's entry reports.
    EXPECT_EQ(RowAlerts(kLowVoltageSegment, kVoltage), 0x02u);
    // 3.8 V lies below this segment's low alert limit of 4.8 V, which is why the row reports an
    // alert.
    EXPECT_EQ(Shown(kLowVoltageSegment, kVoltage, LimitField::Value, L"value"), L"3.8");
}

// The segment view builds its page from the first segment shown and fills it by tag for every other one,
// so each segment's answer must carry the same tags, and its own parameter ids and values.
TEST_F(SegmentPagesTest, EverySegmentFillsThePageBuiltForAnother) {
    for (const int mode : {kParameterPage, kDiagnosisPage}) {
        SCOPED_TRACE(mode);
        // Collects tag and id in document order, nested limits included, so that two segments can
        // be compared position by position.
        const auto tagsAndIds = [&](int blockIndex) {
            std::vector<std::pair<std::wstring, std::wstring>> found;
            const XmlTestDocument page = ViewData(blockIndex, 0, mode);
            for (const auto& node : page.Nodes(L"//ControlData")) {
                found.emplace_back(AttributeOf(node.Get(), L"tag"), AttributeOf(node.Get(), L"parameterID"));
            }
            return found;
        };
        const auto first = tagsAndIds(1);
        const auto other = tagsAndIds(kLowVoltageSegment);
        // Has to stop the test on a difference, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(first.size(), other.size());
        for (std::size_t index = 0; index < first.size(); ++index) {
            EXPECT_EQ(first[index].first, other[index].first);
            EXPECT_NE(first[index].second, other[index].second) << "the id names the segment";
        }
    }
    const XmlTestDocument first = ViewData(1, 0, kDiagnosisPage);
    const auto voltage = Control(first, ParameterId(1, kVoltage, LimitField::Value));
    ASSERT_NE(voltage, nullptr);
    EXPECT_NE(AttributeOf(voltage.Get(), L"value"),
              Shown(kLowVoltageSegment, kVoltage, LimitField::Value, L"value"))
        << "the segments differ in what the page shows";
}

// Follows one limit from 75 to 80 to 82.5 mV while the measured noise stays at 78 mV, so each step
// shows whether the old or the new limit judges the value.
TEST_F(SegmentPagesTest, ATypedLimitIsKeptAsAChangeUntilApplyTakesItOver) {
    Register();
    const long preHigh = ParameterId(kNoisySegment, kNoise, LimitField::PreHigh);
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"value"), L"75.0");
    EXPECT_EQ(RowAlerts(kNoisySegment, kNoise), 0x04u);

    // Blanks around the number are accepted, and an empty answer means the write was taken. The
    // page then shows the number with one decimal, not the text as typed.
    EXPECT_EQ(Write(preHigh, L" 80 "), L"");
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"value"), L"80.0");
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"modified"), L"1");
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::Value, L"modified"), L"1") << "the row shows it too";
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::High, L"modified"), L"0");
    // 78 mV is below the kept 80 but above the applied 75, so the alert must still stand here.
    EXPECT_EQ(RowAlerts(kNoisySegment, kNoise), 0x04u) << "a kept limit does not judge the value yet";
    ASSERT_TRUE(PumpUntilDelivered());
    EXPECT_EQ(recorder_->TextsOf(kUpdateApplyEnable).size(), 1u) << "the frame may apply again";

    // A second value for the same limit replaces the first.
    EXPECT_EQ(Write(preHigh, L"82.5"), L"");
    // Apply takes over the latest kept value, 82.5. The modified mark goes and the alert is judged
    // anew: 78 is below 82.5, so it drops from 0x04 to 0.
    Command(kApply);
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"value"), L"82.5");
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"modified"), L"0");
    EXPECT_EQ(RowAlerts(kNoisySegment, kNoise), 0u) << "78 mV lies below the applied limit";

    // Apply reports its progress, then that it is done.
    ASSERT_TRUE(PumpUntilDelivered());
    // Other kinds of update, such as the one that enables Apply, are recorded too, so the list is
    // filtered before its order is compared.
    std::vector<long> kinds;
    for (const auto& update : recorder_->received) {
        if (update.kind == kUpdateProgress || update.kind == kUpdateOperationDone) {
            kinds.push_back(update.kind);
        }
    }
    EXPECT_EQ(kinds, (std::vector<long>{kUpdateProgress, kUpdateProgress, kUpdateProgress, kUpdateProgress,
                                        kUpdateOperationDone}));
    const auto progress = recorder_->TextsOf(kUpdateProgress);
    const XmlTestDocument last(progress.back());
    EXPECT_FALSE(AttributeOf(last.Node(L"//progress").Get(), L"message").empty());
    EXPECT_EQ(AttributeOf(last.Node(L"//progress").Get(), L"pos"), L"100");
}

// Apply after Cancel is the real check: a limit that survived Cancel would now take effect. The
// noise limit would read 90.0 instead of 75.0, and with a low limit of 2.5 the measured 3.8 V
// would no longer raise its alert. Using two segments shows that Cancel is not confined to one.
TEST_F(SegmentPagesTest, CancelDropsEveryKeptLimit) {
    EXPECT_EQ(Write(ParameterId(kNoisySegment, kNoise, LimitField::PreHigh), L"90"), L"");
    EXPECT_EQ(Write(ParameterId(kLowVoltageSegment, kVoltage, LimitField::Low), L"2.5"), L"");
    Command(kCancel);
    Command(kApply);
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"value"), L"75.0");
    EXPECT_EQ(Shown(kNoisySegment, kNoise, LimitField::PreHigh, L"modified"), L"0");
    EXPECT_EQ(Shown(kLowVoltageSegment, kVoltage, LimitField::Low, L"value"), L"4.8");
    EXPECT_EQ(RowAlerts(kLowVoltageSegment, kVoltage), 0x02u);
}

TEST_F(SegmentPagesTest, ValuesTheModuleCannotTakeAreRefusedWithTheReasonAndKeepNothing) {
    const long high = ParameterId(kLowVoltageSegment, kVoltage, LimitField::High);
    // The reason is a part of the expected answer, not its whole text.
    struct Case {
        long parameterId;
        const wchar_t* value;
        const wchar_t* reason;
    };
    // "1e9" reads as a number and so fails on the range, while the decimal comma in "12,5" makes
    // it no number at all. The last three cases name ids that stand for something other than a
    // limit, and are refused whatever the value.
    const Case cases[] = {
        {high, L"32.1", L"measuring range of 0 to 32.0 V"},
        {high, L"-0.5", L"measuring range"},
        {high, L"1e9", L"measuring range"},
        {high, L"twelve", L"not a number"},
        {high, L"", L"not a number"},
        {high, L"12,5", L"not a number"},
        {ParameterId(kLowVoltageSegment, kVoltage, LimitField::Value), L"10", L"measured value"},
        {demo::AddressParameterId(kLowVoltageSegment), L"20", L"no limit"},
        {4711, L"1", L"no limit"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Write(c.parameterId, c.value).find(c.reason), std::wstring::npos)
            << c.parameterId << " " << testing::PrintToString(std::wstring(c.value));
    }
    // Each refusal is counted once: nine cases, nine refused writes.
    EXPECT_EQ(object_->RefusedWrites(), static_cast<long>(std::size(cases)));
    EXPECT_EQ(Shown(kLowVoltageSegment, kVoltage, LimitField::High, L"value"), L"27.2");
    EXPECT_EQ(Shown(kLowVoltageSegment, kVoltage, LimitField::High, L"modified"), L"0");

    // The ends of the range are inside it.
    EXPECT_EQ(Write(high, L"32"), L"");
    EXPECT_EQ(Write(ParameterId(kLowVoltageSegment, kVoltage, LimitField::Low), L"0"), L"");
    // An observer changes nothing.
    object_->SetUserLevel(demo::ModuleModel::kObserver);
    // This relies on the write of 32 just above, made before the level was lowered. The limit
    // still reads 32.0 afterwards, so the refused 30 has not replaced the kept value.
    EXPECT_NE(Write(high, L"30"), L"");
    EXPECT_EQ(Shown(kLowVoltageSegment, kVoltage, LimitField::High, L"value"), L"32.0");
}

}  // namespace
