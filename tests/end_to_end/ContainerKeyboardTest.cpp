// The keyboard and focus contract with a container of our own: keystrokes handed to the control through
// IOleInPlaceActiveObject::TranslateAccelerator, as a container's message loop does, the focus read after
// each, and what the control tells its site as the focus comes and goes.

#include <windows.h>
#include <commctrl.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/end_to_end/ControlFixture.h"

namespace end_to_end {

namespace {

using testing_support::ActiveXContainer;

bool Inside(HWND control, HWND window) {
    // IsChild covers descendants at any depth but not the window itself, hence the separate
    // comparison. Null, which GetFocus answers when no window of this thread has the focus, is
    // never inside.
    return window != nullptr && (window == control || IsChild(control, window) != FALSE);
}

bool Usable(HWND window) {
    // IsWindowVisible also takes the ancestors into account, so a control on a hidden page isn't
    // usable even if its own visible style is set.
    return window != nullptr && IsWindowVisible(window) != FALSE && IsWindowEnabled(window) != FALSE;
}

class ContainerKeyboardTest : public ControlFixture {
protected:
    void SetUp() override {
        // The base comes first, since the lines below already use business_. The ampersands make H
        // and A the mnemonics that the tests look for, and FindButton is given the texts with
        // them.
        ControlFixture::SetUp();
        business_->answers.texts[L"ACTIONTEXT_HELP"] = L"&Help";
        business_->answers.texts[L"ACTIONTEXT_APPLY"] = L"&Apply";
    }

    // Embeds the control in our own host, which has a frame window, and leaves it in place active only.
    void OpenInOwnHost(HostedControl& control) {
        // The frame is offered before the control is opened, so the control finds it at its first
        // activation. The calls recorded up to then are dropped, and a test sees only those it
        // causes itself.
        control.Container().OfferFrame();
        ASSERT_NO_FATAL_FAILURE(Open(control));
        control.Container().ClearControlSiteCalls();
    }

    void UIActivate(HostedControl& control) {
        ASSERT_EQ(control.Container().DoVerb(OLEIVERB_UIACTIVATE), S_OK);
        ASSERT_TRUE(control.Container().ActiveObject());
        control.Container().ClearControlSiteCalls();
    }

    // One keystroke as the container's loop hands it to the active object: answers its HRESULT.
    static HRESULT Translate(HostedControl& control, UINT message, WPARAM key) {
        const auto active = com::Query<IOleInPlaceActiveObject>(control.Unknown());
        // The keystroke is addressed to whatever has the focus at this moment. Bit 29 of the last
        // parameter says that Alt is down and is set only for the two system messages. Nothing is
        // dispatched here: a key that the control declines has no effect.
        MSG keystroke{
            GetFocus(),     message, key, message == WM_SYSKEYDOWN || message == WM_SYSCHAR ? 1L << 29 : 0L,
            GetTickCount(), {}};
        return active->TranslateAccelerator(&keystroke);
    }

    static HRESULT Key(HostedControl& control, WPARAM key) { return Translate(control, WM_KEYDOWN, key); }

    // A key message as a container's loop handles it: the control first, then the window it is meant for.
    static void Pass(HostedControl& control, UINT message, WPARAM key) {
        // S_OK means that the control used the key up, and it must not reach the window a second
        // time.
        if (Translate(control, message, key) == S_OK) {
            return;
        }
        // The focus is read again for this message. A key-up carries bits 30 and 31, which mark a
        // key that was down and is now released.
        MSG keystroke{GetFocus(), message, key, message == WM_KEYUP ? 3L << 30 : 0L, GetTickCount(), {}};
        TranslateMessage(&keystroke);
        DispatchMessageW(&keystroke);
    }
    static void Press(HostedControl& control, WPARAM key) { Pass(control, WM_KEYDOWN, key); }

    // How often the business object heard a call that starts with call.
    std::size_t Heard(std::wstring_view call) const {
        const auto& calls = business_->Calls();
        // The position 0 limits the search to the start of the text, so this compares a prefix.
        // The arguments that a test doesn't care about can be left off its end.
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&](const std::wstring& made) { return made.rfind(call, 0) == 0; }));
    }
};

