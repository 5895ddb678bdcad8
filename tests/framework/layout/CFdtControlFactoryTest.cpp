/*
 * Checks the way from a layout element in XML to a finished control. The first tests call the
 * attribute readers directly: lenient ones take the leading number or a default, strict ones raise
 * an error for text that is not wholly a number. The fixture then passes elements to the factory,
 * a single shared instance, and compares windows, sizes, ids, tooltips and events with the
 * attributes. Later tests cover elements that fail, which must leave no windows behind, and
 * extensions, which are offered the names the library does not know.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls/CBitControlBase.h"
#include "framework/controls/CComboRowControl.h"
#include "framework/controls/CFdtBitEnumControl.h"
#include "framework/controls/CFdtBitEnumeratedControl.h"
#include "framework/controls/CFdtButtonControl.h"
#include "framework/controls/CFdtCaptionControl.h"
#include "framework/controls/CFdtComboBoxControl.h"
#include "framework/controls/CFdtImageControl.h"
#include "framework/controls/CFdtPackedAsciiControl.h"
#include "framework/controls/CFdtStaticTextControl.h"
#include "framework/controls/CFdtTextControl.h"
#include "framework/controls/ElementReader.h"
#include "framework/frame/CUIController.h"
#include "framework/layout/CFdtControlFactory.h"
#include "framework/layout/ControlElementReaders.h"
#include "framework/layout/ICustomFdtControlFactory.h"
#include "framework/support/CTextProvider.h"
#include "framework/support/LibraryIconCache.h"
#include "framework/support/Xml.h"
#include "framework/views/CApplicationViewBase.h"
#include "platform/com/Bstr.h"
#include "tests/framework/controls/ControlFixtures.h"
#include "tests/support/FakeViews.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RecordingEditModel;

// Gives the base class a dialog template, so the tests have a real parent window with a tooltip
// window and control registration.
class TestView : public CApplicationViewBase<TestView, IDD_TEST_VIEW> {};

// An extension that records the element names it is offered and builds nothing.
class RecordingCustomFactory : public ICustomFdtControlFactory {
public:
    std::vector<std::wstring> offered;
    // Always answers null, so the factory's result is null whether or not an extension was asked.
    // Tests must look at the recorded names to tell the two apart.
    platform::Owned<IFdtControl> CreateControl(IXMLDOMNode* node, IApplicationView*,
                                               IUIController*) override {
        com::Bstr name;
        node->get_nodeName(name.Out());
        offered.push_back(name.Str());
        return nullptr;
    }
};

// Holds one document and hands out its nodes by path.
class Document {
public:
    explicit Document(const std::wstring& xml) : document_(LoadXmlDocument(xml)) {}
    // Gives the first match in document order, or null when the path finds nothing.
    IXMLDOMNode* Node(const wchar_t* path) {
        com::Ptr<IXMLDOMNode> node;
        document_->selectSingleNode(com::Bstr(path).Get(), node.GetAddressOf());
        // This reference keeps the node alive, so the raw pointer returned is valid as long as the
        // Document is.
        held_.push_back(node);
        return node.Get();
    }

private:
    com::Ptr<IXMLDOMDocument2> document_;
    std::vector<com::Ptr<IXMLDOMNode>> held_;
};

// The message of what the body raises, or "" when it raises nothing.
template <class Body>
std::string RaisedMessage(Body body) {
    // An expected message is never empty, so comparing with it also proves that something was
    // raised. Exceptions not derived from std::exception pass through and fail the test.
    try {
        body();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(ControlElementReadersTest, TextAndLenientReadersTakeWhatTheyFind) {
    // The values are chosen for their leading digits: '12abc' reads as 12 and '5x' as 5, while
    // 'abc' has none and gives no id.
    Document document(
        L"<UILayoutDescription><ApplicationArea enableIconTooltip='true'><GenericView>"
        L"<A enabled='1' controlId='12abc' label='L' unit='U' tag='T' actionId='7' width='5x'>"
        L"  <Group><Location x='5' y='-3'/></Group><Location x='9' y='9'/>"
        L"  <Choice caption='one' tag='1'/><Deep><Choice caption='two' tag='2'/></Deep><Choice tag='3'/>"
        L"</A>"
        L"<B enabled='true' controlId='abc'/><C enabled=''/><D controlId='0'/>"
        L"</GenericView></ApplicationArea></UILayoutDescription>");
    const ElementReader a(document.Node(L"//A"));
    EXPECT_TRUE(ReadEnabled(a));
    EXPECT_EQ(ReadControlId(a), 12);
    EXPECT_EQ(ReadLabel(a), L"L");
    EXPECT_EQ(ReadUnit(a), L"U");
    EXPECT_EQ(ReadTag(a), L"T");
    EXPECT_EQ(ReadActionId(a), 7);
    EXPECT_EQ(ReadImageSize(a).cx, 5);
    // A missing height reads as 0, independently of the width.
    EXPECT_EQ(ReadImageSize(a).cy, 0);
    const POINT location = ReadLocation(a);  // the first Location in document order, at any depth
    EXPECT_EQ(location.x, 5);
    EXPECT_EQ(location.y, -3);
    const CChoiceCollection choices = ReadChoices(a);
    // The nested choice counts as well and keeps its place in document order, between its two
    // neighbours.
    ASSERT_EQ(choices.GetCount(), 3);
    EXPECT_EQ(choices.GetAt(1).Caption(), L"two");
    EXPECT_EQ(choices.GetAt(2).Caption(), L"");
    EXPECT_EQ(choices.GetAt(2).Tag(), L"3");
    // The tag is "3" and the value still 0, so a choice's value is not taken from its tag.
    EXPECT_EQ(choices.GetAt(2).GetValue(), 0);

    const ElementReader b(document.Node(L"//B"));
    EXPECT_FALSE(ReadEnabled(b));
    // An empty attribute means disabled, a missing one enabled, as the next line shows.
    EXPECT_FALSE(ReadEnabled(ElementReader(document.Node(L"//C"))));
    EXPECT_TRUE(ReadEnabled(ElementReader(document.Node(L"//D"))));
    // -1 stands for no action, so an actionId of 0 stays distinguishable from a missing one.
    EXPECT_EQ(ReadActionId(b), -1);
    EXPECT_EQ(ReadLocation(b).x, 0);
    EXPECT_EQ(ReadChoices(b).GetCount(), 0);

    // No usable id takes the next automatic one; they follow each other.
    const int first = ReadControlId(b);
    // Only a lower bound can be expected here, since the counter is shared and earlier reads may
    // have moved it on. Each read without a usable id takes a new number, so reading the same
    // element twice gives two different ids. 'abc', '0' and a missing attribute all count as
    // unusable.
    EXPECT_GE(first, kFirstAutoControlId);
    EXPECT_EQ(ReadControlId(ElementReader(document.Node(L"//D"))), first + 1);
    EXPECT_EQ(ReadControlId(ElementReader(document.Node(L"//C"))), first + 2);

    EXPECT_FALSE(ReadEnableIconTooltip(document.Node(L"//D")));  // only exactly "1"
    // Y lies beside ApplicationArea and not inside it, so the flag is looked up in the document
    // and not among the node's ancestors.
    Document enabled(L"<X><ApplicationArea enableIconTooltip='1'/><Y/></X>");
    EXPECT_TRUE(ReadEnableIconTooltip(enabled.Node(L"//Y")));
    Document absent(L"<X><ApplicationArea/><Y/></X>");
    EXPECT_FALSE(ReadEnableIconTooltip(absent.Node(L"//Y")));
}

TEST(ControlElementReadersTest, BitsAndMasksAreReadFromEveryEntryBelowTheElement) {
    Document document(
        L"<X><A><Bit value='3' label='High'/><G><Bit value='7x' label='Fail'/></G><Bit label='none'/>"
        L"<Bit value='-1'/><BitEnumerator value='6' label='Both' tooltip='Pre and main'/></A>"
        L"<B><G><BitEnumerator value='12abc' label='Deep'/></G><BitEnumerator value='-1'/><Bit value='1'/>"
        L"</B></X>");
    const ElementReader a(document.Node(L"//A"));
    const std::vector<CBitEntry> bits = ReadBits(a);
    // Three direct entries and the nested one; the BitEnumerator is skipped. '7x' gives 7, again
    // by its leading digits.
    ASSERT_EQ(bits.size(), 4u);
    EXPECT_EQ(bits[0].label, L"High");
    EXPECT_EQ(bits[0].bitIndex, 3);
    EXPECT_EQ(bits[1].label, L"Fail");
    EXPECT_EQ(bits[1].bitIndex, 7);
    EXPECT_EQ(bits[2].bitIndex, 0);  // no value reads as bit 0
    // A bit index keeps its sign, while the same text read as a mask becomes 0xFFFFFFFF.
    EXPECT_EQ(bits[3].bitIndex, -1);
    const CBitEnumeratorList masks = ReadBitEnumerators(a);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0].label, L"Both");
    EXPECT_EQ(masks[0].tooltip, L"Pre and main");
    EXPECT_EQ(masks[0].mask, 6u);

    const ElementReader b(document.Node(L"//B"));
    const CBitEnumeratorList deep = ReadBitEnumerators(b);
    ASSERT_EQ(deep.size(), 2u);
    EXPECT_EQ(deep[0].label, L"Deep");
    EXPECT_EQ(deep[0].mask, 12u);
    EXPECT_EQ(deep[1].mask, 0xFFFFFFFFu);  // a leading minus wraps
    EXPECT_EQ(ReadBits(b).size(), 1u);     // a BitEnumerator is no Bit
}

TEST(ControlElementReadersTest, StrictReadersRefuseWhatIsNotWhollyANumber) {
    // Strict reading applies to attributes that are present. A missing one gives its default
    // without an error: -1 for sizes and string length, 1 for label lines, 0 for the group type.
    Document document(
        L"<X><Absent/>"
        L"<Good stringLength='-7' groupType='3'><OverwriteSize controlWidth='0' controlHeight='30'/>"
        L"<OverwriteLabelLines labelLines='2'/></Good>"
        L"<Empty><OverwriteSize controlWidth=''/></Empty>"
        L"<Trailing stringLength='12px'/><Huge groupType='99999999999'/></X>");
    const ElementReader absent(document.Node(L"//Absent"));
    EXPECT_EQ(ReadControlWidth(absent), -1);
    EXPECT_EQ(ReadControlHeight(absent), -1);
    EXPECT_EQ(ReadLabelLines(absent), 1);
    EXPECT_EQ(ReadStringLength(absent), -1);
    EXPECT_EQ(ReadGroupType(absent), 0);
    const ElementReader good(document.Node(L"//Good"));
    // 0 is a value of its own here, different from the -1 of a missing width. It is left to the
    // control to accept or ignore it.
    EXPECT_EQ(ReadControlWidth(good), 0);
    EXPECT_EQ(ReadControlHeight(good), 30);
    EXPECT_EQ(ReadLabelLines(good), 2);
    // The readers check the form of a number and not its meaning, so a negative length passes.
    EXPECT_EQ(ReadStringLength(good), -7);
    EXPECT_EQ(ReadGroupType(good), 3);

    const ElementReader empty(document.Node(L"//Empty"));
    EXPECT_EQ(RaisedMessage([&] { ReadControlWidth(empty); }), "Input is empty");
    const ElementReader trailing(document.Node(L"//Trailing"));
    EXPECT_EQ(RaisedMessage([&] { ReadStringLength(trailing); }), "Input format is not valid");
    const ElementReader huge(document.Node(L"//Huge"));
    // 99999999999 is well formed but larger than 2147483647, the largest 32-bit int, so it has a
    // message of its own.
    EXPECT_EQ(RaisedMessage([&] { ReadGroupType(huge); }), "Value is out of range");
}

class CFdtControlFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before any control exists and given back in TearDown, so that each test balances
        // its own use of the shared icons.
        AcquireLibraryIcons();
        controller.SetEditModel(&model);
        controller.SetTextResource(&texts);
        // The model, the texts and the controller are linked before the view's window is created.
        model.Initialize(&controller, &texts, nullptr, L"", L"");
        view.SetUIController(&controller);
        ASSERT_NE(view.Create(host.Hwnd()), nullptr);
    }
    void TearDown() override {
        // The factory outlives the fixture, while both extensions are its members. Without this,
        // the factory would keep pointers to destroyed objects into the next test. Forgetting an
        // extension that was never installed does nothing, so it can be done for both after every
        // test.
        CFdtControlFactory::GetInstance().ForgetCustomFactory(&custom);
        CFdtControlFactory::GetInstance().ForgetCustomFactory(&other);
        ReleaseLibraryIcons();
    }

    // The caller owns the result and the view does not know it; Build is the variant that
    // registers it.
    platform::Owned<IFdtControl> Create(IXMLDOMNode* node) {
        return CFdtControlFactory::GetInstance().CreateControl(node, &view, &controller);
    }
    // The control the element at path makes, registered with the view as the layout parser does; null
    // when there is none or it is not a T.
    template <class T>
    T* Build(Document& document, const wchar_t* path) {
        // The typed pointer is taken before ownership moves to the view, and it stays valid
        // because the object itself does not move. If the cast fails, the control is destroyed on
        // return.
        platform::Owned<IFdtControl> made = Create(document.Node(path));
        T* control = dynamic_cast<T*>(made.get());
        if (control != nullptr && !view.AddControl(std::move(made))) {
            return nullptr;
        }
        return control;
    }
    static std::wstring Wrapped(const std::wstring& elements, const std::wstring& tooltips = L"0") {
        return L"<UILayoutDescription><ApplicationArea enableIconTooltip='" + tooltips + L"'><GenericView>" +
               elements + L"</GenericView></ApplicationArea></UILayoutDescription>";
    }
    std::wstring IconTip(HWND icon) const {
        wchar_t text[256]{};
        // The V2 size is accepted by older and newer versions of the common controls, whereas the
        // full structure can be rejected by the older one. TTF_IDISHWND says that the tool is
        // identified by its window handle.
        TTTOOLINFOW tool{static_cast<UINT>(TTTOOLINFOW_V2_SIZE), TTF_IDISHWND, view.Hwnd(),
                         reinterpret_cast<UINT_PTR>(icon)};
        tool.lpszText = text;
        // The buffer starts zeroed, so an icon without a registered tool gives an empty text.
        SendMessageW(view.GetToolTipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return text;
    }

    // Members are destroyed in reverse order: the view goes while its model, controller, texts and
    // host window still exist.
    HostWindow host;
    CTextProvider texts;
    CUIController controller;
    RecordingEditModel model;
    TestView view;
    RecordingCustomFactory custom;
    RecordingCustomFactory other;
};

TEST_F(CFdtControlFactoryTest, TextRowsAreConfiguredFromTheirElement) {
    // Both row types go through the same checks, since they must read the same attributes. What
    // sets the packed one apart is tested after the loop.
    for (const std::wstring name : {L"FdtTextControl", L"FdtPackedAsciiControl"}) {
        SCOPED_TRACE(name);
        Document document(Wrapped(
            std::wstring(L"<")
                .append(name)
                .append(
                    L" controlId='31' label='Supply' unit='V' tag='supply' enabled='true' stringLength='1'"
                    L" groupType='4'><OverwriteSize controlWidth='0' controlHeight='30'/>"
                    L"<OverwriteLabelLines labelLines='3'/><Location x='0' y='10'/>"
                    L"<Validator type='numericRange' min='1' max='5'/></")
                .append(name)
                .append(L">"),
            L"1"));
        // The control is not registered with the view; made owns it until the end of this pass.
        platform::Owned<IFdtControl> made = Create(document.Node(L"//GenericView/*"));
        auto* control = dynamic_cast<CFdtTextControl*>(made.get());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetTypeName(), name);
        EXPECT_EQ(control->GetControlId(), 31);
        EXPECT_EQ(control->GetTag(), L"supply");
        EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetLabelWindow()), L"Supply");
        EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetUnitWindow()), L"V");
        EXPECT_EQ(control->GetGroupType(), 4);
        ASSERT_NE(control->GetValidator(), nullptr);
        EXPECT_EQ(SendMessageW(control->GetEditWindow(), EM_GETLIMITTEXT, 0, 0), 1);

        // The overwritten sizes hold, a width of 0 included, and the label is three lines high.
        const RECT edit = testing_support::RectInParent(control->GetEditWindow());
        EXPECT_EQ(edit.right - edit.left, 0);
        EXPECT_EQ(edit.bottom - edit.top, 30);
        const RECT label = testing_support::RectInParent(control->GetLabelWindow());
        // The height of "(" serves as the height of a line, so labelLines='3' gives three times
        // that.
        EXPECT_EQ(label.bottom - label.top, 3 * control->GetTextHeight(L"("));
        EXPECT_EQ(control->GetPosition().x, 0);
        EXPECT_EQ(control->GetPosition().y, 10);

        // "true" is not "1": the layout made the field read-only, and the data cannot undo that.
        EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
        control->UpdateEnableState();
        EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);

        // The document asked for icon tooltips.
        Document data(L"<ControlData tag='supply' value='3' modified='1'/>");
        // 3 lies within the validator's range of 1 to 5, so the row ends up as modified and not as
        // invalid.
        control->ApplyControlData(data.Node(L"/ControlData"));
        EXPECT_EQ(IconTip(control->GetStatusIconWindow()), L"This value is modified!");
    }
    // The packed-ASCII row is its own class, with its capitals.
    Document document(Wrapped(L"<FdtPackedAsciiControl/>"));
    platform::Owned<IFdtControl> made = Create(document.Node(L"//FdtPackedAsciiControl"));
    auto* packed = dynamic_cast<CFdtPackedAsciiControl*>(made.get());
    ASSERT_NE(packed, nullptr);
    // No attribute asks for capitals; the style comes from the class alone.
    EXPECT_TRUE(GetWindowLongPtrW(packed->GetEditWindow(), GWL_STYLE) & ES_UPPERCASE);
}

TEST_F(CFdtControlFactoryTest, BareTextElementGetsTheDefaults) {
    Document document(
        Wrapped(L"<FdtTextControl stringLength='0'><Location x='0' y='0'/></FdtTextControl>"
                L"<FdtTextControl tag='second'/>"));
    // The order matters: the two elements have no controlId and are created back to back, so the
    // second gets the id after the first. Nothing that takes an automatic id may come between
    // them.
    platform::Owned<IFdtControl> made = Create(document.Node(L"//FdtTextControl"));
    platform::Owned<IFdtControl> plain = Create(document.Node(L"//FdtTextControl[@tag='second']"));
    auto* control = dynamic_cast<CFdtTextControl*>(made.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(plain->GetControlId(), control->GetControlId() + 1);
    EXPECT_GE(control->GetControlId(), kFirstAutoControlId);
    EXPECT_EQ(control->GetPosition().x, 0);
    EXPECT_EQ(control->GetPosition().y, 0);
    EXPECT_EQ(control->GetSize().cx, 396);
    EXPECT_EQ(control->GetSize().cy, 32);
    // Without an enabled attribute the field can be edited.
    EXPECT_FALSE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(control->GetValidator(), nullptr);
    // A length of 0 sets no limit: the field keeps the limit a fresh edit has.
    auto* fresh = dynamic_cast<CFdtTextControl*>(plain.get());
    EXPECT_EQ(SendMessageW(control->GetEditWindow(), EM_GETLIMITTEXT, 0, 0),
              SendMessageW(fresh->GetEditWindow(), EM_GETLIMITTEXT, 0, 0));

    Document data(L"<ControlData modified='1'/>");
    // Data without a value is accepted, and its modified flag still sets the status.
    control->ApplyControlData(data.Node(L"/ControlData"));
    EXPECT_EQ(control->GetStatus(), kStatusModified);
    EXPECT_EQ(IconTip(control->GetStatusIconWindow()), L"");  // no icon tooltips asked for
}

// The status-icon window of a row with a value.
HWND StatusIconOf(IFdtControl* control) {
    // The row types have no common base that offers the icon, so their three base classes are
    // tried in turn. Other controls give null, and so does a null pointer, because casting it
    // gives null again.
    if (auto* edit = dynamic_cast<CEditRowControl*>(control)) {
        return edit->GetStatusIconWindow();
    }
    if (auto* combo = dynamic_cast<CComboRowControl*>(control)) {
        return combo->GetStatusIconWindow();
    }
    auto* bits = dynamic_cast<CBitControlBase*>(control);
    return bits != nullptr ? bits->GetStatusIconWindow() : nullptr;
}

// Whether the user cannot change the row's value: a read-only edit, a disabled list, disabled boxes.
bool IsLocked(IFdtControl* control) {
    // Each kind locks in its own way: an edit stays enabled and gets the read-only style, while a
    // list and check boxes are disabled.
    if (auto* edit = dynamic_cast<CEditRowControl*>(control)) {
        return (GetWindowLongPtrW(edit->GetEditWindow(), GWL_STYLE) & ES_READONLY) != 0;
    }
    if (auto* combo = dynamic_cast<CComboRowControl*>(control)) {
        return !IsWindowEnabled(combo->GetListWindow());
    }
    auto* bits = dynamic_cast<CBitControlBase*>(control);
    // Looks at the first box only, so the row needs at least one entry. A control of another type
    // counts as not locked.
    return bits != nullptr && !IsWindowEnabled(bits->GetBoxWindow(0));
}

// The rows with a value, a status icon and a read-only flag, each with one entry where it takes entries.
struct ValueRow {
    const wchar_t* name;
    const wchar_t* children;
};
// The entries differ in meaning: value 0 of a Bit is an index and value 1 of a BitEnumerator a
// mask, yet both name the lowest bit.
constexpr ValueRow kValueRows[] = {
    {L"FdtTextControl", L""},
    {L"FdtPackedAsciiControl", L""},
    {L"FdtComboBoxControl", L"<Choice caption='Off' tag='0'/>"},
    {L"FdtBitEnumControl", L"<Bit value='0' label='Low'/>"},
    {L"FdtBitEnumeratedControl", L"<BitEnumerator value='1' label='Low'/>"},
};

std::wstring Element(const ValueRow& row, const std::wstring& attributes) {
    // With no attributes this gives "<Name >", which is still valid XML.
    return std::wstring(L"<") + row.name + L" " + attributes + L">" + row.children + L"</" + row.name + L">";
}

TEST_F(CFdtControlFactoryTest, OnlyAnEnabledOfExactlyOneLeavesAValueRowOpenAndDataCannotUnlockIt) {
    struct Case {
        const wchar_t* attribute;
        bool locked;
    };
    // A missing attribute and "1" leave the row open. "true" locks it like "0", because the
    // layout's enabled is compared with "1" alone.
    const Case cases[] = {
        {L"", false}, {L"enabled='1'", false}, {L"enabled='0'", true}, {L"enabled='true'", true}};
    for (const ValueRow& row : kValueRows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Element(row, c.attribute));
            Document document(Wrapped(Element(row, c.attribute)));
            // All twenty controls are registered with the same view, which works because each
            // takes a new automatic id.
            IFdtControl* control = Build<IFdtControl>(document, L"//GenericView/*");
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(IsLocked(control), c.locked);
            Document data(L"<ControlData enabled='1'/>");
            control->ApplyControlData(data.Node(L"/ControlData"));
            // The data's enabled='1' changes neither state: an open row stays open and a locked
            // one stays locked.
            EXPECT_EQ(IsLocked(control), c.locked);
        }
    }
}

TEST_F(CFdtControlFactoryTest, ValueRowsShowStatusTooltipsWhenTheDocumentAsksForThem) {
    for (const ValueRow& row : kValueRows) {
        for (const bool asked : {true, false}) {
            SCOPED_TRACE(row.name);
            // "true" is used for the negative case because only "1" asks for tooltips. The status
            // must change in both cases; only the tooltip may differ.
            Document document(Wrapped(Element(row, L""), asked ? L"1" : L"true"));
            IFdtControl* control = Build<IFdtControl>(document, L"//GenericView/*");
            ASSERT_NE(control, nullptr);
            Document data(L"<ControlData modified='1'/>");
            control->ApplyControlData(data.Node(L"/ControlData"));
            EXPECT_EQ(control->GetStatus(), kStatusModified);
            EXPECT_EQ(IconTip(StatusIconOf(control)), asked ? L"This value is modified!" : L"");
        }
    }
}

TEST_F(CFdtControlFactoryTest, ButtonTakesItsElementAsItsControlDataAndRaisesItsTag) {
    Document document(Wrapped(
        L"<FdtButtonControl controlId='40' label='Start' tag='start' tooltip='Starts the test' groupType='2'>"
        L"<OverwriteSize controlWidth='10' controlHeight='10'/><Location x='0' y='10'/></FdtButtonControl>"));
    auto* button = Build<CFdtButtonControl>(document, L"//FdtButtonControl");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetControlId(), 40);
    EXPECT_EQ(CFdtControlBase::ReadWindowText(button->Hwnd()), L"Start");
    // A button shows the tooltip from its own element although the document's icon tooltips are
    // switched off.
    EXPECT_EQ(IconTip(button->Hwnd()), L"Starts the test");
    EXPECT_EQ(button->GetGroupType(), 2);
    EXPECT_EQ(button->GetPosition().x, 0);
    EXPECT_EQ(button->GetPosition().y, 10);
    EXPECT_EQ(button->GetSize().cx, 300);  // a button keeps its size
    EXPECT_EQ(button->GetSize().cy, 40);
    EXPECT_TRUE(IsWindowEnabled(button->Hwnd()));

    // BM_CLICK makes the button behave as if pressed by the user, including the notification to
    // its parent, which the view turns into an event.
    SendMessageW(button->Hwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(model.events.size(), 1u);
    EXPECT_EQ(model.events[0].type, UIEventType::Action);
    // The event carries the fixed id shared by buttons and not this control's id 40, so a handler
    // tells buttons apart by their tag.
    EXPECT_EQ(model.events[0].id, CFdtButtonControl::kActionId);
    EXPECT_EQ(model.events[0].tag, L"start");

    // The element's enabled is read twice: "not 1" disables the window, then its control-data reading,
    // which knows "true", decides.
    struct Case {
        const wchar_t* enabled;
        bool windowEnabled;
    };
    // With "true" the first reading disables the window and the second enables it again. "0" and
    // "false" are off in both readings, "1" is on in both.
    for (const Case& c : {Case{L"1", true}, Case{L"0", false}, Case{L"true", true}, Case{L"false", false}}) {
        // This local hides the fixture's extension of the same name inside the loop.
        Document other(Wrapped(std::wstring(L"<FdtButtonControl enabled='") + c.enabled + L"'/>"));
        auto* made = Build<CFdtButtonControl>(other, L"//FdtButtonControl");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(IsWindowEnabled(made->Hwnd()) != FALSE, c.windowEnabled) << c.enabled;
    }
}

TEST_F(CFdtControlFactoryTest, ComboBoxTakesOnlyPositiveSizesAndEveryChoiceBelowIt) {
    Document document(
        Wrapped(L"<FdtComboBoxControl controlId='41' label='Mode' unit='-' tag='mode' groupType='1'>"
                L"<OverwriteSize controlWidth='0' controlHeight='30'/><OverwriteLabelLines labelLines='2'/>"
                L"<Choice caption='Off' tag='0'/><Group><Choice caption='On' tag='1'/>"
                L"<Deep><Choice caption='Auto' tag='2'/></Deep></Group><Location x='20' y='0'/>"
                L"<Choice caption='Last' tag='3'/></FdtComboBoxControl>"));
    auto* combo = Build<CFdtComboBoxControl>(document, L"//FdtComboBoxControl");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetControlId(), 41);
    EXPECT_EQ(combo->GetTag(), L"mode");
    EXPECT_EQ(combo->GetGroupType(), 1);
    EXPECT_EQ(CFdtControlBase::ReadWindowText(combo->GetLabelWindow()), L"Mode");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(combo->GetUnitWindow()), L"-");
    // The Location is found although it stands between the choices; the order of the children does
    // not matter.
    EXPECT_EQ(combo->GetPosition().x, 20);
    EXPECT_EQ(combo->GetPosition().y, 0);

    // A width of 0 keeps the list's default width; the label lines are taken.
    const RECT list = testing_support::RectInParent(combo->GetListWindow());
    EXPECT_EQ(list.right - list.left, 150);
    const RECT label = testing_support::RectInParent(combo->GetLabelWindow());
    EXPECT_EQ(label.bottom - label.top, 2 * combo->GetTextHeight(L"("));

    // Choices at every depth, in document order, in the list window too.
    const wchar_t* captions[] = {L"Off", L"On", L"Auto", L"Last"};
    // Both counts must be right before the loop indexes the choices and the list by the same
    // number.
    ASSERT_EQ(combo->GetChoices().GetCount(), 4);
    ASSERT_EQ(SendMessageW(combo->GetListWindow(), CB_GETCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(combo->GetChoices().GetAt(i).Caption(), captions[i]);
        // The tags were numbered in document order, so each tag equals its index and a wrong order
        // would show here.
        EXPECT_EQ(combo->GetChoices().GetAt(i).Tag(), std::to_wstring(i));
        // CB_GETLBTEXT takes no buffer size, so the buffer must be larger than the longest
        // caption; the captions here have at most four characters.
        wchar_t text[16]{};
        SendMessageW(combo->GetListWindow(), CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, captions[i]);
    }
    Document data(L"<ControlData value='2'/>");
    combo->ApplyControlData(data.Node(L"/ControlData"));
    // The value 2 equals the tag of "Auto", which is also at index 2.
    EXPECT_EQ(SendMessageW(combo->GetListWindow(), CB_GETCURSEL, 0, 0), 2);
}

TEST_F(CFdtControlFactoryTest, ImageShowsItsBitmapWhereItAskedAndRaisesItsAction) {
    Document document(
        Wrapped(L"<FdtImageControl controlId='42' resourceId='" + std::to_wstring(IDB_TEST_PICTURE) +
                L"' actionId='3' groupType='2'><Location x='5' y='6'/></FdtImageControl>"
                L"<FdtImageControl resourceId='" +
                std::to_wstring(IDB_TEST_PICTURE) + L"' width='60' height='30' tag='stretched'/>"));
    auto* image = Build<CFdtImageControl>(document, L"//FdtImageControl");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetControlId(), 42);
    EXPECT_EQ(image->GetGroupType(), 2);
    EXPECT_EQ(image->GetPosition().x, 5);
    EXPECT_EQ(image->GetPosition().y, 6);
    // Without width and height the control takes the size of the bitmap.
    EXPECT_EQ(image->GetSize().cx, TEST_PICTURE_WIDTH);
    EXPECT_EQ(image->GetSize().cy, TEST_PICTURE_HEIGHT);
    // Releasing the button over the image is enough to raise the action; no press is sent before
    // it.
    SendMessageW(image->Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(model.events.size(), 1u);
    EXPECT_EQ(model.events[0].type, UIEventType::Action);
    EXPECT_EQ(model.events[0].id, 3);

    auto* stretched = Build<CFdtImageControl>(document, L"//FdtImageControl[@tag='stretched']");
    ASSERT_NE(stretched, nullptr);
    // Both sizes are given here and replace those of the bitmap.
    EXPECT_EQ(stretched->GetSize().cx, 60);
    EXPECT_EQ(stretched->GetSize().cy, 30);
    EXPECT_EQ(stretched->GetTag(), L"");  // an image has no tag
    SendMessageW(stretched->Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(model.events.size(), 1u);  // no action id: clicks raise nothing
}

TEST_F(CFdtControlFactoryTest, AnImageWithoutABitmapGivesNothingButUsesUpItsId) {
    Document document(
        Wrapped(L"<FdtStaticTextControl tag='before'/><FdtImageControl tag='none'/>"
                L"<FdtImageControl tag='missing' imagePath='C:\\nowhere\\missing.bmp' resourceId='" +
                std::to_wstring(IDB_TEST_PICTURE) +
                L"'><Location x='5' y='5'/></FdtImageControl>"
                L"<FdtStaticTextControl tag='after'/>"));
    IFdtControl* before = Build<IFdtControl>(document, L"//*[@tag='before']");
    ASSERT_NE(before, nullptr);
    // Counted after the first text exists, so that any window left behind by the two failing
    // images would raise the number.
    const int windows = testing_support::CountChildWindows(view.Hwnd());
    EXPECT_EQ(Create(document.Node(L"//*[@tag='none']")), nullptr);
    // A broken path is not replaced by the resource picture.
    EXPECT_EQ(Create(document.Node(L"//*[@tag='missing']")), nullptr);
    EXPECT_EQ(testing_support::CountChildWindows(view.Hwnd()), windows);
    IFdtControl* after = Build<IFdtControl>(document, L"//*[@tag='after']");
    ASSERT_NE(after, nullptr);
    // Both images drew an id before they failed: if the first text has n, they took n + 1 and n +
    // 2, and this one gets n + 3. Ids therefore have gaps and cannot be used to count controls.
    EXPECT_EQ(after->GetControlId(), before->GetControlId() + 3);
}

TEST_F(CFdtControlFactoryTest, BitRowsTakeTheirEntriesLabelLinesAndValidator) {
    struct Case {
        const wchar_t* name;
        int id;
        const wchar_t* entries;
        const wchar_t* value;  // the value that checks the second box alone
        std::vector<std::wstring> labels;
    };
    // In both rows the value picks out the second box: 8 is 1 << 3, the bit "High", and 6 is
    // exactly the mask "Both".
    const Case cases[] = {
        {L"FdtBitEnumControl",
         43,
         L"<Bit value='0' label='Low'/><Group><Bit value='3' label='High'/></Group><Bit value='7x' "
         L"label='Fail'/>",
         L"8",
         {L"Low", L"High", L"Fail"}},
        {L"FdtBitEnumeratedControl",
         44,
         L"<BitEnumerator value='1' label='Low' tooltip='t'/><Group><BitEnumerator value='6' label='Both'/>"
         L"</Group><BitEnumerator value='8' label='Fail'/>",
         L"6",
         {L"Low", L"Both", L"Fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document document(Wrapped(std::wstring(L"<") + c.name + L" controlId='" + std::to_wstring(c.id) +
                                  L"' label='Alarms' tag='alarms' groupType='3'>"
                                  L"<OverwriteLabelLines labelLines='2'/><Location x='0' y='30'/>"
                                  L"<Validator type='numericRange' min='0' max='7'/>" +
                                  c.entries + L"</" + c.name + L">"));
        // Built through the common base class, so one set of checks serves both kinds of row.
        auto* control = Build<CBitControlBase>(document, L"//GenericView/*");
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetTypeName(), c.name);
        EXPECT_EQ(control->GetControlId(), c.id);
        EXPECT_EQ(control->GetTag(), L"alarms");
        EXPECT_EQ(control->GetGroupType(), 3);
        EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetLabelWindow()), L"Alarms");
        const RECT label = testing_support::RectInParent(control->GetLabelWindow());
        EXPECT_EQ(label.bottom - label.top, 2 * control->GetTextHeight(L"("));
        EXPECT_EQ(control->GetPosition().x, 0);
        EXPECT_EQ(control->GetPosition().y, 30);
        // A wrong count must end the test here, because the following loops use the index on the
        // control's boxes.
        ASSERT_EQ(control->GetBoxCount(), c.labels.size());
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(CFdtControlBase::ReadWindowText(control->GetBoxWindow(i)), c.labels[i]);
        }
        // The layout's validator judges what the user ticks: the last box's bits are above its maximum.
        ASSERT_NE(control->GetValidator(), nullptr);
        // In the first row the third box is bit 7, worth 128, and in the second it is mask 8. Both
        // exceed the validator's maximum of 7.
        SendMessageW(control->GetBoxWindow(2), BM_CLICK, 0, 0);
        EXPECT_EQ(control->GetStatus(), kStatusInvalid);

        Document data(std::wstring(L"<ControlData value='") + c.value + L"'/>");
        // The data replaces what was ticked: the third box, checked by the click above, must be
        // clear again.
        control->ApplyControlData(data.Node(L"/ControlData"));
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(SendMessageW(control->GetBoxWindow(i), BM_GETCHECK, 0, 0),
                      i == 1 ? BST_CHECKED : BST_UNCHECKED)
                << i;
        }
    }
    // The same elements without a validator, and with entries that have a single unusual attribute
    // each: a number with trailing text, and a tooltip without a label.
    Document document(
        Wrapped(L"<FdtBitEnumControl><Bit value='7x'/></FdtBitEnumControl>"
                L"<FdtBitEnumeratedControl><BitEnumerator value='6' tooltip='Both'/>"
                L"</FdtBitEnumeratedControl>"));
    auto* bits = Build<CFdtBitEnumControl>(document, L"//FdtBitEnumControl");
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->GetBit(0).bitIndex, 7);
    EXPECT_EQ(bits->GetValidator(), nullptr);
    auto* masks = Build<CFdtBitEnumeratedControl>(document, L"//FdtBitEnumeratedControl");
    ASSERT_NE(masks, nullptr);
    EXPECT_EQ(masks->GetEnumerator(0).mask, 6u);
    EXPECT_EQ(masks->GetEnumerator(0).tooltip, L"Both");
}

TEST_F(CFdtControlFactoryTest, CaptionAndStaticTextKeepTheirDefaultsForSizesOfZero) {
    Document document(
        Wrapped(L"<FdtCaptionControl controlId='44' label='Settings' tag='head' enabled='0' groupType='bad'>"
                L"<OverwriteSize controlWidth='0' controlHeight='30'/><OverwriteLabelLines labelLines='bad'/>"
                L"<Location x='0' y='40'/></FdtCaptionControl>"
                L"<FdtStaticTextControl controlId='45' label='Note' tag='note' groupType='6'>"
                L"<OverwriteSize controlWidth='250' controlHeight='0'/><OverwriteLabelLines labelLines='3'/>"
                L"<Location x='7' y='0'/></FdtStaticTextControl>"));
    // The caption reads neither label lines nor enabled nor group type, so not even malformed ones.
    auto* caption = Build<CFdtCaptionControl>(document, L"//FdtCaptionControl");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetControlId(), 44);
    EXPECT_EQ(caption->GetTag(), L"head");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(caption->Hwnd()), L"Settings");
    // The two sizes are judged separately: the width of 0 falls back to 400 while the height of 30
    // is taken.
    EXPECT_EQ(caption->GetSize().cx, 400);
    EXPECT_EQ(caption->GetSize().cy, 30);
    EXPECT_EQ(caption->GetPosition().x, 0);
    EXPECT_EQ(caption->GetPosition().y, 40);
    // groupType='bad' would raise an error if it were read; 0 is the value of a control that was
    // never given one.
    EXPECT_EQ(caption->GetGroupType(), 0);
    // enabled='0' has no effect on a caption.
    EXPECT_TRUE(IsWindowEnabled(caption->Hwnd()));
    EXPECT_TRUE(IsWindow(caption->GetSeparatorWindow()));  // laid out by the label and the location

    auto* text = Build<CFdtStaticTextControl>(document, L"//FdtStaticTextControl");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetControlId(), 45);
    EXPECT_EQ(text->GetTag(), L"note");
    EXPECT_EQ(CFdtControlBase::ReadWindowText(text->Hwnd()), L"Note");
    EXPECT_EQ(text->GetSize().cx, 250);
    // Here it is the other way round: the width of 250 is taken and the height of 0 falls back to
    // 200.
    EXPECT_EQ(text->GetSize().cy, 200);  // the label lines do not change the window
    EXPECT_EQ(text->GetPosition().x, 7);
    EXPECT_EQ(text->GetPosition().y, 0);
    EXPECT_EQ(text->GetGroupType(), 6);
}

TEST_F(CFdtControlFactoryTest, AStrictAttributeThatDoesNotReadEndsTheElementAndLeavesNoWindows) {
    struct Case {
        // One element with a single unreadable attribute. Even a trailing blank as in '1 ' is
        // refused, since the whole text must be a number.
        const wchar_t* element;
        const char* error;
    };
    // Failures before Create and, where a row reads strictly after it, after Create.
    const Case cases[] = {
        {L"<FdtTextControl><OverwriteSize controlWidth=''/></FdtTextControl>", "Input is empty"},
        {L"<FdtTextControl><OverwriteLabelLines labelLines='2 lines'/></FdtTextControl>",
         "Input format is not valid"},
        {L"<FdtTextControl stringLength='2x'/>", "Input format is not valid"},
        {L"<FdtTextControl groupType='99999999999'/>", "Value is out of range"},
        {L"<FdtPackedAsciiControl><OverwriteSize controlHeight=''/></FdtPackedAsciiControl>",
         "Input is empty"},
        {L"<FdtPackedAsciiControl stringLength=''/>", "Input is empty"},
        {L"<FdtComboBoxControl><OverwriteSize controlWidth=''/></FdtComboBoxControl>", "Input is empty"},
        {L"<FdtComboBoxControl groupType='1 '><Choice caption='a' tag='a'/></FdtComboBoxControl>",
         "Input format is not valid"},
        {L"<FdtButtonControl enabled='yes'/>", "Input format is not valid"},
        {L"<FdtButtonControl groupType=''/>", "Input is empty"},
        {L"<FdtBitEnumControl><OverwriteLabelLines labelLines=''/></FdtBitEnumControl>", "Input is empty"},
        {L"<FdtBitEnumControl groupType='99999999999'><Bit value='1'/></FdtBitEnumControl>",
         "Value is out of range"},
        {L"<FdtBitEnumeratedControl groupType='2x'><BitEnumerator value='1'/></FdtBitEnumeratedControl>",
         "Input format is not valid"},
        {L"<FdtCaptionControl><OverwriteSize controlHeight='20px'/></FdtCaptionControl>",
         "Input format is not valid"},
        {L"<FdtStaticTextControl><OverwriteSize controlWidth=''/></FdtStaticTextControl>", "Input is empty"},
        {L"<FdtStaticTextControl groupType=''/>", "Input is empty"},
    };
    // Taken once before the loop, so a window left behind by one case would also show in the cases
    // after it.
    const int windowsBefore = testing_support::CountChildWindows(view.Hwnd());
    for (const Case& c : cases) {
        Document document(Wrapped(c.element));
        // The control is not handed out when reading fails, so the factory itself has to destroy
        // what it had built so far. The count below proves this for rows that fail after their
        // windows were created.
        EXPECT_EQ(RaisedMessage([&] { Create(document.Node(L"//GenericView/*")); }), c.error) << c.element;
        EXPECT_EQ(testing_support::CountChildWindows(view.Hwnd()), windowsBefore) << c.element;
    }
}

TEST_F(CFdtControlFactoryTest, NamesOutsideTheLibraryGoToTheLatestExtensionStillInstalled) {
    // Names are compared with their case: 'fdtTextControl' and 'FdtComboboxControl' differ from
    // library names by one letter each and count as unknown.
    Document document(
        Wrapped(L"<fdtTextControl/><FdtNumericControl/><FdtButtonControl/><FdtComboboxControl/>"
                L"<FdtImageControl/><Holder><!-- note --></Holder>"));
    EXPECT_EQ(Create(document.Node(L"//fdtTextControl")), nullptr);  // nobody to offer it to

    CFdtControlFactory& factory = CFdtControlFactory::GetInstance();
    factory.SetCustomFactory(&custom);
    factory.SetCustomFactory(nullptr);  // ignored: the installed one stays
    // Null again, but now because the extension was asked and built nothing; the recorded names
    // show the difference.
    EXPECT_EQ(Create(document.Node(L"//fdtTextControl")), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtNumericControl")), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtComboboxControl")), nullptr);
    // Library names, also an image that yields nothing, and nodes that are no elements are not offered.
    EXPECT_NE(Create(document.Node(L"//FdtButtonControl")), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtImageControl")), nullptr);
    com::Ptr<IXMLDOMNode> comment;
    // The first child of Holder is the XML comment, a node that is no element.
    document.Node(L"//Holder")->get_firstChild(comment.GetAddressOf());
    EXPECT_EQ(Create(comment.Get()), nullptr);
    EXPECT_EQ(Create(nullptr), nullptr);
    // Three names in the order they were asked for: nothing was offered twice, and nothing that
    // belongs to the library.
    EXPECT_EQ(custom.offered,
              (std::vector<std::wstring>{L"fdtTextControl", L"FdtNumericControl", L"FdtComboboxControl"}));

    // Whichever extension goes first, the other one serves, and once both are gone nothing is offered.
    factory.SetCustomFactory(&other);
    // Removes the extension below the current one, which goes on serving.
    factory.ForgetCustomFactory(&custom);
    Create(document.Node(L"//FdtNumericControl"));
    EXPECT_EQ(other.offered.size(), 1u);
    factory.SetCustomFactory(&custom);
    // Now the one on top goes, and the factory falls back to the one installed before it.
    factory.ForgetCustomFactory(&custom);
    Create(document.Node(L"//FdtNumericControl"));
    EXPECT_EQ(other.offered.size(), 2u);
    factory.ForgetCustomFactory(&other);
    // With both forgotten the factory has no extension, so an unknown name gives null and the two
    // lists stay at three and two entries.
    EXPECT_EQ(factory.GetCustomFactory(), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtNumericControl")), nullptr);
    EXPECT_EQ(custom.offered.size(), 3u);
    EXPECT_EQ(other.offered.size(), 2u);
}

}  // namespace
