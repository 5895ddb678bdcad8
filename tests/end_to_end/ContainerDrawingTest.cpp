// A container that draws the control itself (print preview, thumbnails, a form designer) through
// IViewObject::Draw, into memory and into metafiles, active or not, and listens for changes of the picture.

#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "platform/win/Handles.h"
#include "resource.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/FrameWindows.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/WindowImage.h"

namespace end_to_end {

namespace {

using Kind = testing_support::ActiveXContainer::Kind;

// In a bitmap pixel this colour reads 0x00010203, while the COLORREF itself is 0x00030201.
// Canvas::At turns the one into the other, so its results can be compared with this constant
// directly.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A 32-bit picture to draw into, filled with a colour nothing of the control uses.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down: row 0 in memory is the top row. With 32
        // bits a pixel the rows need no padding either, and At relies on both when it computes y *
        // width_ + x.
        format.bmiHeader.biHeight = -height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        // The pixels behind bits_ belong to the bitmap, so the pointer is good only as long as
        // bitmap_ lives. Nothing frees it separately.
        bitmap_.Reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits_, nullptr, 0));
        previous_ = SelectObject(dc_.Get(), bitmap_.Get());
        const win::UniqueBrush fill(CreateSolidBrush(kUntouched));
        const RECT all{0, 0, width, height};
        FillRect(dc_.Get(), &all, fill.Get());
        // GDI may batch its calls, so the fill has to be flushed before anything reads the memory
        // directly.
        GdiFlush();
    }
    // The bitmap has to leave the DC before it is deleted. This body runs before the members are
    // destroyed, and then bitmap_ goes before dc_ because it is declared after it. Without this
    // line the bitmap would still be selected when its handle is deleted.
    ~Canvas() { SelectObject(dc_.Get(), previous_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const noexcept { return dc_.Get(); }
    // There is no bounds check: x and y must lie inside the canvas. Callers clip first, as Colours
    // does. The flush lets a read follow drawing on Dc() without further care.
    COLORREF At(int x, int y) const noexcept {
        GdiFlush();
        const std::uint32_t pixel = static_cast<const std::uint32_t*>(bits_)[y * width_ + x];
        // A pixel holds red in bits 16 to 23 and blue in the lowest byte, a COLORREF the other way
        // round: 0x00010203 becomes RGB(1, 2, 3). The top byte is dropped, so two pixels that
        // differ only there count as the same colour.
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    // The colours inside rect.
    std::set<COLORREF> Colours(const RECT& rect) const {
        std::set<COLORREF> colours;
        // The rectangle is cut to the canvas, and its right and bottom edges are exclusive. One
        // that lies wholly outside gives an empty set, not an error.
        for (int y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, height_); ++y) {
            for (int x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, width_); ++x) {
                colours.insert(At(x, y));
            }
        }
        return colours;
    }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }

private:
    int width_;
    int height_;
    win::UniqueMemoryDC dc_;
    win::UniqueBitmap bitmap_;
    void* bits_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Writes the canvas to path as a bitmap file, for a person to look at.
void SaveCanvas(const Canvas& canvas, const std::wstring& path) {
    const int stride = canvas.Width() * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = canvas.Width();
    info.biHeight = -canvas.Height();
    info.biPlanes = 1;
    info.biBitCount = 32;
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes. A canvas of 200 x 150
    // makes a file of 54 + 800 * 150 = 120054 bytes.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * canvas.Height());
    const win::UniqueHandle<HANDLE, win::KernelHandleTraits> out(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // CreateFileW reports failure with this value and not with null. The picture is only an aid,
    // so a file that can't be created is passed over in silence and no test fails for it.
    if (out.Get() == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(out.Get(), &file, sizeof file, &written, nullptr);
    WriteFile(out.Get(), &info, sizeof info, &written, nullptr);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(canvas.Width()));
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF colour = canvas.At(x, y);
            // The reverse of Canvas::At: red goes back to bits 16 to 23 and blue to the lowest
            // byte, as a 32-bit bitmap file stores them.
            row[static_cast<std::size_t>(x)] =
                (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        }
        WriteFile(out.Get(), row.data(), static_cast<DWORD>(stride), &written, nullptr);
    }
}

HRESULT DrawInto(IUnknown* control, HDC dc, const RECTL& bounds) {
    const auto view = com::Query<IViewObject>(control);
    // The index -1 asks for the whole picture, and no target device is named. bounds is in the
    // logical units of dc, and the control has to scale its picture to it. A control without
    // IViewObject answers E_NOINTERFACE, which the callers' comparison with S_OK turns into a
    // failure.
    return view
               ? view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0)
               : E_NOINTERFACE;
}