TEST_F(ContainerKeyboardTest, ApplyThatDisablesItselfHandsTheFocusOnAndTheFocusReturnsToWhereItWas) {
    HostedControl control(805, 600, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    ASSERT_NO_FATAL_FAILURE(UIActivate(control));
    const FrameWindows frame = control.Frame();
    const HWND apply = FindButton(frame.action, L"&Apply");
    ASSERT_NE(apply, nullptr);
    SetFocus(apply);
    ASSERT_EQ(GetFocus(), apply);

    EXPECT_EQ(Key(control, VK_RETURN), S_OK);
    ASSERT_FALSE(IsWindowEnabled(apply)) << "pressing Apply disables it";
    // The handover may come only with later messages, so the test waits for it. Usable excludes
    // the disabled button itself, which could otherwise still hold the focus and pass.
    ASSERT_TRUE(Eventually([&] { return Usable(GetFocus()); })) << "the focus went nowhere";
    const HWND next = GetFocus();
    EXPECT_TRUE(Inside(control.Window(), next));
    EXPECT_EQ(next, frame.toolbar) << "Tab from the last action goes to the tool bar: " << ClassName(next);
    EXPECT_EQ(Key(control, VK_TAB), S_OK);
    EXPECT_NE(GetFocus(), next) << "Tab goes on from there";
    // This is the window to which both ways back must lead. It is neither Apply nor the tool bar,
    // so a control that returned to a fixed first stop would be found out.
    const HWND had = GetFocus();

    // The focus goes to the container and comes back: from the container, and with the frame's activation.
    SetFocus(control.Container().Host());
    ASSERT_FALSE(Inside(control.Window(), GetFocus()));
    // The focus is given to the control's outer window, as a container does that knows nothing of
    // its children. The control has to pass it on to the child that had it last.
    SetFocus(control.Window());
    EXPECT_EQ(GetFocus(), had);
    SetFocus(control.Container().Host());
    EXPECT_EQ(control.Container().ActiveObject()->OnFrameWindowActivate(TRUE), S_OK);
    EXPECT_EQ(GetFocus(), had);
}

TEST_F(ContainerKeyboardTest, EnterPressesTheFocusedButtonAndTheMnemonicsWorkAsKeystrokes) {
    HostedControl control(805, 600, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    const FrameWindows frame = control.Frame();
    CONTROLINFO info{};
    info.cb = sizeof info;
    ASSERT_EQ(com::Query<IOleControl>(control.Unknown())->GetControlInfo(&info), S_OK);
    std::vector<ACCEL> entries(info.cAccel);
    // The table is sized by the count that the control reported, and the number copied has to
    // match it. A smaller number would mean that cAccel promised more entries than the table
    // holds.
    ASSERT_EQ(CopyAcceleratorTableW(info.hAccel, entries.data(), static_cast<int>(entries.size())),
              static_cast<int>(entries.size()));
    for (const WORD letter : {WORD{'H'}, WORD{'A'}}) {
        // The accelerator for &Help has the upper-case letter H as its key together with the Alt
        // flag; one without FALT would fire on plain typing.
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const ACCEL& entry) {
            return entry.key == letter && (entry.fVirt & FALT);
        })) << static_cast<char>(letter);
    }
    ASSERT_NO_FATAL_FAILURE(UIActivate(control));

    constexpr wchar_t kHelp[] = L"Help.ShowHelp(";
    // The comma at the end matters: without it the prefix would also match command 26, the export
    // command of the tool bar.
    constexpr wchar_t kApply[] = L"Data.ExecuteCommand(2, 2,";
    const HWND help = FindButton(frame.action, L"&Help");
    ASSERT_NE(help, nullptr);
    struct Case {
        const char* name;
        HWND focus;
        UINT message;
        WPARAM key;
        const wchar_t* heard;
    } cases[] = {
        {"Enter on Help", help, WM_KEYDOWN, VK_RETURN, kHelp},
        {"Alt+H as a key", frame.tree, WM_SYSKEYDOWN, 'H', kHelp},
        {"Alt+H as a character", frame.tree, WM_SYSCHAR, 'h', kHelp},
        {"Alt+A", frame.tree, WM_SYSKEYDOWN, 'A', kApply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(c.focus);
        ASSERT_EQ(GetFocus(), c.focus);
        business_->ClearCalls();
        // Alt is held down only for the system messages and is released at the end of each pass,
        // so Enter on Help is pressed without it. The message and the keyboard state then tell the
        // control the same.
        const HeldKey alt(VK_MENU, c.message != WM_KEYDOWN);
        EXPECT_EQ(Translate(control, c.message, c.key), S_OK);
        EXPECT_EQ(Heard(c.heard), 1u) << testing::PrintToString(business_->Calls());
    }
    // Alt and a letter that is no mnemonic is the container's (its menus).
    EXPECT_EQ(Translate(control, WM_SYSKEYDOWN, 'Q'), S_FALSE);
}

