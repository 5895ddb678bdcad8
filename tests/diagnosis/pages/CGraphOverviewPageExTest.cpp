/*
 * Drives a CGraphOverviewPageEx inside a real host window and checks what it requests, parses,
 * draws and lays out. GraphSource plays the business object: a test sets its answer and result,
 * calls Activate on the page, then looks at the recorded requests, the parsed data and the pixels
 * of the chart bitmap. The parse test needs no window and calls ParseGraphData directly. Because a
 * refresh is compared with what the page drew before, the order of activations and resizes within
 * a test matters.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "diagnosis/pages/CGraphOverviewPageEx.h"
#include "platform/chart/PolarGeometry.h"
#include "platform/com/Bstr.h"
#include "platform/core/DeferredDelete.h"
#include "resource.h"
#include "tests/platform/chart/ChartImages.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/SentMessages.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::Pixels;
using testing_support::Rgb;

constexpr std::uint32_t kYellow = 0xFFEC05;
constexpr std::uint32_t kBlue = 0x3F92E1;
constexpr std::uint32_t kGreen = 0x99FF99;
constexpr int kSameColour = 3;

// A business object whose services do nothing; the extra interfaces are what a test adds.
template <class... Extra>
class ServicesStub : public com::Object<IDtmUiServices2, Extra...> {
public:
    STDMETHODIMP RequestCloseUI(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetText(BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDtmInfo(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetProperty(BSTR, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP RegisterUI(BSTR, BSTR, IDtmActiveXControl*, VARIANT_BOOL, VARIANT_BOOL*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP UnregisterUI(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// Answers every view-data request with one document, or fails it, and records the requests.
class GraphSource : public ServicesStub<IDtmUiData> {
public:
    // Read anew at each GetViewData call, so a change between two activations reaches the next
    // one.
    std::wstring answer;
    HRESULT result = S_OK;
    std::vector<std::pair<long, std::wstring>> requests;

    STDMETHODIMP GetNavigation(BSTR, long, BSTR*) override { return E_NOTIMPL; }
    // The request is recorded before the result is looked at, so failed calls count in requests
    // too. On failure viewData is not written.
    STDMETHODIMP GetViewData(long target, BSTR description, BSTR* viewData) override {
        requests.emplace_back(target, com::ToText(description));
        if (FAILED(result)) {
            return result;
        }
        *viewData = com::AllocString(answer);
        return S_OK;
    }
    STDMETHODIMP GetUpdateData(long, long, long*, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP WriteValue(long, long, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP ExecuteCommand(long, long, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// The first quantity's value lies below its low limit, inside the lowest band.
constexpr wchar_t kThreeQuantities[] =
    L"<ViewData alertStatus='2'>"
    L"<!-- the segment's measurements -->"
    L"<Quantity label='Voltage' value='0.1' highLimit='0.9' prehighLimit='0.8' lowLimit='0.2' "
    L"prelowLimit='0.4'/>"
    L"<Quantity label='Current' value='0.5' highLimit='0.9' prehighLimit='0.8' lowLimit='0.2' "
    L"prelowLimit='0.4'/>"
    L"<Quantity label='Temperature' value='0.7' highLimit='0.9' prehighLimit='0.8' lowLimit='0.2' "
    L"prelowLimit='0.4'/>"
    L"</ViewData>";

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

// Counts the pixels in one of the three band colours. Zero tells an empty plot from a chart with
// data.
int BandPixels(const Pixels& pixels) {
    int count = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            for (const std::uint32_t band : {kYellow, kBlue, kGreen}) {
                count += pixels.At(x, y).DistanceTo(Rgb::Of(band)) <= kSameColour ? 1 : 0;
            }
        }
    }
    return count;
}

// Members are built in the order of their declaration, so source exists before page takes it, and
// the page is destroyed before its source and its host window.
class CGraphOverviewPageExTest : public ::testing::Test {
protected:
    void SetUp() override {
        source->answer = kThreeQuantities;
        ASSERT_NE(page->Create(host.Hwnd()), nullptr);
        ShowWindow(page->Hwnd(), SW_SHOW);
    }

    HWND Picture() const { return GetDlgItem(page->Hwnd(), IDC_GRAPH_PICTURE); }

    HostWindow host{1400, 1000};
    com::Ptr<GraphSource> source = com::Make<GraphSource>();
    platform::Owned<CGraphOverviewPageEx> page = platform::MakeOwned<CGraphOverviewPageEx>(4, source);
};

TEST_F(CGraphOverviewPageExTest, EachActivationFetchesTheSegmentsGraphAndShowsIt) {
    page->SetBlockIndex(5);
    page->Activate();
    EXPECT_TRUE(page->IsActive());
    const std::wstring description =
        L"<ViewDescription blockIndex='5' deviceIndex ='0' dataMode='3' paramID='0' />";
    ASSERT_EQ(source->requests.size(), 1u);
    EXPECT_EQ(source->requests[0], std::make_pair(3L, description));
    ASSERT_NE(page->GetData(), nullptr);
    EXPECT_EQ(page->GetData()->labels, (std::vector<std::wstring>{L"Voltage", L"Current", L"Temperature"}));

    const HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageW(Picture(), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(shown, nullptr);
    // STM_GETIMAGE returns the control's handle and not a copy, so equal handles show that the
    // picture displays the very bitmap the page holds.
    EXPECT_EQ(shown, page->GetChartBitmap());
    const Pixels pixels(shown);
    const SIZE size = ClientSize(Picture());
    ASSERT_EQ(pixels.Width(), size.cx);
    ASSERT_EQ(pixels.Height(), size.cy);
    EXPECT_EQ(testing_support::WritePng(shown, testing_support::RenderingFolder() + L"\\page.png").cx,
              size.cx);

    // On the scale of the chart 0.5 is drawn at 50 and the ring at 120; the value below the low limit
    // shows above the band it lies in.
    const chart::PolarLayout layout = CGraphOverviewPageEx::CreateChart(page->GetData()).Layout(size);
    // Built from the layout for the control's size, which is also the bitmap's size, so its points
    // are pixel positions in the bitmap. The 3 stands for one spoke per quantity.
    const chart::PolarGeometry geometry(layout.plot.centre, layout.plot.radius, 3);
    const auto on = [&](std::size_t spoke, double value) {
        const chart::PointD point = geometry.At(geometry.SpokeAngle(spoke), layout.scale.Fraction(value));
        return pixels.At(point.x + (spoke == 0 ? 1 : 0), point.y);
    };
    // Current 0.5 becomes 50 on spoke 1 and Voltage 0.1 becomes 10 on spoke 0, both drawn black.
    // On spoke 0 the 120 lies on the ring, and 30 lies between the low limit of 20 and the prelow
    // limit of 40, where the band is blue.
    EXPECT_LE(on(1, 50).DistanceTo(Rgb::Of(0x000000)), kSameColour);
    EXPECT_LE(on(0, 10).DistanceTo(Rgb::Of(0x000000)), kSameColour);
    EXPECT_LE(on(0, 120).DistanceTo(Rgb::Of(kYellow)), kSameColour);
    EXPECT_LE(on(0, 30).DistanceTo(Rgb::Of(kBlue)), kSameColour);

    source->answer = L"<ViewData><Quantity label='Level' value='0.5'/></ViewData>";
    page->Activate();
    EXPECT_EQ(source->requests.size(), 2u);
    EXPECT_EQ(page->GetData()->labels, std::vector<std::wstring>{L"Level"});
}

TEST_F(CGraphOverviewPageExTest, WithoutDataThePageShowsTheEmptyPlot) {
    // The lambda returns a value, so it can use EXPECT but not ASSERT, which needs a function
    // returning void.
    const auto activateWith = [&](IDtmUiServices2* dtm) {
        auto other = platform::MakeOwned<CGraphOverviewPageEx>(1, dtm);
        EXPECT_NE(other->Create(host.Hwnd()), nullptr);
        other->Activate();  // a good answer first, so that dropping it shows
        return other;
    };
    struct Case {
        const char* what;
        std::wstring answer;
        HRESULT result;
    };
    const Case cases[] = {
        {"failing call", kThreeQuantities, E_FAIL},
        {"empty answer", L"<viewData />", S_OK},
        {"unreadable answer", L"<ViewData><Quantity", S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left its own answer and result behind; unless the good ones are set
        // again, the new page has no data to drop.
        source->answer = kThreeQuantities;
        source->result = S_OK;
        auto other = activateWith(source.Get());
        ASSERT_NE(other->GetData(), nullptr);
        source->answer = c.answer;
        source->result = c.result;
        other->Activate();
        EXPECT_EQ(other->GetData(), nullptr);
        const Pixels pixels(other->GetChartBitmap());
        ASSERT_FALSE(pixels.Empty());
        EXPECT_EQ(BandPixels(pixels), 0);
    }
    // This object lacks IDtmUiData, so there is nothing to request view data from, which is a
    // different path from a request that fails.
    const auto withoutData = com::Make<ServicesStub<>>();
    auto other = activateWith(withoutData.Get());
    EXPECT_EQ(other->GetData(), nullptr);
    EXPECT_FALSE(Pixels(other->GetChartBitmap()).Empty());
}

TEST(CGraphOverviewPageExParseTest, EachElementOfTheViewDataIsAQuantityInPercent) {
    // ViewData is found below another root, and the comment and the processing instruction in it
    // yield no entry. That leaves three Q elements, and the same index in each list belongs to the
    // same element.
    const auto data = CGraphOverviewPageEx::ParseGraphData(
        L"<Answer><ViewData alertStatus='0'>\n"
        L"  <!-- a comment is no quantity -->\n"
        L"  <Q label='Напряжение' value='0.5' highLimit='0.95' prehighLimit='0.85' lowLimit='0.1' "
        L"prelowLimit='0.25'/>\n"
        L"  <?note neither is an instruction?>\n"
        L"  <Q value='-0.25' highLimit='1e400' prehighLimit='' lowLimit='abc' />\n"
        L"  <Q value='1e307' highLimit='-1.7976931348623157e308' prehighLimit='5e-324' lowLimit='nan' "
        L"prelowLimit='inf'/>\n"
        L"</ViewData></Answer>");
    ASSERT_NE(data, nullptr);
    // Percent of the largest fractions stays finite; the smallest keeps its value.
    EXPECT_EQ(data->labels, (std::vector<std::wstring>{L"Напряжение", L"", L""}));
    // 1e307 times 100 would be 1e309, beyond the range of a double, and is held at DBL_MAX.
    EXPECT_EQ(data->value, (std::vector<double>{50.0, -25.0, DBL_MAX}));
    // 1e400 does not fit a double at all and counts as 0, whereas the lowest finite number is read
    // and its percentage held at -DBL_MAX.
    EXPECT_EQ(data->highLimit, (std::vector<double>{95.0, 0.0, -DBL_MAX}));
    // An empty attribute counts as 0. 5e-324 reads as the smallest positive double, so its
    // percentage is still above 0.
    EXPECT_EQ(data->preHighLimit, (std::vector<double>{85.0, 0.0, DBL_TRUE_MIN * 100}));
    EXPECT_EQ(data->lowLimit, (std::vector<double>{10.0, 0.0, 0.0}));
    // The second element has no prelowLimit and the third has inf. Both become 0 instead of being
    // left out, which keeps the lists equally long.
    EXPECT_EQ(data->preLowLimit, (std::vector<double>{25.0, 0.0, 0.0}));
    EXPECT_EQ(data->ring, (std::vector<double>{120.0, 120.0, 120.0}));

    const auto empty = CGraphOverviewPageEx::ParseGraphData(L"<ViewData alertStatus='0'/>");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->labels.empty());
    // Element names are case-sensitive, so viewData is not ViewData and gives null, unlike the
    // ViewData without children above, which gives an object with empty lists.
    for (const wchar_t* noData : {L"<viewData />", L"<Other/>", L"", L"not xml"}) {
        EXPECT_EQ(CGraphOverviewPageEx::ParseGraphData(noData), nullptr) << testing::PrintToString(noData);
    }
}

TEST_F(CGraphOverviewPageExTest, TheChartNeverShrinksBelowThePagesFirstSizeAndGrowsWithIt) {
    // Taken before any resize, since the chart keeps this size as its minimum. With margins of 10
    // at the left, right and bottom and 40 at the top, the picture is 20 narrower and 50 lower
    // than the page.
    const SIZE initial = ClientSize(page->Hwnd());
    const RECT placed = testing_support::RectInParent(Picture());
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right, initial.cx - 10);
    EXPECT_EQ(placed.bottom, initial.cy - 10);
    page->Activate();

    SetWindowPos(page->Hwnd(), nullptr, 0, 0, initial.cx - 120, initial.cy - 90, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(ClientSize(Picture()).cx, initial.cx - 20);
    EXPECT_EQ(ClientSize(Picture()).cy, initial.cy - 50);
    EXPECT_EQ(Pixels(page->GetChartBitmap()).Width(), initial.cx - 20);
    SCROLLINFO vertical{sizeof vertical, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(page->Hwnd(), SB_VERT, &vertical));
    // nMax itself belongs to the range, so the content is nMax + 1 high and must exceed one page
    // for the bar to scroll.
    EXPECT_GT(vertical.nMax + 1, static_cast<int>(vertical.nPage)) << "the page does not scroll";

    // Scrolled down, the chart moves up with the content and stays there through the next resize.
    SendMessageW(page->Hwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    GetScrollInfo(page->Hwnd(), SB_VERT, &vertical);
    ASSERT_GT(vertical.nPos, 0);
    SetWindowPos(page->Hwnd(), nullptr, 0, 0, initial.cx - 110, initial.cy - 90, SWP_NOZORDER | SWP_NOMOVE);
    // Child positions count from the visible client area: a scroll position of 16 would put the
    // top at 24 instead of 40.
    EXPECT_EQ(testing_support::RectInParent(Picture()).top, 40 - vertical.nPos);

    SetWindowPos(page->Hwnd(), nullptr, 0, 0, initial.cx + 200, initial.cy + 100, SWP_NOZORDER | SWP_NOMOVE);
    // Measured again because SetWindowPos takes the outer size, which can be larger than the
    // client area.
    const SIZE grown = ClientSize(page->Hwnd());
    const SIZE chart = ClientSize(Picture());
    EXPECT_EQ(chart.cx, grown.cx - 20);
    EXPECT_EQ(chart.cy, grown.cy - 50);
    const Pixels pixels(page->GetChartBitmap());
    EXPECT_EQ(pixels.Width(), chart.cx);
    EXPECT_EQ(pixels.Height(), chart.cy);
    // An integer division: a chart of 900 by 700 has a radius of 233.
    EXPECT_EQ(CGraphOverviewPageEx::CreateChart(page->GetData()).Layout(chart).plot.radius,
              std::min(chart.cx, chart.cy) / 3);
}

TEST_F(CGraphOverviewPageExTest, ARefreshDrawsOnlyWhenTheDataOrTheSizeChanged) {
    // A window inside a hidden parent gathers no update region, so the invalid flag below could
    // not become true.
    ShowWindow(host.Hwnd(), SW_SHOWNOACTIVATE);
    // Runs one activation and reports its effects. Validating first clears older damage, and the
    // message record starts right before Activate, so what is seen comes from this call.
    const auto refresh = [&] {
        ValidateRect(page->Hwnd(), nullptr);
        const HBITMAP before = page->GetChartBitmap();
        const testing_support::SentMessages sent;
        page->Activate();
        struct {
            int messages;
            int images;
            bool invalid;
            bool replaced;
        } seen{sent.To(Picture()), sent.To(Picture(), STM_SETIMAGE),
               GetUpdateRect(page->Hwnd(), nullptr, FALSE) != FALSE, page->GetChartBitmap() != before};
        return seen;
    };
    // The steps run on one page, and draws says whether a step differs from the state left by the
    // one before it, so their order matters.
    struct Step {
        const char* what;
        std::wstring answer;
        HRESULT result;
        bool draws;
    };
    std::wstring moved = kThreeQuantities;
    // 11 is the length of value='0.5', which is first found in the Current element.
    moved.replace(moved.find(L"value='0.5'"), 11, L"value='0.6'");
    const Step steps[] = {
        {"first data", kThreeQuantities, S_OK, true},
        {"the same data", kThreeQuantities, S_OK, false},
        {"the same again", kThreeQuantities, S_OK, false},
        {"one value moved", moved, S_OK, true},
        {"no data", L"", E_FAIL, true},
        {"still none", L"", E_FAIL, false},
        {"an empty answer, as much as none", L"<Other/>", S_OK, false},
        {"data back", kThreeQuantities, S_OK, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        source->answer = step.answer;
        source->result = step.result;
        const auto seen = refresh();
        EXPECT_EQ(seen.images, step.draws ? 1 : 0);
        EXPECT_EQ(seen.replaced, step.draws);
        EXPECT_EQ(seen.invalid, step.draws);
        if (!step.draws) {
            EXPECT_EQ(seen.messages, 0) << "an unchanged refresh sends to the picture";
        }
    }
    // The request goes out even when the answer turns out unchanged; the comparison saves the
    // drawing, not the fetch.
    EXPECT_EQ(source->requests.size(), std::size(steps)) << "each activation asks for the data";

    // A layout at the size drawn keeps the picture; another size draws it again.
    const SIZE initial = ClientSize(page->Hwnd());
    // SetWindowPos to the present size sends no WM_SIZE, so the message is also sent by hand to
    // get a layout in either case.
    const auto resize = [&](int width) {
        const testing_support::SentMessages sent;
        SetWindowPos(page->Hwnd(), nullptr, 0, 0, width, initial.cy, SWP_NOZORDER | SWP_NOMOVE);
        SendMessageW(page->Hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, initial.cy));
        return sent.To(Picture(), STM_SETIMAGE);
    };
    EXPECT_EQ(resize(initial.cx), 0);
    EXPECT_EQ(resize(initial.cx + 40), 1);  // the move draws; the layout repeated after it does not
    EXPECT_EQ(Pixels(page->GetChartBitmap()).Width(), initial.cx + 40 - 20);
}

TEST_F(CGraphOverviewPageExTest, EachDrawingReplacesTheBitmapShown) {
    page->Activate();
    // Counted after the first drawing, so the baseline already includes one chart bitmap. A
    // replaced bitmap that was not deleted would raise the count with each new width.
    const long before = testing_support::LiveGdiObjects();
    if (before < 0) {
        GTEST_SKIP() << "GDI objects cannot be counted here";
    }
    const SIZE initial = ClientSize(page->Hwnd());
    for (int i = 1; i <= 5; ++i) {
        SetWindowPos(page->Hwnd(), nullptr, 0, 0, initial.cx + 10 * i, initial.cy, SWP_NOZORDER | SWP_NOMOVE);
        page->Activate();
    }
    EXPECT_EQ(testing_support::LiveGdiObjects(), before);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(Picture(), STM_GETIMAGE, IMAGE_BITMAP, 0)),
              page->GetChartBitmap());
}

TEST_F(CGraphOverviewPageExTest, AfterItsWindowIsGoneTheRefreshDrawsNothing) {
    page->Activate();
    const HBITMAP drawn = page->GetChartBitmap();
    ASSERT_NE(drawn, nullptr);
    page->DestroyWindowNow();
    page->Activate();
    // The page object outlives its window and still asks for data, which makes two requests, but
    // it keeps the bitmap drawn before.
    EXPECT_EQ(source->requests.size(), 2u);
    EXPECT_EQ(page->GetChartBitmap(), drawn);
}

}  // namespace
