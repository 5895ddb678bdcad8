#include "diagnosis/pages/CGraphOverviewPageEx.h"

#include <algorithm>
#include <array>
#include <limits>

#include "diagnosis/views/ViewIds.h"
#include "framework/controls/ElementReader.h"
#include "framework/frame/DtmInterfaces.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "platform/com/Bstr.h"
#include "platform/core/Guard.h"

namespace {

// The business object serves the graph under a target of its own.
constexpr long kGraphTarget = 3;
// The documents carry fractions; the chart shows percent, and the outer ring lies beyond every limit.
constexpr double kPercent = 100.0;
constexpr double kRingPercent = 120.0;
// The picture's distance from the page's left and top, and what it leaves free on the right and below.
constexpr LONG kPictureLeft = 10;
constexpr LONG kPictureTop = 40;
constexpr LONG kPictureSpareWidth = 20;
constexpr LONG kPictureSpareHeight = 50;

constexpr std::uint32_t kAlertYellow = 0xFFEC05;
constexpr std::uint32_t kPreAlertBlue = 0x3F92E1;
constexpr std::uint32_t kNormalGreen = 0x99FF99;
constexpr std::uint32_t kValueBlack = 0x000000;
constexpr float kLineWidth = 3.0F;
// The grid is black at a quarter of full cover, so that the bands show through it.
constexpr std::uint8_t kGridOpacity = 0x3F;
constexpr int kLabelPoints = 8;
constexpr int kLabelGap = 5;

struct LayerRule {
    std::vector<double> CGraphOverviewPageEx::GraphData::*series;
    bool filled;
    std::uint32_t colour;
};

// From the outside in, so that each band covers the one beyond it. The value comes last: where it falls
// into a low band it must still show above that band.
constexpr std::array<LayerRule, 6> kLayers = {{
    {&CGraphOverviewPageEx::GraphData::ring, true, kAlertYellow},
    {&CGraphOverviewPageEx::GraphData::highLimit, true, kPreAlertBlue},
    {&CGraphOverviewPageEx::GraphData::preHighLimit, true, kNormalGreen},
    {&CGraphOverviewPageEx::GraphData::preLowLimit, true, kPreAlertBlue},
    {&CGraphOverviewPageEx::GraphData::lowLimit, true, kAlertYellow},
    {&CGraphOverviewPageEx::GraphData::value, false, kValueBlack},
}};

// A number of the document in percent; a missing or unreadable one is drawn at 0. A fraction too large
// for percent is the largest number there is, so that it sets the scale as one a little smaller would.
double Percent(const ElementReader& reader, const wchar_t* name) {
    double number = 0.0;
    if (const auto text = reader.Attribute(name)) {
        platform::DropErrors([&] { number = ParseDouble(*text); });
    }
    constexpr double kLargest = std::numeric_limits<double>::max();
    return std::clamp(number * kPercent, -kLargest, kLargest);
}

LONG Width(const RECT& rect) noexcept {
    return rect.right - rect.left;
}
LONG Height(const RECT& rect) noexcept {
    return rect.bottom - rect.top;
}

}  // namespace

CGraphOverviewPageEx::CGraphOverviewPageEx(int blockIndex, com::Ptr<IDtmUiServices2> dtm)
    : blockIndex_(blockIndex), dtm_(std::move(dtm)) {}

CGraphOverviewPageEx::~CGraphOverviewPageEx() {
    // The picture control goes before the bitmap it shows.
    DestroyWindowNow();
}

void CGraphOverviewPageEx::Refresh() {
    if (!IsActive()) {
        CApplicationViewCore::Activate();
    }
    // Whatever keeps the data from arriving (no data interface, a failing call, an unreadable answer)
    // leaves the page without data: the plot is drawn empty.
    std::unique_ptr<GraphData> fresh;
    platform::DropErrors([&] { fresh = ParseGraphData(GetViewData()); });
    const bool same = fresh == nullptr ? data_ == nullptr : data_ != nullptr && *fresh == *data_;
    data_ = std::move(fresh);
    drawnCurrent_ = drawnCurrent_ && same;
    const HBITMAP shown = bitmap_.Get();
    RenderChart();
    // A cyclic refresh of the same data leaves the page alone.
    if (IsWindow() && bitmap_.Get() != shown) {
        InvalidateRect(Hwnd(), nullptr, TRUE);
    }
}

std::wstring CGraphOverviewPageEx::FormatViewDescription(int blockIndex) {
    return L"<ViewDescription blockIndex='" + FormatUInt(static_cast<unsigned>(blockIndex)) +
           L"' deviceIndex ='0' dataMode='" + FormatUInt(kDataModeGraph) + L"' paramID='0' />";
}

std::wstring CGraphOverviewPageEx::GetViewData() {
    const auto data = QueryDtmInterface<IDtmUiData>(dtm_.Get());
    if (!data) {
        return {};
    }
    com::Bstr answer;
    com::ThrowIfFailed(
        data->GetViewData(kGraphTarget, com::Bstr(FormatViewDescription(blockIndex_)).Get(), answer.Out()));
    return answer.Str();
}

