/*
 * Drives the numeric field through real windows: the fixture sets up a host, a view and a second
 * edit field, builds controls from layout elements through the library's factory, and feeds them
 * data elements and window messages. What a control sends arrives in a recording model, where the
 * tests compare the number of events, the last value and the last validity. Focus steers much of
 * this, since moving it to the second field commits typed text and lets the next data replace it.
 * The last test needs no window and checks how custom factories leave the shared library factory.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "diagnosis/controls/CCustomControlFactory.h"
#include "diagnosis/controls/CFdtNumericControl.h"
#include "framework/frame/CUIController.h"
#include "framework/layout/CFdtControlFactory.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "framework/views/CApplicationViewBase.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "tests/support/FakeViews.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RecordingEditModel;

// Adds nothing to the base, so what the tests see of the view is the base's own behaviour.
class TestView : public CApplicationViewBase<TestView, IDD_TEST_VIEW> {};

class CFdtNumericControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken once per test and given back in TearDown; the two calls have to stay paired.
        AcquireLibraryIcons();
        controller.SetEditModel(&model);
        controller.SetTextResource(&texts);
        model.Initialize(&controller, &texts, nullptr, L"", L"");
        controller.SetDtmRegistered(true);
        view.SetViewId(6);
        view.SetUIController(&controller);
        // A failure here returns from SetUp early, but googletest still runs TearDown, so TearDown
        // has to cope with a setup that stopped at this point.
        ASSERT_NE(view.Create(host.Hwnd()), nullptr);
        ShowWindow(view.Hwnd(), SW_SHOW);
        // Gives the focus a place to go when a test has to leave the control. As a child of the
        // view it is destroyed together with it, so no test has to clean it up.
        other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 300, 50, 20,
                                view.Hwnd(), nullptr, nullptr, nullptr);
        // The library factory is one instance for the whole process, while this factory is a
        // member of the fixture, so TearDown has to take it back before the member goes.
        CFdtControlFactory::GetInstance().SetCustomFactory(&factory);
        // Only TextDataSet events change lastValid, and the type test is what makes the cast
        // valid. Without a new event the flag keeps its former value, which is why the tests look
        // at the number or value of the events as well.
        model.onEvent = [&](CUIEventBase* event) {
            if (event->GetType() == UIEventType::TextDataSet) {
                lastValid = static_cast<CTextDataSetEvent*>(event)->IsValid();
            }
        };
    }
    void TearDown() override {
        CFdtControlFactory::GetInstance().ForgetCustomFactory(&factory);
        ReleaseLibraryIcons();
    }

    // Builds the element through the library's factory and hands the control to the view.
    CFdtNumericControl* Build(const std::wstring& element) {
        const auto document =
            LoadXmlDocument(L"<UILayoutDescription><ApplicationArea enableIconTooltip='1'><GenericView>" +
                            element + L"</GenericView></ApplicationArea></UILayoutDescription>");
        com::Ptr<IXMLDOMNode> node;
        // Picks the first element below GenericView, so a test passes exactly one element.
        document->selectSingleNode(com::Bstr(L"//GenericView/*").Get(), node.GetAddressOf());
        platform::Owned<IFdtControl> made =
            CFdtControlFactory::GetInstance().CreateControl(node.Get(), &view, &controller);
        // The plain pointer is taken before ownership moves to the view and is good for as long as
        // the view keeps the control. If the factory makes nothing, or something of another class,
        // the cast gives null, the view receives nothing and the caller gets null.
        auto* control = dynamic_cast<CFdtNumericControl*>(made.get());
        if (control != nullptr) {
            control->SetViewId(6);
            EXPECT_TRUE(view.AddControl(std::move(made)));
        }
        return control;
    }
    // Applies a ControlData element and answers the document, which the control may have changed.
    com::Ptr<IXMLDOMElement> Apply(CFdtNumericControl* control, const std::wstring& attributes,
                                   const std::wstring& children = L"") {
        const auto document =
            LoadXmlDocument(L"<ControlData tag='n' " + attributes + L">" + children + L"</ControlData>");
        com::Ptr<IXMLDOMElement> root;
        document->get_documentElement(root.GetAddressOf());
        // An exception from here passes through to the test, which then gets no element back,
        // though the control may already have taken over part of the data.
        control->ApplyControlData(root.Get());
        return root;
    }
    // Keystrokes as the keyboard sends them, at the end of the text or over all of it.
    static void Type(CFdtNumericControl* control, const std::wstring& keys, bool overAll = false) {
        const HWND edit = control->GetEditWindow();
        SetFocus(edit);
        const int end = GetWindowTextLengthW(edit);
        // Equal start and end put the caret behind the text; a start of 0 selects all of it, so
        // that the first accepted key replaces everything and the later ones follow it.
        SendMessageW(edit, EM_SETSEL, overAll ? 0 : end, end);
        for (const wchar_t key : keys) {
            // Sent, not posted, so each key is dealt with before the next one and the text can be
            // read as soon as the loop ends.
            SendMessageW(edit, WM_CHAR, key, 1);
        }
    }
    static std::wstring Shown(CFdtNumericControl* control) {
        return CFdtControlBase::ReadWindowText(control->GetEditWindow());
    }
    std::wstring IconTip(CFdtNumericControl* control) const {
        wchar_t text[256]{};
        // The tooltip control finds a tool by its owner window and id, and with TTF_IDISHWND the
        // id is the handle of the icon window. The smaller V2 size is also accepted by common
        // controls older than version 6, which refuse the full structure.
        TTTOOLINFOW tool{static_cast<UINT>(TTTOOLINFOW_V2_SIZE), TTF_IDISHWND, view.Hwnd(),
                         reinterpret_cast<UINT_PTR>(control->GetStatusIconWindow())};
        tool.lpszText = text;
        // The buffer starts zeroed, so the answer is an empty text if the icon has no tool.
        SendMessageW(view.GetToolTipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return text;
    }
    void Enter(CFdtNumericControl* control) const {
        // Only the release of Return is sent, without a WM_CHAR, and that alone has to make the
        // control commit.
        SendMessageW(control->GetEditWindow(), WM_KEYUP, VK_RETURN, 0);
    }

    // Members are destroyed in reverse order: the factory first, then the view, and only then the
    // model, controller, texts and host it was connected to. Keep the view declared behind them,
    // or it would outlive what it was given pointers to.
    HostWindow host;
    CTextProvider texts;
    CUIController controller;
    RecordingEditModel model;
    TestView view;
    HWND other = nullptr;
    CCustomControlFactory factory;
    bool lastValid = false;
};

TEST_F(CFdtNumericControlTest, TheCustomFactoryBuildsItFromItsElement) {
    CFdtNumericControl* control = Build(
        L"<FdtNumericControl controlId='8' label='Limit' tag='lim' editFormat='%4x' enabled='true' unit='mA'>"
        L"<OverwriteSize controlWidth='10'/><Location x='0' y='12'/>"
        L"<Validator type='numericRange' min='0' max='40'/></FdtNumericControl>");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetTypeName(), L"FdtNumericControl");
    EXPECT_EQ(control->GetControlId(), 8);
    EXPECT_EQ(control->GetTag(), L"lim");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetLabelWindow()), L"Limit");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetUnitWindow()), L"");  // no unit is read
    EXPECT_EQ(control->GetFilter().GetFormatKind(), NumericKind::Hexadecimal);
    EXPECT_EQ(control->GetFilter().GetWidth(), 4u);
    EXPECT_NE(control->GetValidator(), nullptr);
    EXPECT_EQ(control->GetPosition().y, 12);
    const RECT edit = testing_support::RectInParent(control->GetEditWindow());
    EXPECT_EQ(edit.right - edit.left, 150);  // the default metrics, whatever the element says
    // Read-only from the layout, for good.
    EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
    Apply(control, L"enabled='1'");
    EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);

    // Element names are compared with their case: a small first letter gives no control, and no
    // exception either.
    EXPECT_EQ(Build(L"<fdtNumericControl/>"), nullptr);
    // The count from before the failing build shows that a control given up halfway leaves no
    // child window behind. The width in the format is larger than 4294967295, the most that 32
    // bits hold.
    const int windows = testing_support::CountChildWindows(view.Hwnd());
    EXPECT_THROW(Build(L"<FdtNumericControl editFormat='%99999999999d'/>"), std::runtime_error);
    EXPECT_EQ(testing_support::CountChildWindows(view.Hwnd()), windows);
}

TEST_F(CFdtNumericControlTest, KeystrokesThatWouldLeaveTheTypeAreSwallowed) {
    CFdtNumericControl* control = Build(L"<FdtNumericControl controlId='1'/>");
    Apply(control, L"valueType='EUInt8'");
    // The minus is refused for an unsigned type, 2 and 25 fit, and 256 would be above 255, so the
    // 6 is dropped.
    Type(control, L"-256");
    EXPECT_EQ(Shown(control), L"25");
    Type(control, L"7", true);  // the selection is replaced: "7" is judged, not "257"
    EXPECT_EQ(Shown(control), L"7");
    // The first backspace removes the 7 and the second meets an empty field. Were backspaces
    // filtered out, the field would show 71.
    Type(control, L"\b\b1");
    EXPECT_EQ(Shown(control), L"1");

    SetFocus(other);  // data replace the text once the user has left the field
    Apply(control, L"value='' valueType='EDouble'");
    Type(control, L"1e-5e");
    EXPECT_EQ(Shown(control), L"1e-5");
    SetFocus(other);
    Apply(control, L"value='' valueType='EInt8'");
    Type(control, L"-129");
    EXPECT_EQ(Shown(control), L"-12");
}

TEST_F(CFdtNumericControlTest, ANumberBelowTheMinimumCanBeTypedButIsSentAsInvalid) {
    CFdtNumericControl* control = Build(L"<FdtNumericControl controlId='1' tag='n'/>");
    // No maximum is given, so the upper limit is the type's own 255, as the tip further down
    // shows.
    Apply(control, L"value='' valueType='EUInt8' min='10'");
    // On its way to 15 the text is 1, below the minimum. Were that refused, 15 could never be
    // typed.
    Type(control, L"15");
    EXPECT_EQ(Shown(control), L"15");
    Enter(control);
    ASSERT_EQ(model.events.size(), 1u);
    EXPECT_EQ(model.events.back().value, L"15");
    EXPECT_TRUE(lastValid);
    EXPECT_EQ(control->GetStatus(), kStatusNormal);

    Type(control, L"5", true);
    // The status turns invalid while typing; the event for this text follows only when the focus
    // leaves.
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
    EXPECT_EQ(IconTip(control), L"Numeric value must be within 10 and 255");
    SetFocus(other);  // leaving commits
    ASSERT_EQ(model.events.size(), 2u);
    // An invalid number is still sent with its text; only the flag tells it from a valid one.
    EXPECT_EQ(model.events.back().value, L"5");
    EXPECT_FALSE(lastValid);
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
}

TEST_F(CFdtNumericControlTest, AHexadecimalFieldSendsDecimalTextAndRefusesWhatIsNoHexadecimalNumber) {
    CFdtNumericControl* control = Build(
        L"<FdtNumericControl controlId='1' tag='n' editFormat='%x'>"
        L"<Validator type='numericRange' min='0' max='40'/></FdtNumericControl>");
    // Two ranges apply. The attribute is read in the field's hexadecimal notation, so keystrokes
    // may go up to 255, while the validator's limits are decimal and judge the number. 2A is 42:
    // it can be typed, but 42 is above 40.
    Apply(control, L"value='' max='FF'", L"<Validator type='numericRange' min='0' max='40'/>");
    Type(control, L"1Fg");
    EXPECT_EQ(Shown(control), L"1F");
    Enter(control);
    ASSERT_EQ(model.events.size(), 1u);
    // 1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(model.events.back().value, L"31");
    EXPECT_TRUE(lastValid);  // the validator judged 31, not "1F"
    EXPECT_EQ(Shown(control), L"1F");

    Type(control, L"2A", true);
    Enter(control);
    EXPECT_EQ(model.events.back().value, L"42");
    EXPECT_FALSE(lastValid);
    EXPECT_EQ(IconTip(control), L"Numeric value must be within 0 and 40");

    // Pasted text is not filtered; the commit sends it as it is and refuses it.
    SendMessageW(control->GetEditWindow(), EM_SETSEL, 0, -1);
    SendMessageW(control->GetEditWindow(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"xyz"));
    SetFocus(other);
    ASSERT_EQ(model.events.size(), 3u);
    EXPECT_EQ(model.events.back().value, L"xyz");
    EXPECT_FALSE(lastValid);
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
    // Text that is no number gets the tip about its kind, not the one about the range.
    EXPECT_EQ(IconTip(control), L"Input is not a valid whole number");
}

TEST_F(CFdtNumericControlTest, TheStatusIsJudgedUnderTheRulesTheSameDataBrings) {
    CFdtNumericControl* control = Build(L"<FdtNumericControl controlId='1' tag='n'/>");
    // All cases run on one control in this order, so what an earlier case has set may still hold
    // in a later one. The last one counts on hexadecimal reading: 100 is 256 there and above FF,
    // whereas a decimal 100 would lie below 255.
    struct Case {
        const wchar_t* attributes;
        int status;
    } cases[] = {
        {L"value='5' min='10' max='20'", kStatusInvalid},
        {L"value='15' min='10' max='20'", kStatusNormal},
        {L"value='300' valueType='EUInt8'", kStatusInvalid},
        {L"value='1F' editFormat='%X' min='0' max='FF'", kStatusNormal},
        {L"value='100' editFormat='%X' min='0' max='FF'", kStatusInvalid},
    };
    for (const Case& c : cases) {
        Apply(control, c.attributes);
        EXPECT_EQ(control->GetStatus(), c.status) << c.attributes;
    }
    // A bound that does not read still leaves the status judged under what was applied.
    Apply(control, L"value='15' editFormat='%d' valueType='EUInt8' min='0' max='255'");
    EXPECT_THROW(Apply(control, L"value='5' min='10' max='x'"), std::runtime_error);
    // 5 was allowed by the former range from 0 to 255. That it is invalid now shows that the new
    // minimum of 10 counts, although the maximum behind it failed.
    EXPECT_EQ(control->GetStatus(), kStatusInvalid);
}

TEST_F(CFdtNumericControlTest, DataValuesAreTrimmedIntoTheNodeAndBoundsThatDoNotReadRaise) {
    CFdtNumericControl* control = Build(L"<FdtNumericControl controlId='1' tag='n'/>");
    com::Ptr<IXMLDOMElement> node = Apply(control, L"value='  42 '");
    EXPECT_EQ(Shown(control), L"42");
    com::Variant value;
    node->getAttribute(com::Bstr(L"value").Get(), value.Out());
    EXPECT_EQ(com::ToText(value.Get()), L"42");

    node = Apply(control, L"label='No value'");
    EXPECT_EQ(Shown(control), L"");
    // A fresh variant drops the text of the read before. For a missing attribute getAttribute
    // answers S_FALSE, so S_OK shows that the control has added a value to an element that came
    // without one.
    value = com::Variant();
    EXPECT_EQ(node->getAttribute(com::Bstr(L"value").Get(), value.Out()), S_OK);

    // The steps before a bound that does not read have taken effect.
    EXPECT_THROW(Apply(control, L"value='7' valueType='EInt8' min='abc'"), std::runtime_error);
    EXPECT_EQ(Shown(control), L"7");
    EXPECT_EQ(control->GetFilter().GetValueKind(), NumericKind::Signed);
    // The sign makes the bound unreadable in hexadecimal. The new format holds nevertheless,
    // because it is applied before the bounds that are read by it.
    EXPECT_THROW(Apply(control, L"editFormat='%X' max='-1'"), std::runtime_error);
    EXPECT_EQ(control->GetFilter().GetFormatKind(), NumericKind::Hexadecimal);
}

TEST(CCustomControlFactoryLifetimeTest, AFactoryThatGoesTakesItselfBackInAnyOrder) {
    CFdtControlFactory& library = CFdtControlFactory::GetInstance();
    // With both installed, the second is the current one. If the first goes, the second stays
    // current; if the second goes, the first comes back.
    for (const bool firstGoesFirst : {true, false}) {
        auto first = std::make_unique<CCustomControlFactory>();
        auto second = std::make_unique<CCustomControlFactory>();
        library.SetCustomFactory(first.get());
        library.SetCustomFactory(second.get());
        (firstGoesFirst ? first : second).reset();
        ICustomFdtControlFactory* remaining = firstGoesFirst ? second.get() : first.get();
        EXPECT_EQ(library.GetCustomFactory(), remaining);
        // Resetting a pointer that is already empty does nothing, so these two lines serve both
        // orders.
        first.reset();
        second.reset();
        EXPECT_EQ(library.GetCustomFactory(), nullptr);
    }
    // One never installed goes without a trace.
    { const CCustomControlFactory unused; }
    EXPECT_EQ(library.GetCustomFactory(), nullptr);
}

}  // namespace
