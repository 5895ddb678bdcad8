#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "demo/frame/DemoApplication.h"
#include "demo/frame/DemoError.h"
#include "demo/frame/DemoWindow.h"
#include "demo/frame/MessagePump.h"
#include "demo/frame/Tour.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "tests/demo/StandInControl.h"
#include "tests/demo/XmlTestDocument.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::StandInControl;

// Counts whole-string matches, so "Close" does not also count longer events that begin with it.
std::size_t Count(const std::vector<std::wstring>& events, std::wstring_view event) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}

// Gives -1 for an event that did not occur, which is why the result is signed; a check for at
// least 0 therefore asks whether the event happened.
std::ptrdiff_t IndexOf(const std::vector<std::wstring>& events, std::wstring_view event) {
    const auto found = std::find(events.begin(), events.end(), event);
    return found == events.end() ? -1 : found - events.begin();
}

// Matches by prefix because some recorded calls end in a generated value, such as the braces of an
// invoke id, that a test cannot predict.
bool Contains(const std::vector<std::wstring>& calls, std::wstring_view prefix) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::wstring& call) { return call.rfind(prefix, 0) == 0; });
}

// The picture's size, read back with the system's decoder.
SIZE PngSize(const std::wstring& path) {
    // Needs COM initialised on the calling thread. On a decoding failure the function returns 0 by
    // 0, which then fails the caller's size checks instead of crashing.
    com::Ptr<IWICImagingFactory> factory;
    EXPECT_EQ(
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
        S_OK);
    com::Ptr<IWICBitmapDecoder> decoder;
    if (factory == nullptr ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder))) {
        return {};
    }
    GUID format{};
    decoder->GetContainerFormat(&format);
    // Looks at the file's actual format, since the extension alone would not show that it is a
    // PNG.
    EXPECT_EQ(format, GUID_ContainerFormatPng);
    com::Ptr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (SUCCEEDED(decoder->GetFrame(0, &frame))) {
        frame->GetSize(&width, &height);
    }
    return {static_cast<LONG>(width), static_cast<LONG>(height)};
}