TEST_F(ContainerKeyboardTest, TabAndShiftTabAtTheEdgesAskTheSiteAndGoRoundThePanesWhenItDeclines) {
    HostedControl control(805, 600, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    ASSERT_NO_FATAL_FAILURE(UIActivate(control));
    const FrameWindows frame = control.Frame();
    SetFocus(frame.tree);
    ASSERT_EQ(GetFocus(), frame.tree);
    // Backwards from the first stop and forwards from the last: the site is asked, and it declines.
    HWND first = GetFocus();
    // The first pass goes backwards from the tree and ends at the tool bar, the last pane. The
    // second starts there, goes forwards and comes round to the navigation. Each pass thus begins
    // at the edge that it tests.
    for (const bool backwards : {true, false}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        control.Container().ClearControlSiteCalls();
        const HeldKey shift(VK_SHIFT, backwards);
        const HWND from = GetFocus();
        EXPECT_EQ(Key(control, VK_TAB), S_OK);
        ASSERT_EQ(control.Container().OfferedKeys().size(), 1u) << "the site was not asked";
        EXPECT_EQ(control.Container().OfferedKeys()[0].wParam, WPARAM{VK_TAB});
        EXPECT_NE(GetFocus(), from);
        // Backwards from the navigation the tool bar comes first: it is the last pane of the order.
        EXPECT_TRUE(Inside(backwards ? frame.toolbar : frame.navigationHost, GetFocus()))
            << ClassName(GetFocus());
        // After the second pass this is the first stop of the whole order, which the check with a
        // container that takes Tab needs below.
        first = GetFocus();
    }
    // Inside the order the site is not asked; at the edge a site that takes Tab keeps the focus for itself.
    control.Container().ClearControlSiteCalls();
    // From the first stop forwards there is still a stop inside the control, so this Tab must be
    // settled without the site.
    EXPECT_EQ(Key(control, VK_TAB), S_OK);
    EXPECT_TRUE(control.Container().OfferedKeys().empty());
    control.Container().TakeKeys({VK_TAB});
    SetFocus(first);
    const HeldKey shift(VK_SHIFT);
    // The answer is S_OK although the focus stays: the key was used, by the container. Any other
    // answer would make a message loop pass the key on to the focused window as well.
    EXPECT_EQ(Key(control, VK_TAB), S_OK);
    EXPECT_EQ(GetFocus(), first) << "the container took Shift+Tab; the control moves nothing";
}

TEST_F(ContainerKeyboardTest, FocusIntoAChildMakesTheControlUIActiveAndTheSiteHearsTheFocusComeAndGo) {
    HostedControl control(805, 600, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    const FrameWindows frame = control.Frame();
    SetFocus(control.Container().Host());
    control.Container().ClearControlSiteCalls();
    // The starting point matters: the control is in place but not UI active, so the activation
    // recorded next can come only from the focus.
    ASSERT_FALSE(control.Container().ActiveObject());

    SetFocus(FindButton(frame.action, L"&Help"));
    // The whole list is compared, so the order counts and no further call is allowed: activation
    // first, then the active object, and last the focus.
    EXPECT_EQ(control.Container().ControlSiteCalls(),
              (std::vector<std::string>{"OnUIActivate", "SetActiveObject", "OnFocus(TRUE)"}));
    EXPECT_TRUE(control.Container().ActiveObject());
    control.Container().ClearControlSiteCalls();
    SetFocus(frame.tree);
    EXPECT_TRUE(control.Container().ControlSiteCalls().empty()) << "moving inside tells the site nothing";
    SetFocus(control.Container().Host());
    EXPECT_EQ(control.Container().ControlSiteCalls(), std::vector<std::string>{"OnFocus(FALSE)"});

    // A click into a child while only in place active: the system tells every ancestor of the child, the
    // control's window among them.
    ASSERT_EQ(control.Container().UIDeactivate(), S_OK);
    control.Container().ClearControlSiteCalls();
    POINT point{10, 10};
    // WM_PARENTNOTIFY gives the position relative to the window that receives it. The point (10,
    // 10) of the tree is therefore converted to the control's coordinates. The message is sent by
    // hand because no real click takes place.
    MapWindowPoints(frame.tree, control.Window(), &point, 1);
    SendMessageW(control.Window(), WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 0),
                 MAKELPARAM(point.x, point.y));
    const std::vector<std::string> calls = control.Container().ControlSiteCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "OnUIActivate");
}

