#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resource.h"
#include "tests/end_to_end/ControlFixture.h"

namespace end_to_end {

namespace {

// Counts the mouse messages for one window that reach a tooltip control of this thread through the relay,
// by subclassing every tooltip window. (A tooltip created for a child window is owned by the top-level
// window, so the view's own cannot be told apart from outside.)
class RelayCounter {
public:
    explicit RelayCounter(HWND target) : target_(target) {
        for (const HWND tooltip : ThreadTooltips()) {
            SetPropW(tooltip, kProperty, this);
            const auto previous =
                SetWindowLongPtrW(tooltip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
            subclassed_.emplace_back(tooltip, reinterpret_cast<WNDPROC>(previous));
        }
    }
    ~RelayCounter() {
        for (const auto& [tooltip, previous] : subclassed_) {
            if (IsWindow(tooltip)) {
                SetWindowLongPtrW(tooltip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
                RemovePropW(tooltip, kProperty);
            }
        }
    }
    RelayCounter(const RelayCounter&) = delete;
    RelayCounter& operator=(const RelayCounter&) = delete;

    int Count() const noexcept { return count_; }

private:
    static constexpr wchar_t kProperty[] = L"EndToEnd.RelayCounter";

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* counter = static_cast<RelayCounter*>(GetPropW(window, kProperty));
        if (message == TTM_RELAYEVENT && lParam != 0 &&
            reinterpret_cast<const MSG*>(lParam)->hwnd == counter->target_) {
            ++counter->count_;
        }
        return CallWindowProcW(counter->PreviousOf(window), window, message, wParam, lParam);
    }

    WNDPROC PreviousOf(HWND tooltip) const noexcept {
        for (const auto& [window, previous] : subclassed_) {
            if (window == tooltip) {
                return previous;
            }
        }
        return DefWindowProcW;
    }

    HWND target_;
    std::vector<std::pair<HWND, WNDPROC>> subclassed_;
    int count_ = 0;
};

enum class Stage { Made, Embedded, Initialised };

// A control with its own business object, brought to a stage.
struct Participant {
    com::Ptr<RecordingBusinessObject> business = MakeBusinessObject();
    std::unique_ptr<HostedControl> control = std::make_unique<HostedControl>();
};

class TwoControlsTest : public ControlFixture {
protected:
    void Bring(Participant& participant, Stage stage) {
        if (stage == Stage::Made) {
            return;
        }
        ASSERT_EQ(participant.control->Embed(), S_OK);
        if (stage == Stage::Initialised) {
            const FdtAnswer answer = participant.control->Init(participant.business->Unknown());
            ASSERT_EQ(answer.code, S_OK);
            ASSERT_EQ(answer.result, VARIANT_TRUE);
        }
    }

    // What an initialised control must still do: show the shared status icons, follow a state update, ask
    // its business object for its view's data, and get its view's tooltips shown through the relay.
    void ExpectWorking(Participant& participant) {
        HostedControl& control = *participant.control;
        const FrameWindows frame = control.Frame();
        ASSERT_TRUE(frame.Complete());
        ASSERT_NE(frame.home, nullptr);
        EXPECT_FALSE(IconPixels(PaneIcon(frame.status, kDataSourcePane)).empty());

        participant.business->answers.viewData = HomeViewData({{L"0", L"Module", L"AFTER-01", L"", L"0"}});
        EXPECT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({.state = L"Online"})), S_OK);
        EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Connected");
        EXPECT_FALSE(IconPixels(PaneIcon(frame.status, kConnectionPane)).empty());
        EXPECT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({})), S_OK);
        EXPECT_EQ(PaneText(frame.status, kConnectionPane), L"Disconnected");
        EXPECT_FALSE(IconPixels(PaneIcon(frame.status, kConnectionPane)).empty());
        EXPECT_EQ(ItemText(frame.home, IDC_HOME_DEVICE_BLOCK_TAG), L"AFTER-01");

        const HWND item = GetDlgItem(frame.home, IDC_HOME_DEVICE_BLOCK_TAG);
        const RelayCounter relayed(item);
        PostMessageW(item, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        EXPECT_TRUE(Eventually([&] { return relayed.Count() > 0; })) << "the tooltip relay still runs";
    }

    void Close(Participant& participant) {
        participant.control->Close();
        EXPECT_EQ(participant.business->References(), 1u);
    }
};

TEST_F(TwoControlsTest, EitherControlGoingLeavesTheOtherFullyWorking) {
    const struct {
        const char* name;
        Stage first;
        Stage second;
        // Which one is closed while the other stays.
        bool closeFirst;
    } cases[] = {
        {"both initialised, the first goes", Stage::Initialised, Stage::Initialised, true},
        {"both initialised, the second goes", Stage::Initialised, Stage::Initialised, false},
        {"an embedded one goes before an initialised one", Stage::Embedded, Stage::Initialised, true},
        {"an embedded one goes after an initialised one", Stage::Initialised, Stage::Embedded, false},
        {"one never embedded goes", Stage::Made, Stage::Initialised, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        Participant first;
        Participant second;
        Bring(first, item.first);
        Bring(second, item.second);
        Participant& leaving = item.closeFirst ? first : second;
        Participant& staying = item.closeFirst ? second : first;

        Close(leaving);
        testing_support::PumpMessages();
        ExpectWorking(staying);
        Close(staying);

        // With both gone, what they shared is made anew for the next one.
        Participant next;
        Bring(next, Stage::Initialised);
        ExpectWorking(next);
        Close(next);
    }
}

}  // namespace

}  // namespace end_to_end
