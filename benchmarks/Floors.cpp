/*
 * ParseOnce and EditWindows do their work with plain system calls at the time they are called.
 * ChartFloor splits its work: the constructor turns a PolarChart's layout, values and colours into
 * finished points and text boxes, and Draw only replays them. Draw makes and destroys its bitmap,
 * brushes and pens on each call, while the GDI+ session and the font live as long as the object. A
 * missing MSXML or GDI+ raises an exception.
 */
#include "benchmarks/Floors.h"

#include <cmath>
#include <stdexcept>

#include "benchmarks/Documents.h"
#include "framework/support/Msxml.h"
#include "platform/chart/PolarGeometry.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

namespace bench {

namespace {

constexpr int kEditWidth = 150;
constexpr int kEditHeight = 20;
constexpr int kColumns = 4;
constexpr int kPointsPerInch = 72;

std::vector<gdiplus::GpPointF> ToPoints(const std::vector<chart::PointD>& points) {
    std::vector<gdiplus::GpPointF> result;
    for (const chart::PointD& point : points) {
        result.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    return result;
}

}  // namespace

void ParseOnce(const std::wstring& text) {
    com::Ptr<IXMLDOMDocument2> document;
    // COM must already be initialised on this thread. A new document is made on each call, so its
    // creation is part of the measured time.
    if (FAILED(CoCreateInstance(__uuidof(DOMDocument30), nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(document.GetAddressOf())))) {
        throw std::runtime_error("no MSXML 3.0");
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // Malformed text makes loadXML return S_FALSE, which FAILED does not catch, so loaded is
    // checked as well.
    if (FAILED(document->loadXML(com::Bstr(text).Get(), &loaded)) || loaded != VARIANT_TRUE) {
        throw std::runtime_error("the floor's document does not parse");
    }
}

EditWindows::EditWindows(int count, int width, int height) : host_(width, height) {
    // Shown without being activated, so the focus stays where it was.
    ShowWindow(host_.Hwnd(), SW_SHOWNOACTIVATE);
    for (int i = 0; i < count; ++i) {
        // Fills rows of four from left to right, with gaps of 10 and 2 pixels. Edit 5 is in column
        // 1 of row 1, so x is 160 and y is 22.
        const int x = (i % kColumns) * (kEditWidth + 10);
        const int y = (i / kColumns) * (kEditHeight + 2);
        edits_.push_back(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_RIGHT | ES_AUTOHSCROLL,
                                         x, y, kEditWidth, kEditHeight, host_.Hwnd(), nullptr, nullptr,
                                         nullptr));
        SendMessageW(edits_.back(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
    }
    UpdateWindow(host_.Hwnd());
}

void EditWindows::SetTexts(int generation) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        // Edits count from 0 and parameter rows from 1, so the first edit shows row 1.
        SetWindowTextW(edits_[i], ParameterValue(static_cast<int>(i) + 1, generation).c_str());
    }
    // Paints before returning, so that a timed call includes the painting and not just the change
    // of text.
    RedrawWindow(host_.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

ChartFloor::ChartFloor(const chart::PolarChart& chart, SIZE size)
    : size_(size), background_(chart.Style().background.Argb()) {
    // The destructor does not run after a throw from a constructor. The font is created last, so
    // there is nothing to delete at this point.
    if (!session_.Started()) {
        throw std::runtime_error("no GDI+");
    }
    const chart::PolarLayout layout = chart.Layout(size);
    const chart::PlotPlacement& plot = layout.plot;
    const std::size_t spokes = chart.Quantities().size();
    const chart::PolarGeometry geometry(plot.centre, plot.radius, spokes);
    const std::uint32_t plotArgb = chart.Style().plotBackground.Argb();
    // shapes_ is in painting order, later ones on top: the plot's ground, then the layers, then
    // the grid's rings and spokes.
    shapes_.push_back(Shape{ToPoints(geometry.Ring(1.0)), plotArgb, true});
    for (const chart::PolarLayer& layer : chart.Layers()) {
        std::vector<double> fractions;
        for (std::size_t i = 0; i < spokes; ++i) {
            // A layer with fewer values than there are spokes counts as 0.0 for the rest, which
            // keeps one point per spoke in its outline.
            fractions.push_back(layout.scale.Fraction(i < layer.values.size() ? layer.values[i] : 0.0));
        }
        const auto points = ToPoints(geometry.Outline(fractions));
        // A layer can have an area, a line, both or neither. The area goes first, so that the line
        // stays visible along its edge.
        if (layer.area) {
            shapes_.push_back(Shape{points, layer.area->Argb(), true});
        }
        if (layer.line) {
            shapes_.push_back(Shape{points, layer.line->Argb(), false, layer.lineWidth});
        }
    }
    const std::uint32_t grid = chart.Style().grid.Argb();
    for (int ring = 1; ring <= layout.scale.Rings(); ++ring) {
        // The cast keeps the division from being done in integers, which would put every inner
        // ring at 0. With four rings the fractions are 0.25, 0.5, 0.75 and 1.0.
        shapes_.push_back(
            Shape{ToPoints(geometry.Ring(static_cast<double>(ring) / layout.scale.Rings())), grid});
    }
    for (std::size_t spoke = 0; spoke < spokes; ++spoke) {
        shapes_.push_back(Shape{ToPoints({plot.centre, geometry.At(geometry.SpokeAngle(spoke), 1.0)}), grid});
    }
    // Labels and quantities pair up by index, so the loop stops at the shorter of the two.
    for (std::size_t i = 0; i < plot.labels.size() && i < spokes; ++i) {
        const chart::LabelPlacement& label = plot.labels[i];
        if (label.shown) {
            labels_.push_back(Label{chart.Quantities()[i],
                                    RECT{std::lround(label.box.left), std::lround(label.box.top),
                                         std::lround(label.box.right), std::lround(label.box.bottom)}});
        }
    }
    const HDC screen = GetDC(nullptr);
    // A negative height asks CreateFontW for the height of the characters, not of the cell. At 96
    // dots per inch, 9 points give -12.
    const int height = -MulDiv(chart.Style().fontPoints, GetDeviceCaps(screen, LOGPIXELSY), kPointsPerInch);
    ReleaseDC(nullptr, screen);
    font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, chart.Style().fontFace.c_str());
}

ChartFloor::~ChartFloor() {
    DeleteObject(font_);
}

void ChartFloor::Draw() const {
    const HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size_.cx;
    // A negative height makes the bitmap top-down, with its first row at the top.
    info.bmiHeader.biHeight = -size_.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    gdiplus::GpGraphics* graphics = nullptr;
    gdiplus::GdipCreateFromHDC(dc, &graphics);
    gdiplus::GdipGraphicsClear(graphics, background_);
    for (const Shape& shape : shapes_) {
        const auto count = static_cast<INT>(shape.points.size());
        if (shape.filled) {
            const auto brush = gdiplus::SolidBrush(shape.argb);
            gdiplus::GdipFillPolygon(graphics, brush.get(), shape.points.data(), count,
                                     Gdiplus::FillModeWinding);
        } else {
            const auto pen = gdiplus::RoundPen(shape.argb, shape.width);
            gdiplus::GdipDrawPolygon(graphics, pen.get(), shape.points.data(), count);
        }
    }
    // Deleted before any text is written, so that GDI+ has finished with the device context when
    // GDI starts to use it.
    gdiplus::GdipDeleteGraphics(graphics);
    const HGDIOBJ previousFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    for (const Label& label : labels_) {
        // DrawTextW takes a rectangle it may write to, so it gets a copy and labels_ stays as it
        // is for the next Draw.
        RECT box = label.box;
        DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &box,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    // The earlier font and bitmap go back in before the clean-up, because GDI objects must not be
    // deleted while they are selected. font_ itself is kept for the next call.
    SelectObject(dc, previousFont);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace bench