TEST_F(ContainerKeyboardTest, APageScrollsSoThatTheFocusedFieldIsWholeInView) {
    HostedControl control(805, 420, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    const FrameWindows frame = control.Frame();
    StartMethod(control);
    std::wstring fields = L"<FdtCaptionControl label='Calibrate'/>";
    // Thirty fields on a control only 420 high make a page that can't be shown at once, so the
    // focus has to scroll it.
    for (int i = 0; i < 30; ++i) {
        fields +=
            L"<FdtTextControl label='Field " + std::to_wstring(i) + L"' tag='f" + std::to_wstring(i) + L"'/>";
    }
    ASSERT_EQ(control.UpdateUI(kMethodView, LayoutDocument({{1, fields}})), S_OK);
    const HWND view = FindView(frame.splitter, L"Calibrate");
    ASSERT_NE(view, nullptr);
    const std::vector<HWND> edits = FieldWindows(view, L"EDIT");
    ASSERT_EQ(edits.size(), 30u);
    const auto wholeInView = [&](HWND field) {
        RECT client{};
        GetClientRect(view, &client);
        RECT place{};
        GetWindowRect(field, &place);
        // GetWindowRect answers in screen coordinates; null as the source window stands for the
        // screen. A field that just touches the edge of the view counts as whole.
        MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&place), 2);
        return place.left >= 0 && place.top >= 0 && place.right <= client.right &&
               place.bottom <= client.bottom;
    };
    ASSERT_FALSE(wholeInView(edits.back())) << "the page must be taller than the view for this test";
    // Down to the last field and back up to the first, as the keyboard and a container may move the focus.
    for (const HWND field : {edits.back(), edits[14], edits.front()}) {
        SetFocus(field);
        ASSERT_EQ(GetFocus(), field);
        EXPECT_TRUE(wholeInView(field))
            << "field " << (std::find(edits.begin(), edits.end(), field) - edits.begin());
    }
}

// The walks whose pictures and tooltips need the desktop to themselves: the scripts run them alone.
class KeyboardWalkTest : public ContainerKeyboardTest {};

// The command of the tool-bar button that the keyboard is at; -1 for none.
int FocusedCommand(HWND toolbar) {
    // The hot item is given as an index, and -1 when there is none. The mouse can make a button
    // hot too, so the tool bar must also have the focus before the item counts as the keyboard's.
    // The answer is the button's command, not its index.
    const auto index = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
    TBBUTTON button{};
    if (GetFocus() != toolbar || index < 0 ||
        SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)) ==
            FALSE) {
        return -1;
    }
    return button.idCommand;
}

std::vector<COLORREF> Pixels(HWND window, const RECT& rect) {
    // Pending painting is done first, since the pixels are read from the screen and not from a
    // picture the window makes for us. They come row by row, so two results for the same rectangle
    // can be compared directly.
    UpdateWindow(window);
    std::vector<COLORREF> pixels;
    const HDC dc = GetDC(window);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            pixels.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(window, dc);
    return pixels;
}

