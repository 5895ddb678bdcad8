#pragma once
// What the end-to-end tests share: a recording business object that answers like a small module (one
// navigation entry for the home view, a DTM information document, texts and properties), and a way to
// bring a control up to the state a frame application leaves it in after Init.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/com/Object.h"
#include "tests/end_to_end/HostedControl.h"
#include "tests/support/RecordingBusinessObject.h"

namespace end_to_end {

using testing_support::BusinessInterface;
using testing_support::RecordingBusinessObject;

inline constexpr long kStateChanged = 1;
inline constexpr long kDataChanged = 100;

struct DtmInfo {
    std::wstring name = L"DTM_NAME";
    std::wstring state = L"Disconnected";
    std::wstring dataSetState = L"default";
    std::wstring userLevel = L"Maintenance";
};
std::wstring DtmInfoDocument(const DtmInfo& info);

// One home-view row of the view data; an attribute left empty is left out of the document.
struct HomeRow {
    std::wstring blockIndex;
    std::wstring label;
    std::wstring blockTag;
    std::wstring segmentTag;
    std::wstring alertStatus;
};
std::wstring HomeViewData(std::initializer_list<HomeRow> rows);

// A navigation with the module's one entry, which shows the home view.
std::wstring HomeNavigation();

com::Ptr<RecordingBusinessObject> MakeBusinessObject();

class ControlFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Embeds and initialises control with business_, and waits until the home view shows the view data.
    void Open(HostedControl& control);

    com::Ptr<RecordingBusinessObject> business_;
};

// Pumps the thread's messages until condition holds; false after a few seconds.
bool Eventually(const std::function<bool()>& condition);

}  // namespace end_to_end