// Where window's client area lies inside the control's window.
RECT ClientIn(HWND control, HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // Passing two points converts both corners of the rectangle in one call. The result can start
    // below zero or reach past the control's client area when the window is scrolled, so users of
    // it have to clip.
    MapWindowPoints(window, control, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The share of the pixels of window's client area that the picture shows as the window paints them
// itself on what lies beneath it.
double Agreement(const Canvas& picture, HWND control, HWND window) {
    const RECT place = ClientIn(control, window);
    Canvas own(place.right - place.left, place.bottom - place.top);
    // The window paints over a copy of what the picture shows at its place. Pixels it doesn't
    // paint therefore keep the picture's colour and count as agreeing, and a window that paints
    // nothing reaches 1.0. That is why the test also asks for a second colour in each pane.
    BitBlt(own.Dc(), 0, 0, own.Width(), own.Height(), picture.Dc(), place.left, place.top, SRCCOPY);
    // PRF_CHILDREN isn't asked for, so the window paints itself without its child windows. What
    // children add to the picture counts as a difference here.
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(own.Dc()), PRF_ERASEBKGND | PRF_CLIENT);
    // Only the part inside the control's window is shown.
    int same = 0;
    int compared = 0;
    // y counts in the window's own coordinates. With place.top at -15 the loop starts at 15, which
    // is row 0 of the picture, and it ends where either the window or the picture ends.
    for (int y = std::max<LONG>(0, -place.top); y < own.Height() && place.top + y < picture.Height(); ++y) {
        for (int x = std::max<LONG>(0, -place.left); x < own.Width() && place.left + x < picture.Width();
             ++x) {
            same += own.At(x, y) == picture.At(place.left + x, place.top + y) ? 1 : 0;
            ++compared;
        }
    }
    // A window with no pixel inside the picture gets 0.0, so a pane out of sight fails its
    // threshold and doesn't pass unnoticed. InkShown answers 1.0 in its corresponding case.
    return compared > 0 ? static_cast<double>(same) / compared : 0.0;
}

// Of the pixels that window paints on a blank (its ink), the share that the picture shows as well: 0 for a
// window left out. Blended edges and what a sibling covers keep it below 1.
double InkShown(const Canvas& picture, HWND control, HWND window) {
    const RECT place = ClientIn(control, window);
    Canvas own(place.right - place.left, place.bottom - place.top);
    Canvas beneath(own.Width(), own.Height());
    const win::UniqueBrush face(CreateSolidBrush(RGB(250, 0, 250)));
    const RECT all{0, 0, own.Width(), own.Height()};
    FillRect(own.Dc(), &all, face.Get());
    // Both canvases start with the same ground, and the window then paints only on own. A pixel
    // that differs between them afterwards is ink, and beneath stays as the reference.
    FillRect(beneath.Dc(), &all, face.Get());
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(own.Dc()), PRF_ERASEBKGND | PRF_CLIENT);
    // Only the part inside the control's window is shown.
    int ink = 0;
    int shown = 0;
    for (int y = std::max<LONG>(0, -place.top); y < own.Height() && place.top + y < picture.Height(); ++y) {
        for (int x = std::max<LONG>(0, -place.left); x < own.Width() && place.left + x < picture.Width();
             ++x) {
            if (own.At(x, y) == beneath.At(x, y)) {
                continue;
            }
            ++ink;
            shown += own.At(x, y) == picture.At(place.left + x, place.top + y) ? 1 : 0;
        }
    }
    // A window without visible ink, such as an empty label, has nothing that could be missing and
    // counts as fully shown. With 0.0 it would fail the test of the parameter page.
    return ink > 0 ? static_cast<double>(shown) / ink : 1.0;
}

class ViewSink final : public com::Object<IAdviseSink> {
public:
    int changes = 0;
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) noexcept override {}
    STDMETHODIMP_(void) OnViewChange(DWORD aspect, LONG) noexcept override {
        // Only changes of the content aspect count, which is the aspect that DrawInto draws. Tests
        // read the counter before and after an action and compare the two.
        changes += aspect == DVASPECT_CONTENT ? 1 : 0;
    }
    STDMETHODIMP_(void) OnRename(IMoniker*) noexcept override {}
    STDMETHODIMP_(void) OnSave() noexcept override {}
    STDMETHODIMP_(void) OnClose() noexcept override {}
};