TEST_F(KeyboardWalkTest, TheToolBarIsAStopWhoseArrowsMoveAmongItsButtonsAndEnterOrSpacePressesThem) {
    HostedControl control(805, 600, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    ASSERT_NO_FATAL_FAILURE(UIActivate(control));
    const FrameWindows frame = control.Frame();
    SetFocus(frame.tree);
    const HeldKey shift(VK_SHIFT);
    ASSERT_EQ(Key(control, VK_TAB), S_OK);
    ASSERT_EQ(GetFocus(), frame.toolbar);
    const int first = FocusedCommand(frame.toolbar);
    ASSERT_GE(first, 0) << "the first enabled button has the focus";
    RECT place{};
    // TB_GETRECT takes the command and not the index, which is why the value from FocusedCommand
    // fits as it is. The rectangle is kept for the second reading after the focus has gone.
    SendMessageW(frame.toolbar, TB_GETRECT, static_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&place));
    const std::vector<COLORREF> focused = Pixels(frame.toolbar, place);

    // Its tooltip shows where the keyboard is, without the mouse.
    const std::vector<HWND> tips = ThreadTooltips();
    const bool tipShown =
        std::any_of(tips.begin(), tips.end(), [](HWND tip) { return IsWindowVisible(tip); });
    EXPECT_TRUE(tipShown) << "no tooltip for the focused button";

    struct Step {
        int command;
        const wchar_t* heard;
    } steps[] = {{kExportCommand, L"Data.ExecuteCommand(2, 26,"},
                 {kPrintCommand, L"Data.ExecuteCommand(2, 8,"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        Press(control, VK_HOME);
        // Home gives each step the same start. The limit of ten presses ends the search for a
        // button that can't be reached, and the assertion after the loop then reports it.
        for (int press = 0; press < 10 && FocusedCommand(frame.toolbar) != step.command; ++press) {
            Press(control, VK_RIGHT);
        }
        ASSERT_EQ(FocusedCommand(frame.toolbar), step.command);
        business_->ClearCalls();
        Press(control, VK_RETURN);
        EXPECT_EQ(Heard(step.heard), 1u) << testing::PrintToString(business_->Calls());
    }
    // Space toggles the hexadecimal display, as a click does.
    Press(control, VK_END);
    for (int press = 0; press < 10 && FocusedCommand(frame.toolbar) != kHexCommand; ++press) {
        Press(control, VK_LEFT);
    }
    ASSERT_EQ(FocusedCommand(frame.toolbar), kHexCommand);
    // The state is read just before the key and only a change is asked for, so the test doesn't
    // depend on how the display starts.
    const bool hex = ToolbarChecked(frame.toolbar, kHexCommand);
    Press(control, VK_SPACE);
    EXPECT_NE(ToolbarChecked(frame.toolbar, kHexCommand), hex);

    // The focus rectangle is drawn on the screen, and goes with the focus.
    SetFocus(frame.tree);
    EXPECT_NE(Pixels(frame.toolbar, place), focused) << "no focus rectangle was drawn";
    EXPECT_EQ(FocusedCommand(frame.toolbar), -1);
}

TEST_F(KeyboardWalkTest, TheTreeKeepsItsSelectionVisibleWhenItLosesTheFocus) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Segment 1"));
    SetFocus(FindButton(frame.action, L"&Help"));
    ASSERT_NE(GetFocus(), frame.tree);
    // The ground of an entry's label, just inside its right end.
    const auto ground = [&](std::wstring_view label) {
        RECT rect{};
        // TRUE asks for the rectangle of the label only, without the icon and the rest of the row.
        // The selection's colour lies behind the label.
        TreeView_GetItemRect(frame.tree, FindTreeItem(frame.tree, label), &rect, TRUE);
        const std::vector<COLORREF> pixels =
            Pixels(frame.tree, RECT{rect.right - 2, rect.top + 1, rect.right - 1, rect.top + 2});
        return pixels.empty() ? CLR_INVALID : pixels[0];
    };
    const auto distance = [](COLORREF a, COLORREF b) {
        // The sum of the three channel differences, from 0 to 765. Beside white, a grey of 240
        // gives 3 * 15 = 45 and is too faint for the limit of 90, while a grey of 217 gives 3 * 38
        // = 114 and passes.
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    const COLORREF selected = ground(L"Segment 1");
    const COLORREF other = ground(L"Segment 2");
    EXPECT_GE(distance(selected, other), 90) << std::hex << selected << " beside " << other;
}

// The texts of a tooltip control's tools.
std::vector<std::wstring> ToolTexts(HWND tooltip) {
    std::vector<std::wstring> texts;
    const auto count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The enumeration fills in which window and id the tool has, while lpszText is still null.
        // Only then is the buffer attached, and TTM_GETTEXTW finds the tool by what was filled in.
        // Texts longer than the buffer are cut.
        if (SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&tool)) == FALSE) {
            continue;
        }
        wchar_t text[512] = {};
        tool.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        texts.emplace_back(text);
    }
    return texts;
}