// The folder has to exist, as the directory iterator throws otherwise. Iteration order is
// unspecified, so the names are sorted; their zero-padded numbers then put them in the order of
// the tour.
std::vector<std::wstring> PngFiles(const std::filesystem::path& folder) {
    std::vector<std::wstring> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == L".png") {
            files.push_back(entry.path().filename().wstring());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Derives the number of views from the navigation itself, so tests that count pictures or stops
// keep working when the simulated module gains or loses devices.
std::size_t NavigationEntries(demo::BusinessObject& business) {
    com::Bstr layout;
    com::Query<IDtmUiData>(business.Unknown())->GetNavigation(com::Bstr(L"").Get(), 2, layout.Out());
    return testing_support::XmlTestDocument(layout.View()).Nodes(L"//Entry").size();
}

// The stand-in control, offered by this process under its own class id.
class DemoFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // The state is shared by all controls in the process and outlives a test, so switches and
        // events from the previous test have to be cleared before a control is created.
        StandInControl::Shared() = {};
        const auto factory = com::Make<com::ClassFactory<StandInControl>>();
        // Lets COM find the factory by class id within this process, with no registry entry.
        // Multiple use allows more than one control to be created from a single registration.
        ASSERT_EQ(CoRegisterClassObject(testing_support::kStandInControlClass, factory->Unknown(),
                                        CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration_),
                  S_OK);
        // Process id and test name keep runs side by side out of each other's folders. Removing
        // the folder next clears leftovers, which would distort the picture counts.
        folder_ = std::filesystem::temp_directory_path() /
                  ("demo-tour-" + std::to_string(GetCurrentProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        // Revoking first prevents new controls; pumping then lets messages still queued run, so
        // releases that wait on them are done before the live count is checked.
        CoRevokeClassObject(registration_);
        testing_support::PumpMessages();
        std::filesystem::remove_all(folder_);
        EXPECT_EQ(StandInControl::Shared().live, 0) << "every control is released";
    }

    // Returns the live list by reference, so a later call also sees what the control has recorded
    // since.
    const std::vector<std::wstring>& Events() { return StandInControl::Shared().events; }

    DWORD registration_ = 0;
    std::filesystem::path folder_;
};

TEST_F(DemoFrameTest, EmbedsTheControlInitialisesItFollowsResizingAndReleasesItAfterItAgreed) {
    demo::DemoWindow window(false);
    window.Open(testing_support::kStandInControlClass, demo::ProgramFolder(), SW_SHOWNORMAL);
    ASSERT_NE(window.Site(), nullptr);
    const HWND control = window.Site()->ControlWindow();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsChild(window.Hwnd(), control));
    EXPECT_EQ(Count(Events(), L"Init"), 1u);
    EXPECT_EQ(IndexOf(Events(), L"SetClientSite"), 0) << "the container sets its site before activating";
    EXPECT_TRUE(Contains(window.Business()->Calls(), L"RegisterUI(StandIn.DiagnosisControl, {"));

    // The control follows the client area of the window.
    SetWindowPos(window.Hwnd(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    // The 900 by 700 above is the outer size. Frame and menu take part of it, so the expected
    // event is built from the client area actually left.
    GetClientRect(window.Hwnd(), &client);
    const std::wstring expected =
        L"SetObjectRects " + std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom);
    // Waits while pumping messages, as the control may learn of its new size after SetWindowPos
    // has returned.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return Count(Events(), expected) > 0; }));
    RECT controlRect{};
    GetClientRect(control, &controlRect);
    EXPECT_EQ(controlRect.right, client.right);
    EXPECT_EQ(controlRect.bottom, client.bottom);

    ASSERT_TRUE(window.Close());
    EXPECT_FALSE(window.IsWindow());
    // The control must be asked for its agreement before it is closed; the null client site
    // afterwards ends its link to the container.
    EXPECT_LT(IndexOf(Events(), L"PrepareToRelease"), IndexOf(Events(), L"Close"));
    EXPECT_GE(IndexOf(Events(), L"SetClientSite(null)"), 0);
    EXPECT_EQ(StandInControl::Shared().live, 0);
}

TEST_F(DemoFrameTest, AControlThatRefusesItsReleaseStaysUntilClosedAnyway) {
    // Has to be set before the window is closed, as the control consults it when asked to prepare
    // for release.
    StandInControl::Shared().refuseRelease = true;
    demo::DemoWindow window(false);
    window.Open(testing_support::kStandInControlClass, demo::ProgramFolder(), SW_SHOWNORMAL);

    // SendMessage returns after the message has been handled, so the outcome can be checked at
    // once. The refusal leaves window and control untouched.
    SendMessageW(window.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(window.IsWindow());
    EXPECT_TRUE(window.ReleaseRefused());
    EXPECT_EQ(StandInControl::Shared().live, 1);
    EXPECT_EQ(Count(Events(), L"Close"), 0u);

    // Returns false because the control refused again, yet the window is gone: the result reports
    // the agreement, not whether the window closed. The control is asked a second time, hence two
    // events below.
    EXPECT_FALSE(window.CloseAnyway());
    EXPECT_FALSE(window.IsWindow());
    EXPECT_EQ(Count(Events(), L"PrepareToRelease"), 2u);
    EXPECT_EQ(StandInControl::Shared().live, 0);
}

TEST_F(DemoFrameTest, TourVisitsEveryEntryAndWritesOnePictureOfTheWholeWindowForEach) {
    demo::DemoOptions options;
    options.tourFolder = folder_.wstring();
    demo::DemoApplication application(options);
    ASSERT_EQ(application.Run(SW_SHOWNORMAL, &testing_support::kStandInControlClass), demo::kExitOk);

    // A second object on the same simulated module stands in for the application's own, which the
    // test cannot reach, and gives the same number of entries.
    const auto counting = com::Make<demo::BusinessObject>(demo::ModuleModel::Simulated(), L"");
    const std::vector<std::wstring> files = PngFiles(folder_);
    const std::size_t entries = NavigationEntries(*counting.Get());
    // After the views: four steps of the method, the refused limit and the hexadecimal display.
    ASSERT_EQ(files.size(), entries + 6);
    EXPECT_EQ(files.front(), L"01-r512k-diagnostic-module.png");
    EXPECT_NE(std::find(files.begin(), files.end(), L"03-segment-1.png"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), L"04-ft-101.png"), files.end());
    const std::wstring first = std::to_wstring(entries + 1);
    // List positions start at 0 and picture numbers at 1. With 40 entries, files[40] would be the
    // picture numbered 41, the first after the views.
    EXPECT_EQ(files[entries], first + L"-alarm-optimisation-step-1.png");
    EXPECT_EQ(files[entries + 3], std::to_wstring(entries + 4) + L"-alarm-optimisation-step-4.png");
    EXPECT_EQ(files[entries + 4], std::to_wstring(entries + 5) + L"-refused-limit.png");
    EXPECT_EQ(files.back(), std::to_wstring(entries + 6) + L"-hexadecimal-display.png");
    const SIZE size = PngSize((folder_ / files.back()).wstring());
    EXPECT_GE(size.cx, 1000) << "the whole window, frame included";
    EXPECT_GE(size.cy, 700);
    EXPECT_EQ(Count(Events(), L"PrepareToRelease"), 1u);
}

TEST_F(DemoFrameTest, TourRunsTheOptimisationTypesARefusedLimitAndSwitchesToHexadecimalAsAUserWould) {
    demo::DemoWindow window(false);
    window.Open(testing_support::kStandInControlClass, demo::ProgramFolder(), SW_SHOWNORMAL);
    demo::MessagePump pump;
    demo::Tour tour(window.Hwnd(), window.Site()->ControlWindow(), *window.Business(), pump,
                    [](const std::wstring&) {});

    const auto stops = tour.Run(folder_.wstring());
    // After the views come six stops with a picture and then the keyboard-only stop. The loop
    // covers the six and leaves out the last, which is skipped.
    ASSERT_GE(stops.size(), 7u);
    for (auto stop = stops.end() - 7; stop != stops.end() - 1; ++stop) {
        EXPECT_TRUE(stop->shown && !stop->skipped) << testing::PrintToString(stop->label);
        EXPECT_TRUE(std::filesystem::exists(stop->file)) << testing::PrintToString(stop->file);
    }
    // The stand-in's tool bar is no keyboard stop: the keyboard-only stop has nothing to start from.
    EXPECT_TRUE(stops.back().skipped) << testing::PrintToString(stops.back().label);
    // The method went through all its views to its end and left its proposal for Apply.
    EXPECT_EQ(Count(Events(), L"UpdateUI 5000"), 4u);
    // The four 5000 updates go with the method's four views, and the single 5001 marks its end.
    EXPECT_EQ(Count(Events(), L"UpdateUI 5001"), 1u);
    const demo::BusinessObject& business = *window.Business();
    EXPECT_EQ(business.RunningMethod(), nullptr);
    EXPECT_FALSE(business.Model().pendingLimits.empty());
    EXPECT_TRUE(
        Contains(business.Calls(), L"StartMethod(StandIn.DiagnosisControl, m_segm_alarms_optimization_3)"));
    // The limit was typed on the segment's parameter page and refused.
    EXPECT_EQ(business.RefusedWrites(), 1);
    // Mode 0 is the parameter page, where the limit is typed. The write is recorded even though it
    // was refused, so it can be found in the calls below.
    EXPECT_EQ(business.LastViewRequest().dataMode, 0);
    EXPECT_TRUE(
        Contains(business.Calls(), L"WriteValue(2, 3011, " + std::wstring(demo::Tour::kRefusedLimit) + L")"));
    EXPECT_TRUE(window.Close());
}

TEST_F(DemoFrameTest, TheMenuTakesTheModuleOfflineAndChangesTheUserAndTellsTheControl) {
    demo::DemoWindow window(false);
    window.Open(testing_support::kStandInControlClass, demo::ProgramFolder(), SW_SHOWNORMAL);
    const HMENU menu = GetMenu(window.Hwnd());
    ASSERT_NE(menu, nullptr);
    const auto checked = [&](UINT command) {
        return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked(demo::DemoWindow::kMenuOnline));
    EXPECT_TRUE(checked(demo::DemoWindow::kMenuMaintenance));

    // Opening the window may already have caused such updates, so the count is taken here as a
    // baseline. Two menu choices follow, and the check expects two more.
    const std::size_t states = Count(Events(), L"UpdateUI 1");
    SendMessageW(window.Hwnd(), WM_COMMAND, demo::DemoWindow::kMenuOffline, 0);
    EXPECT_EQ(window.Business()->Model().state, demo::ModuleModel::kOffline);
    EXPECT_TRUE(checked(demo::DemoWindow::kMenuOffline));
    EXPECT_FALSE(checked(demo::DemoWindow::kMenuOnline));
    SendMessageW(window.Hwnd(), WM_COMMAND, demo::DemoWindow::kMenuObserver, 0);
    EXPECT_EQ(window.Business()->Model().userLevel, demo::ModuleModel::kObserver);
    EXPECT_TRUE(checked(demo::DemoWindow::kMenuObserver));
    EXPECT_EQ(Count(Events(), L"UpdateUI 1"), states + 2);

    // Going back online after the observer was chosen shows that the two menu groups do not block
    // each other.
    SendMessageW(window.Hwnd(), WM_COMMAND, demo::DemoWindow::kMenuOnline, 0);
    EXPECT_TRUE(window.Business()->Model().IsOnline());
    EXPECT_TRUE(window.Close());
}

TEST_F(DemoFrameTest, TourReportsTheEntryWhoseViewNeverAppearsAndGoesOn) {
    StandInControl::Shared().viewThatNeverShows = L"FT-201";
    demo::DemoWindow window(false);
    window.Open(testing_support::kStandInControlClass, demo::ProgramFolder(), SW_SHOWNORMAL);
    demo::MessagePump pump;
    demo::Tour tour(window.Hwnd(), window.Site()->ControlWindow(), *window.Business(), pump,
                    [](const std::wstring&) {});
    // Shortened so that waiting for the view that does not appear does not hold up the test.
    tour.SetViewTimeout(300);

    const auto stops = tour.Run(folder_.wstring());
    // The views' stops; the short deadline is not meant for the method's steps after them.
    const std::size_t entries = NavigationEntries(*window.Business());
    ASSERT_GT(stops.size(), entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const demo::TourStop& stop = stops[i];
        // Requires both directions at once: the named entry must be reported as not shown, and the
        // others as shown. The next line asks for a picture even of the entry that failed.
        EXPECT_EQ(stop.shown, stop.label != L"FT-201") << testing::PrintToString(stop.label);
        EXPECT_TRUE(std::filesystem::exists(stop.file)) << testing::PrintToString(stop.file);
    }
    EXPECT_TRUE(window.Close());
}

TEST_F(DemoFrameTest, AControlThatCannotBeCreatedEndsTheProgramWithItsOwnCode) {
    EXPECT_THROW(demo::ClassIdOfProgId(L"No.Such.Control.1"), demo::DemoError);

    // With the factory gone, COM no longer finds the class, so creation fails. The cookie is then
    // zeroed because TearDown revokes it as well.
    CoRevokeClassObject(registration_);
    registration_ = 0;
    demo::DemoOptions options;
    options.tourFolder = folder_.wstring();
    demo::DemoApplication application(options);
    EXPECT_EQ(application.Run(SW_SHOWNORMAL, &testing_support::kStandInControlClass), demo::kExitNoControl);
    // Existence is tested first because listing a missing folder throws. A folder may have been
    // created, but it must hold no pictures.
    EXPECT_FALSE(std::filesystem::exists(folder_) && !PngFiles(folder_).empty());
}

TEST_F(DemoFrameTest, AControlThatFailsToStartIsStillPreparedForItsReleaseAndTheTourEndsWithItsCode) {
    // Here creation succeeds and initialisation fails. The exit code is the same as for a missing
    // control, but a control now exists and must go through the normal release, in the normal
    // order.
    StandInControl::Shared().failInit = true;
    demo::DemoOptions options;
    options.tourFolder = folder_.wstring();
    demo::DemoApplication application(options);
    EXPECT_EQ(application.Run(SW_SHOWNORMAL, &testing_support::kStandInControlClass), demo::kExitNoControl);
    EXPECT_EQ(Count(Events(), L"PrepareToRelease"), 1u);
    EXPECT_LT(IndexOf(Events(), L"PrepareToRelease"), IndexOf(Events(), L"Close"));
    EXPECT_EQ(StandInControl::Shared().live, 0);
}

TEST(DemoArgumentsTest, AcceptOnlyNothingOrOneTourFolder) {
    // There are two levels of optional: an empty outer one means the arguments were refused, while
    // options without a folder mean a plain start. A flag without a value, an empty value, a
    // repeated flag and an unknown flag are all refused.
    EXPECT_FALSE(demo::ParseArguments({})->tourFolder.has_value());
    EXPECT_EQ(demo::ParseArguments({L"--tour", L"C:\\pictures"})->tourFolder, L"C:\\pictures");
    EXPECT_FALSE(demo::ParseArguments({L"--tour"}).has_value());
    EXPECT_FALSE(demo::ParseArguments({L"--tour", L""}).has_value());
    EXPECT_FALSE(demo::ParseArguments({L"--tour", L"a", L"--tour", L"b"}).has_value());
    EXPECT_FALSE(demo::ParseArguments({L"--help"}).has_value());
}

TEST(DemoTourNamesTest, PicturesAreNumberedInTreeOrderAndNamedAfterTheEntry) {
    struct Case {
        int number;
        int count;
        const wchar_t* label;
        const wchar_t* file;
    };
    // The number is padded to the width of the count but to at least two digits: 3 of 9 gives 03,
    // and 5 of 120 gives 005. Labels are lowered, other characters than plain letters and digits
    // shrink to one hyphen, and none remain at the ends. A label with nothing left becomes
    // "entry".
    const Case cases[] = {
        {1, 40, L"R512K Diagnostic Module", L"01-r512k-diagnostic-module.png"},
        {7, 40, L"Segment 4", L"07-segment-4.png"},
        {12, 40, L"[M] Segment 4", L"12-m-segment-4.png"},
        {3, 9, L"FT-101", L"03-ft-101.png"},
        {5, 120, L"  Self  test ", L"005-self-test.png"},
        {2, 2, L"Ü--ß", L"02-entry.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demo::StopFileName(c.number, c.count, c.label), c.file)
            << testing::PrintToString(std::wstring(c.label));
    }
    // A class matches by its full name or as the middle part of a superclass name, between the
    // prefix and the trailing number. Merely containing the name is not enough, as the cases with
    // an extra letter in front or behind show.
    EXPECT_TRUE(demo::IsTreeViewClass(L"SysTreeView32"));
    EXPECT_TRUE(demo::IsTreeViewClass(L"R512K.Super.SysTreeView32.00007F0012340000"));
    EXPECT_FALSE(demo::IsTreeViewClass(L"SysTreeView32x"));
    EXPECT_FALSE(demo::IsTreeViewClass(L"MySysTreeView32"));
    EXPECT_FALSE(demo::IsTreeViewClass(L"SysListView32"));
    // The system's class names do not depend on case; the superclass writes the name it was given.
    EXPECT_TRUE(demo::IsClassOf(L"Button", L"BUTTON"));
    EXPECT_TRUE(demo::IsClassOf(L"R512K.Super.BUTTON.00007F0012340000", L"Button"));
    EXPECT_FALSE(demo::IsClassOf(L"R512K.Super.BUTTONS.00007F0012340000", L"Button"));
}

}  // namespace
