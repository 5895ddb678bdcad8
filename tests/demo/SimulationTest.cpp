/*
 * Runs the business object's simulation, partly by calling Tick directly and partly by letting its
 * own clock run, and checks what reaches the control through the recorder. Values drift on each
 * tick while the object is online and stand still while it is offline. Register comes first in
 * each test, since the updates are what the tests examine. Results are read both from the recorded
 * updates and from fresh pages, so that a notification and the data behind it are checked against
 * each other.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/com/Bstr.h"
#include "tests/demo/BusinessObjectSession.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::AttributeOf;
using testing_support::StrictDouble;
using testing_support::XmlTestDocument;

constexpr long kUpdateState = 1;
constexpr long kUpdateData = 100;
constexpr long kUpdateOperationDone = 6004;
constexpr long kUpdateProgress = 6014;
constexpr int kGraph = 3;
// Enough ticks for the drifting values to go through their swing.
constexpr int kTicks = 40;

class SimulationTest : public testing_support::BusinessObjectSession {
protected:
    // Reads from the document's root element, and gives "<absent>" when the attribute is not
    // there.
    std::wstring Attribute(const std::wstring& document, std::wstring_view name) {
        return AttributeOf(XmlTestDocument(document).Node(L"/DTMInfo").Get(), name);
    }
    // The quantity is the element's position on the graph page. Too few elements make at() throw,
    // and a value that is no number gives -1.
    double GraphValue(int blockIndex, std::size_t quantity) {
        const auto values = ViewData(blockIndex, 0, kGraph).Nodes(L"//ViewData/Quantity");
        return StrictDouble(AttributeOf(values.at(quantity).Get(), L"value")).value_or(-1);
    }
    // Looks the segment up in the navigation, where an entry's tag holds the block index in the
    // upper 16 bits and the device index in the lower ones. Segment 2 with device 0 has the tag 2
    // << 16 = 131072.
    unsigned long EntryAlerts(int blockIndex) {
        com::Bstr layout;
        data_->GetNavigation(com::Bstr(L"").Get(), 2, layout.Out());
        const std::wstring tag = std::to_wstring(static_cast<unsigned long>(blockIndex) << 16);
        return std::stoul(AttributeOf(
            XmlTestDocument(layout.View()).Node(L"//Entry[@tag='" + tag + L"']").Get(), L"alertStatus"));
    }
};

TEST_F(SimulationTest, WhileOnlineEachTickDriftsTheValuesAndTellsTheControl) {
    Register();
    const double before = GraphValue(2, 2);
    const unsigned long alertsBefore = EntryAlerts(2);
    bool alertChanged = false;
    for (int tick = 0; tick < kTicks; ++tick) {
        object_->Tick();
        // The change is remembered as soon as it is seen. An alert can come and go within the 40
        // ticks, so comparing the first and last state could miss it.
        alertChanged = alertChanged || EntryAlerts(2) != alertsBefore;
    }
    EXPECT_NE(GraphValue(2, 2), before);
    EXPECT_TRUE(alertChanged) << "segment 2's noise crosses a limit on its way";

    // New data come numbered one after the other, and each number fetches the data of the view last asked
    // for.
    const auto numbers = recorder_->TextsOf(kUpdateData);
    ASSERT_GE(numbers.size(), static_cast<std::size_t>(kTicks));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], std::to_wstring(i + 1));
    }
    long next = 0;
    com::Bstr update;
    // GraphValue just above asked for segment 2's graph, the last view requested, so the update
    // holds that page's six Quantity elements.
    ASSERT_EQ(data_->GetUpdateData(kTarget, std::stol(numbers.back()), &next, update.Out()), S_OK);
    EXPECT_EQ(XmlTestDocument(update.View()).Nodes(L"//ViewData/Quantity").size(), 6u);
    // An alert that comes or goes is told as a state update, so the control reads the navigation again.
    const auto states = recorder_->TextsOf(kUpdateState);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(Attribute(states.front(), L"state"), L"Online");
}

TEST_F(SimulationTest, TheFramesSwitchesReachTheControlAndOfflineValuesStandStill) {
    Register();
    object_->SetOnline(false);
    ASSERT_FALSE(recorder_->TextsOf(kUpdateState).empty());
    EXPECT_EQ(Attribute(recorder_->TextsOf(kUpdateState).back(), L"state"), L"Offline");
    const double before = GraphValue(2, 2);
    object_->Tick();
    // An exact comparison of doubles is right here, because an offline tick must leave the value
    // untouched.
    EXPECT_EQ(GraphValue(2, 2), before);
    EXPECT_TRUE(recorder_->TextsOf(kUpdateData).empty());

    object_->SetUserLevel(demo::ModuleModel::kObserver);
    const std::wstring level = recorder_->TextsOf(kUpdateState).back();
    EXPECT_EQ(Attribute(level, L"userLevel"), L"observer");
    // A state update carries what changed, whereas GetDtmInfo, asked next, reports state and user
    // level together.
    EXPECT_EQ(Attribute(level, L"state"), L"<absent>") << "a new user leaves the state alone";
    com::Bstr info;
    ASSERT_EQ(com::Query<IDtmUiServices2>(object_->Unknown())->GetDtmInfo(info.Out()), S_OK);
    EXPECT_EQ(Attribute(info.Str(), L"state"), L"Offline");
    EXPECT_EQ(Attribute(info.Str(), L"userLevel"), L"observer");

    // Back online, the clock drives the simulation by itself.
    object_->SetOnline(true);
    EXPECT_EQ(Attribute(recorder_->TextsOf(kUpdateState).back(), L"state"), L"Online");
    // Nothing calls Tick here, so the data update can come from the timer alone. Three periods
    // leave room for a late timer message.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !recorder_->TextsOf(kUpdateData).empty(); },
                                           3 * demo::BusinessObject::kTickPeriodMs));
    EXPECT_NE(GraphValue(2, 2), before);
}

TEST_F(SimulationTest, CommandsThatTakeTimeReportTheirProgressAndTheirEnd) {
    Register();
    // Offline, a tick sends no data update, so none can slip in behind the end report that has to
    // be the last one received.
    object_->SetOnline(false);
    for (const long command : {8L, 25L, 26L}) {
        // The record is emptied for each command, otherwise the positions of the previous one
        // would be counted again.
        recorder_->received.clear();
        Command(command);
        ASSERT_TRUE(PumpUntilDelivered());
        std::vector<std::wstring> positions;
        for (const std::wstring& progress : recorder_->TextsOf(kUpdateProgress)) {
            const XmlTestDocument document(progress);
            EXPECT_FALSE(AttributeOf(document.Node(L"//progress").Get(), L"message").empty());
            positions.push_back(AttributeOf(document.Node(L"//progress").Get(), L"pos"));
        }
        EXPECT_EQ(positions, (std::vector<std::wstring>{L"0", L"40", L"80", L"100"})) << command;
        ASSERT_FALSE(recorder_->received.empty());
        EXPECT_EQ(recorder_->received.back().kind, kUpdateOperationDone) << command;
    }
    // The report of the shown view and the monitoring switch are answered at once, without progress.
    recorder_->received.clear();
    Command(23, testing_support::Description(3, 0, 2));
    Command(30, L"<MonitorOnly checked='0' />");
    ASSERT_TRUE(PumpUntilDelivered());
    EXPECT_TRUE(recorder_->received.empty());
}

}  // namespace