// The one tip of this thread that is shown, null when none is.
HWND ShownTip() {
    HWND shown = nullptr;
    for (const HWND tip : ThreadTooltips()) {
        if (IsWindowVisible(tip) != FALSE) {
            // Should more than one tip be visible, the last of them is answered.
            shown = tip;
        }
    }
    return shown;
}

TEST_F(KeyboardWalkTest, AFieldWithARefusedValueShowsWhyWhileItHasTheFocus) {
    struct Case {
        const char* name;
        const wchar_t* typed;
        const wchar_t* answer;  // the business object's answer to the write
        const wchar_t* reason;  // null: the validator's own message
    } cases[] = {
        {"out of the validator's range", L"99", L"", nullptr},
        {"refused by the business object", L"14", L"Above the alarm limit", L"Above the alarm limit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new business object before its control is made, so neither an answer
        // nor a recorded call of the previous case is left.
        business_ = MakeBusinessObject();
        business_->answers.texts[L"ACTIONTEXT_HELP"] = L"&Help";
        business_->answers.navigation = ModuleNavigation();
        business_->answers.writeAnswer = c.answer;
        HostedControl control(805, 600, ActiveXContainer::Kind::Own);
        ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
        ASSERT_NO_FATAL_FAILURE(
            BuildViews(control, LayoutDocument({{1, L"<FdtCaptionControl label='Method'/>"},
                                                {kLayoutView,
                                                 L"<FdtTextControl label='Low limit' tag='4711'><Validator "
                                                 L"type='numericRange' min='10' max='20'/></FdtTextControl>"
                                                 L"<FdtTextControl label='Name' tag='name'/>"}})));
        ASSERT_NO_FATAL_FAILURE(UIActivate(control));
        const FrameWindows frame = control.Frame();
        ASSERT_TRUE(SelectTreeItem(frame.tree, kLayoutEntry));
        const HWND view = FindView(frame.splitter, L"Low limit");
        ASSERT_NE(view, nullptr);
        const std::vector<HWND> edits = FieldWindows(view, L"EDIT");
        ASSERT_EQ(edits.size(), 2u);
        const HWND limit = edits[0];
        // Both calls are repeated until the focus has really arrived, since the system may refuse
        // the foreground for a while.
        ASSERT_TRUE(Eventually([&] {
            SetForegroundWindow(GetAncestor(limit, GA_ROOT));
            SetFocus(limit);
            return GetFocus() == limit;
        }));
        ASSERT_TRUE(Eventually([] { return ShownTip() == nullptr; })) << "a value that stands shows no tip";

        Type(limit, c.typed);
        ASSERT_TRUE(Eventually([] { return ShownTip() != nullptr; }))
            << "no reason shown for the focused field";
        const HWND tip = ShownTip();
        const std::vector<std::wstring> shown = ToolTexts(tip);
        // The tip shown belongs to the field alone, so it has a single tool, whose text is the
        // reason.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FALSE(shown[0].empty());
        if (c.reason != nullptr) {
            EXPECT_EQ(shown[0], c.reason);
        }
        // The status icon keeps its tip for the mouse, with the same reason.
        const std::vector<HWND> tips = ThreadTooltips();
        EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [&](HWND other) {
            // The search leaves out the tip on display and looks for the same text in another one,
            // exactly once among its tools.
            return other != tip && std::ranges::count(ToolTexts(other), shown[0]) == 1;
        })) << "the icon's own tip changed";
        // On screen below the field, from its row's start: what is typed stays in sight.
        RECT tipRect{};
        RECT fieldRect{};
        GetWindowRect(tip, &tipRect);
        GetWindowRect(limit, &fieldRect);
        // Both rectangles are in screen coordinates and can be compared as they are. The tip may
        // start further left than the field but not above its lower edge.
        EXPECT_GE(tipRect.top, fieldRect.bottom);
        EXPECT_LE(tipRect.left, fieldRect.left);
        EXPECT_GT(tipRect.right - tipRect.left, 0);

        // The reason goes with the focus and comes back with it.
        Press(control, VK_TAB);
        ASSERT_NE(GetFocus(), limit);
        EXPECT_TRUE(Eventually([] { return ShownTip() == nullptr; })) << "the reason stayed behind the focus";
        {
            // The inner block releases Shift as soon as the focus has gone back, before the checks
            // and the typing that follow.
            const HeldKey shift(VK_SHIFT);
            Press(control, VK_TAB);
        }
        ASSERT_EQ(GetFocus(), limit);
        EXPECT_TRUE(Eventually([] { return ShownTip() != nullptr; })) << "the reason did not come back";
        // Only the validator's case can go on: 15 lies inside 10 to 20. In the other case the
        // business object still has its refusal as the answer to any write, so 15 wouldn't clear
        // the reason.
        if (c.reason == nullptr) {
            // A value that stands takes its reason away at once, while the field keeps the focus.
            Type(limit, L"15");
            EXPECT_TRUE(Eventually([] { return ShownTip() == nullptr; }));
        }
    }
}