std::unique_ptr<CGraphOverviewPageEx::GraphData> CGraphOverviewPageEx::ParseGraphData(
    const std::wstring& viewData) {
    const auto document = LoadXmlDocument(viewData);
    if (!document) {
        return nullptr;
    }
    com::Ptr<IXMLDOMNode> root;
    if (FAILED(document->selectSingleNode(com::Bstr(L"//ViewData").Get(), root.GetAddressOf())) || !root) {
        return nullptr;
    }
    auto data = std::make_unique<GraphData>();
    com::Ptr<IXMLDOMNode> child;
    root->get_firstChild(child.GetAddressOf());
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        // Only elements are quantities: comments, text and instructions between them are not.
        if (type == NODE_ELEMENT) {
            const ElementReader reader(child.Get());
            data->labels.push_back(reader.Text(L"label"));
            data->value.push_back(Percent(reader, L"value"));
            data->highLimit.push_back(Percent(reader, L"highLimit"));
            data->preHighLimit.push_back(Percent(reader, L"prehighLimit"));
            data->lowLimit.push_back(Percent(reader, L"lowLimit"));
            data->preLowLimit.push_back(Percent(reader, L"prelowLimit"));
            data->ring.push_back(kRingPercent);
        }
        com::Ptr<IXMLDOMNode> next;
        child->get_nextSibling(next.GetAddressOf());
        child = std::move(next);
    }
    return data;
}

chart::PolarChart CGraphOverviewPageEx::CreateChart(const GraphData* data) {
    chart::PolarChart chart;
    chart::PolarStyle& style = chart.Style();
    style.background = chart::Color::Rgb(0xFFFFFF);
    style.edge = chart::Color::Rgb(0x000000);
    style.raised = true;
    style.plotBackground = chart::Color::Rgb(0xFFFFFF);
    style.grid = chart::Color::Rgb(0x000000, kGridOpacity);
    style.fontFace = L"Tahoma";
    style.fontPoints = kLabelPoints;
    style.labelGap = kLabelGap;
    if (data == nullptr || data->labels.empty()) {
        return chart;
    }
    chart.SetQuantities(data->labels);
    for (const LayerRule& rule : kLayers) {
        chart::PolarLayer layer;
        layer.values = data->*rule.series;
        if (rule.filled) {
            layer.area = chart::Color::Rgb(rule.colour);
        }
        layer.line = chart::Color::Rgb(rule.colour);
        layer.lineWidth = kLineWidth;
        chart.AddLayer(std::move(layer));
    }
    return chart;
}

void CGraphOverviewPageEx::RenderChart() {
    RECT client{};
    if (picture_ == nullptr || !GetClientRect(picture_, &client)) {
        return;
    }
    const SIZE size{Width(client), Height(client)};
    if (drawnCurrent_ && size.cx == drawnSize_.cx && size.cy == drawnSize_.cy) {
        return;
    }
    win::UniqueBitmap rendered = CreateChart(data_.get()).Render(size);
    // The control answers with the image it showed: our last bitmap, or a copy of it that it made itself
    // and that is now ours to delete.
    win::UniqueBitmap shown(reinterpret_cast<HBITMAP>(
        SendMessageW(picture_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(rendered.Get()))));
    if (shown.Get() == bitmap_.Get()) {
        static_cast<void>(shown.Release());
    }
    bitmap_ = std::move(rendered);
    drawnSize_ = size;
    drawnCurrent_ = true;
}

void CGraphOverviewPageEx::PlacePicture(const RECT& area) {
    MoveWindow(picture_, area.left + kPictureLeft, area.top + kPictureTop, Width(area) - kPictureSpareWidth,
               Height(area) - kPictureSpareHeight, TRUE);
}

win::Result CGraphOverviewPageEx::OnInitDialog() {
    CApplicationViewCore::OnInitDialog();
    picture_ = GetDlgItem(Hwnd(), IDC_GRAPH_PICTURE);
    RECT client{};
    if (!GetClientRect(Hwnd(), &client)) {
        return win::Handled(TRUE);
    }
    initialClient_ = client;
    SetContentSize(SIZE{Width(client), Height(client)});
    PlacePicture(client);
    return win::Handled(TRUE);
}

win::Result CGraphOverviewPageEx::OnSize(const win::Message& message) {
    Scroll().OnMessage(message);
    RECT client{};
    if (picture_ != nullptr && GetClientRect(Hwnd(), &client)) {
        RECT area = client;
        // Below its first size the page scrolls over a chart of that size.
        if (Width(client) < Width(initialClient_) || Height(client) < Height(initialClient_)) {
            const POINT offset = Scroll().Offset();
            area = RECT{0, 0, std::max(Width(client), Width(initialClient_)),
                        std::max(Height(client), Height(initialClient_))};
            OffsetRect(&area, -offset.x, -offset.y);
        }
        PlacePicture(area);
        RenderChart();
    }
    return win::Handled(0);
}

win::Result CGraphOverviewPageEx::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_INITDIALOG: return OnInitDialog();
        case WM_SIZE: return OnSize(message);
        case WM_DESTROY: picture_ = nullptr; return win::Handled(0);
        default: return CApplicationViewCore::OnMessage(message);
    }
}
