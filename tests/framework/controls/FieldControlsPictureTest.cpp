/*
 * Lays out eight library controls in one test view, checks the result by arithmetic and saves it
 * as a picture. Place stores a control's type, position and size in a shared list that the test
 * body later compares pair by pair, so a control needs its final size before it is placed. Labels
 * and values follow after placing, and their texts are measured in the window's own font against
 * its client width.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CFdtBitEnumControl.h"
#include "framework/controls/CFdtBitEnumeratedControl.h"
#include "framework/controls/CFdtButtonControl.h"
#include "framework/controls/CFdtCaptionControl.h"
#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/controls/CFdtImageControl.h"
#include "framework/controls/CFdtPackedAsciiControl.h"
#include "framework/controls/CFdtStaticTextControl.h"
#include "platform/win/Handles.h"
#include "tests/framework/controls/ControlFixtures.h"
#include "tests/framework/controls/ControlHarness.h"
#include "tests/framework/support/ScratchFolder.h"
#include "tests/support/WindowImage.h"

namespace {

class FieldControlsPictureTest : public testing_support::ControlHarness {
protected:
    // Adds the control at (x, y) and remembers the rectangle it covers.
    template <class T>
    T* Place(T* control, int x, int y) {
        control->SetLocation(x, y);
        // This is a snapshot: a size or position changed after this point would go unnoticed by
        // the overlap check.
        placed.push_back({control->GetTypeName(), control->GetPosition(), control->GetSize()});
        return control;
    }
    // The width that text needs in the window's font.
    static int TextWidth(HWND window) {
        const std::wstring text = TextOf(window);
        const win::WindowDC dc(window);
        // A fresh device context has the system font selected, so the window's font must go in
        // before measuring. The scope is declared after the context and therefore ends first,
        // while the context still exists.
        const win::SelectObjectScope font(dc.Get(),
                                          reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    struct Placed {
        std::wstring type;
        POINT position;
        SIZE size;
    };
    std::vector<Placed> placed;
};

TEST_F(FieldControlsPictureTest, OneOfEachControlSitsApartWithItsTextsInFull) {
    auto* caption = Place(Add<CFdtCaptionControl>(1, L"caption"), 10, 10);
    caption->SetLabel(L"Field controls");
    // Static text is 200 high by default; from y = 40 it would reach down to 240 and cover the tag
    // row at 90.
    auto* note = AddWith<CFdtStaticTextControl>(2, L"note", [](auto& c) { c.SetControlHeight(40); });
    note->SetLabel(
        L"Every control of the library once, with data as a device would send it. Values that "
        L"the user may change are shown with their status icon.");
    Place(note, 10, 40);

    auto* tag = Place(Add<CFdtPackedAsciiControl>(3, L"tag", true), 10, 90);
    Apply(tag, L"label='Device tag' value='PT-101' unit='' modified='1'");

    auto* mode = Place(Add<CFdtComboBoxControl>(4, L"mode", true), 10, 130);
    Apply(mode, L"label='Operating mode' unit='-' value='1'",
          L"<ChoiceCollection><Choice caption='Off' tag='0'/><Choice caption='Automatic' tag='1'/>"
          L"</ChoiceCollection>");

    auto* limits = AddWith<CFdtBitEnumControl>(
        5, L"limits",
        [](auto& c) {
            c.SetBits(
                {CBitEntry(L"Low limit", 0), CBitEntry(L"High limit", 1), CBitEntry(L"Sensor fault", 4)});
        },
        true);
    Place(limits, 10, 180);
    // 17 is 16 + 1, so bits 4 and 0 are set: Sensor fault and Low limit, but not High limit.
    Apply(limits, L"label='Limit alarms' value='17'");

    auto* state = AddWith<CFdtBitEnumeratedControl>(
        6, L"state",
        [](auto& c) {
            c.SetEnumerators(
                {CBitEnumerator(L"Segment powered", L"", 0x01), CBitEnumerator(L"Terminator", L"", 0x06)});
        },
        true);
    Place(state, 10, 270);
    // 7 contains both masks in full: 7 & 0x01 is 0x01 and 7 & 0x06 is 0x06.
    Apply(state, L"label='Segment state' value='7' inconsistentFlag='Terminator bits disagree'");

    auto* picture = AddWith<CFdtImageControl>(7, L"picture", [](auto& c) {
        c.SetResourceId(IDB_TEST_PICTURE);
        c.SetSize(80, 48);
    });
    Place(picture, 450, 90);

    auto* button = Place(Add<CFdtButtonControl>(8, L"start"), 10, 330);
    button->SetLabel(L"Start self test");

    // No two controls overlap.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const RECT a{placed[i].position.x, placed[i].position.y, placed[i].position.x + placed[i].size.cx,
                     placed[i].position.y + placed[i].size.cy};
        EXPECT_GT(placed[i].size.cx, 0) << placed[i].type;
        EXPECT_GT(placed[i].size.cy, 0) << placed[i].type;
        // Starting at i + 1 takes each pair once, 28 pairs for eight controls, and never compares
        // a control with itself.
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const RECT b{placed[j].position.x, placed[j].position.y, placed[j].position.x + placed[j].size.cx,
                         placed[j].position.y + placed[j].size.cy};
            RECT common{};
            // The right and bottom edges of a RECT are exclusive, so controls that merely touch do
            // not count as overlapping.
            EXPECT_FALSE(IntersectRect(&common, &a, &b)) << placed[i].type << " and " << placed[j].type;
        }
    }
    // Every one-line text fits its window, beside what the window draws besides the text.
    constexpr int kCheckMark = 16;
    constexpr int kEditMargins = 4;
    // Box 2 of the limits is "Sensor fault" and box 0 of the state is "Segment powered". The note
    // is left out because it wraps over several lines.
    const std::pair<HWND, int> lines[] = {
        {caption->Hwnd(), 0},
        {tag->GetLabelWindow(), 0},
        {mode->GetLabelWindow(), 0},
        {limits->GetLabelWindow(), 0},
        {state->GetLabelWindow(), 0},
        {mode->GetUnitWindow(), 0},
        {limits->GetBoxWindow(2), kCheckMark},
        {state->GetBoxWindow(0), kCheckMark},
        {tag->GetEditWindow(), kEditMargins},
    };
    for (const auto& [window, reserved] : lines) {
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_LE(TextWidth(window) + reserved, client.right) << testing::PrintToString(TextOf(window));
    }

    const std::wstring path = test::ProgramFolder() + L"field-controls.png";
    ASSERT_TRUE(testing_support::SaveWindowImage(view.Hwnd(), path));
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