TEST_F(KeyboardWalkTest, AMethodsAbortIsReachedWithTabAndPressedWithEnterOrSpace) {
    const std::wstring step = LayoutDocument({{1,
                                               L"<FdtTextControl label='Offset' tag='offset'/>"
                                               L"<FdtButtonControl label='Next' tag='next'/>"
                                               L"<FdtButtonControl label='Abort' tag='abort'/>"}});
    for (const WPARAM key : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Space");
        business_ = MakeBusinessObject();
        business_->answers.texts[L"ACTIONTEXT_HELP"] = L"&Help";
        HostedControl control(805, 600, ActiveXContainer::Kind::Own);
        ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
        ASSERT_NO_FATAL_FAILURE(UIActivate(control));
        const FrameWindows frame = control.Frame();
        StartMethod(control);
        ASSERT_EQ(control.UpdateUI(kMethodView, step), S_OK);
        const HWND view = FindView(frame.splitter, L"Offset");
        ASSERT_NE(view, nullptr);
        const HWND abort = FindButton(view, L"Abort");
        ASSERT_NE(abort, nullptr);
        ASSERT_TRUE(Eventually([&] {
            SetForegroundWindow(GetAncestor(view, GA_ROOT));
            return Inside(view, GetFocus());
        })) << "the step has the focus";

        // From wherever the step put the focus, Tab comes to Abort and stays within the step.
        for (int press = 0; press < 6 && GetFocus() != abort; ++press) {
            Press(control, VK_TAB);
            ASSERT_TRUE(Inside(view, GetFocus())) << ClassName(GetFocus());
        }
        ASSERT_EQ(GetFocus(), abort) << "Tab never reached Abort";
        business_->ClearCalls();
        Press(control, key);
        // A button is pressed by Enter when the key goes down, but by Space only when it is
        // released, so the key-up is needed. For Enter it shows that the release doesn't press a
        // second time, as exactly one call is expected.
        Pass(control, WM_KEYUP, key);
        const std::vector<std::wstring> sent = business_->CallsTo(L"Method.SendMethodData");
        ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(business_->Calls());
        EXPECT_NE(sent[0].find(L"clicked=\"abort\""), std::wstring::npos) << testing::PrintToString(sent[0]);

        // The business object ends the method: the frame is back and the keyboard with it.
        ASSERT_EQ(control.UpdateUI(kMethodEnd, L""), S_OK);
        // The panes return and the focus moves in their own time, so both are waited for. The
        // focus must also be usable: one left on a window of the ended step wouldn't count.
        EXPECT_TRUE(Eventually([&] { return IsWindowVisible(frame.navigationHost) != FALSE; }));
        EXPECT_TRUE(Eventually([&] { return Usable(GetFocus()) && Inside(frame.control, GetFocus()); }))
            << "the focus went nowhere at the method's end";
    }
}