class ContainerDrawingTest : public ControlFixture {
protected:
    // The control's picture at its own size.
    static void DrawWhole(HostedControl& control, Canvas& canvas) {
        // The bounds are the canvas's own size, so the picture is unscaled only when the canvas
        // was made as large as the control's client area. A fatal failure here leaves only this
        // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(DrawInto(control.Unknown(), canvas.Dc(), RECTL{0, 0, canvas.Width(), canvas.Height()}),
                  S_OK);
    }
};

TEST_F(ContainerDrawingTest, APictureInMemoryShowsEveryPaneWhereTheScreenShowsIt) {
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    RECT client{};
    GetClientRect(frame.control, &client);
    Canvas picture(client.right, client.bottom);
    ASSERT_NO_FATAL_FAILURE(DrawWhole(control, picture));
    // Pictures are written only when an image folder is set. The file names are appended to it as
    // they are, so the folder has to end with its separator.
    if (const std::wstring folder = testing_support::ImageFolder(); !folder.empty()) {
        testing_support::SaveWindowImage(frame.control, folder + L"drawn-windows.png");
        SaveCanvas(picture, folder + L"drawn.bmp");
    }

    // Each pane, and the texts, icons and buttons inside them, are in the picture as they paint themselves.
    std::vector<std::pair<std::string, HWND>> panes = {
        {"identification line 1", GetDlgItem(frame.identification, IDC_IDENT_LINE1)},
        {"identification line 2", GetDlgItem(frame.identification, IDC_IDENT_LINE2)},
        {"tool bar", frame.toolbar},
        {"tree", frame.tree},
        {"status bar", frame.status},
        {"home title", GetDlgItem(frame.home, IDC_HOME_TITLE)},
    };
    // The action buttons aren't listed by id: whichever visible children the action pane has at
    // this moment are checked, each named by its text for the trace.
    for (HWND button = GetWindow(frame.action, GW_CHILD); button != nullptr;
         button = GetWindow(button, GW_HWNDNEXT)) {
        if (IsWindowVisible(button)) {
            panes.emplace_back("button " + testing::PrintToString(WindowText(button)), button);
        }
    }
    for (const auto& [name, window] : panes) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        // Three pixels in a hundred may differ, which leaves room for small differences between
        // two paintings of the same window.
        EXPECT_GE(Agreement(picture, frame.control, window), 0.97);
        EXPECT_GE(picture.Colours(ClientIn(frame.control, window)).size(), 2u) << "ink, not a blank";
    }
    // Nothing is left out or painted white across a pane.
    EXPECT_FALSE(picture.Colours(client).contains(kUntouched));
    const RECT lowerHalf{0, client.bottom / 2, client.right, client.bottom};
    EXPECT_GE(picture.Colours(lowerHalf).size(), 8u);
}

// The visible windows below parent that have no visible window of their own.
void CollectLeaves(HWND parent, std::vector<HWND>& leaves) {
    bool any = false;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) {
            any = true;
            // Hidden children are treated as if they weren't there, so a parent that has only
            // hidden ones is itself a leaf. Leaves are appended to the vector, which lets the
            // caller gather several views into one list.
            CollectLeaves(child, leaves);
        }
    }
    if (!any) {
        leaves.push_back(parent);
    }
}