TEST_F(KeyboardWalkTest, TheReadOnlyIdentificationLineNeverTakesTheKeyboard) {
    HostedControl control(805, 600, ActiveXContainer::Kind::Own);
    ASSERT_NO_FATAL_FAILURE(OpenInOwnHost(control));
    ASSERT_NO_FATAL_FAILURE(UIActivate(control));
    const FrameWindows frame = control.Frame();
    HWND line = nullptr;
    for (HWND child = GetWindow(frame.identification, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Rich edit classes differ in the rest of their names from one version to another, so only
        // the common part is compared.
        if (ClassName(child).find(L"RichEdit") != std::wstring::npos && IsWindowVisible(child) != FALSE) {
            line = child;
        }
    }
    ASSERT_NE(line, nullptr) << "the line with its italic part is a rich edit";
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"click", [&] { SendMessageW(line, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }},
        {"double click", [&] { SendMessageW(line, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5)); }},
        {"focus given", [&] { SetFocus(line); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the tree, so a focus that the line took in one case can't hide
        // what happens in the next.
        SetFocus(frame.tree);
        ASSERT_EQ(GetFocus(), frame.tree);
        c.act();
        EXPECT_EQ(GetFocus(), frame.tree);
        DWORD start = 1;
        DWORD end = 1;
        SendMessageW(line, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // An equal start and end mean an empty selection. A double click is the hardest of the
        // cases, since it normally selects a word.
        EXPECT_EQ(start, end) << "a selection was made";
    }
    // Tab goes round the frame and never stops there.
    for (int press = 0; press < 16; ++press) {
        Press(control, VK_TAB);
        ASSERT_NE(GetFocus(), line);
        ASSERT_TRUE(Inside(frame.control, GetFocus()));
    }
}

TEST_F(ContainerKeyboardTest, NoKeyReachesTheControlWhileTheHostsMenuHasTheKeyboard) {
    business_->answers.navigation = ModuleNavigation();
    HostedControl control;
    ASSERT_NO_FATAL_FAILURE(Open(control));
    const FrameWindows frame = control.Frame();
    ASSERT_TRUE(SelectTreeItem(frame.tree, L"Segment 1"));
    SetFocus(frame.tree);
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Open");
    AppendMenuW(menu, MF_STRING, 2, L"Close");

    // The menu's loop takes the keys waiting for the focused tree: Down moves its highlight, Escape ends it.
    PostMessageW(frame.tree, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(frame.tree, WM_KEYUP, VK_DOWN, 0);
    PostMessageW(frame.tree, WM_KEYDOWN, VK_ESCAPE, 0);
    TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, control.Container().Host(), nullptr);
    DestroyMenu(menu);
    EXPECT_TRUE(Eventually([] {
        MSG waiting{};
        // The queue is only looked at, not emptied. The selection is judged once no key message is
        // left that could still reach the tree.
        return PeekMessageW(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) == FALSE;
    }));
    EXPECT_EQ(SelectedTreeLabel(frame.tree), L"Segment 1") << "a key of the menu moved the tree";

    // Without the menu the same key is the tree's.
    SetFocus(frame.tree);
    PostMessageW(frame.tree, WM_KEYDOWN, VK_DOWN, 0);
    // This is the counterpart to the check above: the same key does move the selection when no
    // menu is open, so the unchanged entry before was owed to the menu and not to a tree that
    // ignores Down.
    EXPECT_TRUE(Eventually([&] { return SelectedTreeLabel(frame.tree) != L"Segment 1"; }));
}

}  // namespace

}  // namespace end_to_end