TEST_F(ContainerDrawingTest, APageInThePictureShowsItsIconsLabelsAndValues) {
    std::wstring rows = L"<ViewData alertStatus='0'>";
    for (const wchar_t* row : {L"1", L"2", L"3", L"4"}) {
        // For row "3" this gives the tag p3, the label Parameter 3, the value 3.5 and a nested low
        // alert with the tag p3.low and the value 20.
        rows += std::wstring(L"<ControlData controlType='QVXParamControl' tag='p") + row +
                L"' alertMode='15' isaddress='0' istag='1' reset='1' columnTitle='0' label='Parameter " +
                row + L"' value='" + row +
                L".5' unit='V' alertStatus='1' lowAlertText='Too low' parameterID='" + row +
                L"'><ControlData tag='p" + row + L".low' alertType='1' value='20'/></ControlData>";
    }
    business_->answers.viewData = rows + L"</ViewData>";
    business_->answers.navigation = NavigationDocument(
        {{L"R512K", L"720896", 1006, {{L"Segment 1", L"65536", 1003, {{L"Device 1", L"65537", 1004, {}}}}}}});
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    ClickTab(control.Frame().tabs, 1);  // user configuration: the parameter page
    ASSERT_TRUE(SelectTreeItem(control.Frame().tree, L"Device 1"));
    testing_support::PumpMessages();
    // The handles are read after the tab and the tree entry were chosen and the messages handled,
    // so they describe the page that is about to be drawn.
    const FrameWindows frame = control.Frame();
    RECT client{};
    GetClientRect(frame.control, &client);
    Canvas picture(client.right, client.bottom);
    ASSERT_NO_FATAL_FAILURE(DrawWhole(control, picture));
    std::vector<HWND> leaves;
    for (HWND view = GetWindow(frame.splitter, GW_CHILD); view != nullptr;
         view = GetWindow(view, GW_HWNDNEXT)) {
        // The navigation side of the splitter is left out; what remains is the page with its
        // icons, labels and values.
        if (view != frame.navigationHost && IsWindowVisible(view)) {
            CollectLeaves(view, leaves);
        }
    }
    std::wstring names;
    for (const HWND leaf : leaves) {
        names += ClassName(leaf) + L"[" + WindowText(leaf) + L"] ";
    }
    // Without this minimum the loop below could pass on a page that shows next to nothing. The
    // names serve only the failure message.
    ASSERT_GE(leaves.size(), 10u) << testing::PrintToString(names);
    for (const HWND leaf : leaves) {
        const RECT place = ClientIn(frame.control, leaf);
        RECT inside{};
        // The intersection is also empty for a leaf whose client area has no size, so InkShown is
        // never asked to make a canvas of zero width or height.
        if (!IntersectRect(&inside, &place, &client)) {
            continue;  // scrolled out of sight
        }
        SCOPED_TRACE(ClassName(leaf) + L" " + WindowText(leaf));
        EXPECT_GE(InkShown(picture, frame.control, leaf), 0.9);
    }
}

TEST_F(ContainerDrawingTest, ASmallerPictureAndAThumbnailMetafileAreScaledToTheSizeAsked) {
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    Canvas half(500, 400);
    // The bounds are 402 x 300, about half the control's size, and lie away from the canvas's
    // edges. Right and bottom are exclusive: column 412 and row 320 must stay untouched, while the
    // pixel at (411, 319) is the last one drawn.
    ASSERT_EQ(DrawInto(control.Unknown(), half.Dc(), RECTL{10, 20, 412, 320}), S_OK);
    EXPECT_EQ(half.At(9, 100), kUntouched) << "nothing outside the bounds";
    EXPECT_EQ(half.At(412, 100), kUntouched);
    EXPECT_EQ(half.At(100, 320), kUntouched);
    EXPECT_NE(half.At(10, 20), kUntouched);
    EXPECT_NE(half.At(411, 319), kUntouched);
    EXPECT_GE(half.Colours(RECT{10, 170, 412, 320}).size(), 8u) << "the lower half holds the panes too";

    // A thumbnail: a metafile of 200 x 150 holds a bitmap of that size, not of the control's.
    const win::WindowDC screen(nullptr);
    const int width = 200;
    const int height = 150;
    // The frame of a metafile is given in hundredths of a millimetre, 2540 to the inch. At 96 dots
    // per inch 200 pixels become 5292 and 150 become 3969.
    const RECT frameHimetric{0, 0, MulDiv(width, 2540, GetDeviceCaps(screen.Get(), LOGPIXELSX)),
                             MulDiv(height, 2540, GetDeviceCaps(screen.Get(), LOGPIXELSY))};
    HDC recorder = CreateEnhMetaFileW(screen.Get(), nullptr, &frameHimetric, nullptr);
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(DrawInto(control.Unknown(), recorder, RECTL{0, 0, width, height}), S_OK);
    // Closing ends the recording and uses up the recorder DC. The metafile handle it returns is a
    // separate object, which the test deletes at its end.
    const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    ASSERT_NE(metafile, nullptr);
    const UINT bytes = GetEnhMetaFileBits(metafile, 0, nullptr);
    // The limit is 200 * 150 * 4 + 16384 = 136384 bytes. A 32-bit bitmap of the whole control, 805
    // * 600 * 4 = 1932000 bytes, would go far beyond it.
    EXPECT_LT(bytes, static_cast<UINT>(width * height * 4 + 16 * 1024)) << bytes << " bytes";
    Canvas played(width, height);
    const RECT all{0, 0, width, height};
    EXPECT_TRUE(PlayEnhMetaFile(played.Dc(), metafile, &all));
    EXPECT_FALSE(played.Colours(all).contains(kUntouched));
    EXPECT_GE(played.Colours(all).size(), 8u);
    DeleteEnhMetaFile(metafile);
}

TEST_F(ContainerDrawingTest, WithoutItsWindowTheControlDrawsItsLastPictureOrItsFramedName) {
    // Never shown: a framed box with ink in the middle, the control's name.
    {
        // This control is never opened, so it has neither a window nor an earlier picture to draw.
        // The corner shows the frame's colour, and five pixels further in the box has its face
        // colour.
        HostedControl never;
        Canvas box(300, 120);
        ASSERT_EQ(DrawInto(never.Unknown(), box.Dc(), RECTL{0, 0, 300, 120}), S_OK);
        EXPECT_EQ(box.At(0, 0), GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(box.At(5, 5), GetSysColor(COLOR_3DFACE));
        EXPECT_GE(box.Colours(RECT{20, 40, 280, 80}).size(), 2u) << "the name is written";
    }

    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    RECT client{};
    GetClientRect(control.Window(), &client);
    Canvas shown(client.right, client.bottom);
    ASSERT_NO_FATAL_FAILURE(DrawWhole(control, shown));
    ASSERT_EQ(control.Container().InPlaceDeactivate(), S_OK);
    ASSERT_EQ(control.Window(), nullptr);
    // The client size was read while the window existed. The canvas has to have that size again,
    // or the two pictures couldn't be compared pixel by pixel.
    Canvas kept(client.right, client.bottom);
    ASSERT_NO_FATAL_FAILURE(DrawWhole(control, kept));
    int differing = 0;
    for (int y = 0; y < client.bottom; y += 3) {
        for (int x = 0; x < client.right; x += 3) {
            differing += kept.At(x, y) != shown.At(x, y) ? 1 : 0;
        }
    }
    // The caret of the focused tree item may blink between the two.
    EXPECT_LT(differing, (client.right / 3) * (client.bottom / 3) / 200);

    // Back in place, the window draws itself: the kept picture, a bitmap of the whole control, goes.
    const std::string whole =
        "bitmap " + std::to_string(client.right) + " x " + std::to_string(client.bottom);
    const testing_support::GdiObjectList withoutWindow = testing_support::ListGdiObjects();
    ASSERT_EQ(control.Container().DoVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    ASSERT_NE(control.Window(), nullptr);
    // The present list goes first and the earlier one second, so what is described as new is what
    // existed without the window and is gone now. The canvases shown and kept are bitmaps of the
    // same size, but they live through both lists and cancel out.
    const std::string gone =
        testing_support::DescribeNewGdiObjects(testing_support::ListGdiObjects(), withoutWindow, "fewer");
    EXPECT_NE(gone.find(whole), std::string::npos) << gone;
}

TEST_F(ContainerDrawingTest, TheViewSinkHearsOfEveryChangeOfThePicture) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control(805, 600, Kind::Own);
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const auto view = com::Query<IViewObject>(control.Unknown());
    const com::Ptr<ViewSink> sink = com::Make<ViewSink>();
    // With no flags the sink isn't called at once and isn't dropped after its first notification,
    // so one registration serves all the changes below.
    ASSERT_EQ(view->SetAdvise(DVASPECT_CONTENT, 0, sink.Get()), S_OK);

    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a push",
         [&] { EXPECT_EQ(control.UpdateUI(kStateChanged, DtmInfoDocument({.state = L"Online"})), S_OK); }},
        {"another entry", [&] { EXPECT_TRUE(SelectTreeItem(control.Frame().tree, L"Segment 1")); }},
        {"a new size",
         [&] {
             const auto place = com::Query<IOleInPlaceObject>(control.Unknown());
             const RECT smaller{0, 0, 640, 480};
             EXPECT_EQ(place->SetObjectRects(&smaller, &smaller), S_OK);
         }},
    };
    // The changes run one after another on the same control, each from the state the previous one
    // left. At least one notification is required, not an exact number, since a single change may
    // repaint several panes.
    for (const auto& item : changes) {
        SCOPED_TRACE(item.name);
        const int before = sink->changes;
        item.change();
        EXPECT_GT(sink->changes, before);
    }
    ASSERT_EQ(view->SetAdvise(DVASPECT_CONTENT, 0, nullptr), S_OK);
    const int before = sink->changes;
    // The update itself still succeeds, so an unchanged counter comes from the removed sink and
    // not from a refused call.
    EXPECT_EQ(control.UpdateUI(kDataChanged, L"1"), S_OK);
    EXPECT_EQ(sink->changes, before) << "a sink taken away hears nothing";
}

}  // namespace

}  // namespace end_to_end
