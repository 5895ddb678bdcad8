#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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
#include "tests/support/FakeViews.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

using testing_support::HostWindow;
using testing_support::RecordingEditModel;

class TestView : public CApplicationViewBase<TestView, IDD_TEST_VIEW> {};

// An extension that records the element names it is offered and builds nothing.
class RecordingCustomFactory : public ICustomFdtControlFactory {
public:
    std::vector<std::wstring> offered;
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
    IXMLDOMNode* Node(const wchar_t* path) {
        com::Ptr<IXMLDOMNode> node;
        document_->selectSingleNode(com::Bstr(path).Get(), node.GetAddressOf());
        held_.push_back(node);
        return node.Get();
    }

private:
    com::Ptr<IXMLDOMDocument2> document_;
    std::vector<com::Ptr<IXMLDOMNode>> held_;
};

BOOL CALLBACK CountOne(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Every window below parent, at any depth.
int CountChildWindows(HWND parent) {
    int count = 0;
    EnumChildWindows(parent, &CountOne, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The message of what the body raises, or "" when it raises nothing.
template <class Body>
std::string RaisedMessage(Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(ControlElementReadersTest, TextAndLenientReadersTakeWhatTheyFind) {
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
    EXPECT_EQ(ReadImageSize(a).cy, 0);
    const POINT location = ReadLocation(a);  // the first Location in document order, at any depth
    EXPECT_EQ(location.x, 5);
    EXPECT_EQ(location.y, -3);
    const std::vector<CChoice> choices = ReadChoices(a);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[1].Caption(), L"two");
    EXPECT_EQ(choices[2].Caption(), L"");
    EXPECT_EQ(choices[2].Tag(), L"3");

    const ElementReader b(document.Node(L"//B"));
    EXPECT_FALSE(ReadEnabled(b));
    EXPECT_FALSE(ReadEnabled(ElementReader(document.Node(L"//C"))));
    EXPECT_TRUE(ReadEnabled(ElementReader(document.Node(L"//D"))));
    EXPECT_EQ(ReadActionId(b), -1);
    EXPECT_EQ(ReadLocation(b).x, 0);
    EXPECT_TRUE(ReadChoices(b).empty());

    // No usable id takes the next automatic one; they follow each other.
    const int first = ReadControlId(b);
    EXPECT_GE(first, kFirstAutoControlId);
    EXPECT_EQ(ReadControlId(ElementReader(document.Node(L"//D"))), first + 1);
    EXPECT_EQ(ReadControlId(ElementReader(document.Node(L"//C"))), first + 2);

    EXPECT_FALSE(ReadEnableIconTooltip(document.Node(L"//D")));  // only exactly "1"
    Document enabled(L"<X><ApplicationArea enableIconTooltip='1'/><Y/></X>");
    EXPECT_TRUE(ReadEnableIconTooltip(enabled.Node(L"//Y")));
    Document absent(L"<X><ApplicationArea/><Y/></X>");
    EXPECT_FALSE(ReadEnableIconTooltip(absent.Node(L"//Y")));
}

TEST(ControlElementReadersTest, StrictReadersRefuseWhatIsNotWhollyANumber) {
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
    EXPECT_EQ(ReadControlWidth(good), 0);
    EXPECT_EQ(ReadControlHeight(good), 30);
    EXPECT_EQ(ReadLabelLines(good), 2);
    EXPECT_EQ(ReadStringLength(good), -7);
    EXPECT_EQ(ReadGroupType(good), 3);

    const ElementReader empty(document.Node(L"//Empty"));
    EXPECT_EQ(RaisedMessage([&] { ReadControlWidth(empty); }), "Input is empty");
    const ElementReader trailing(document.Node(L"//Trailing"));
    EXPECT_EQ(RaisedMessage([&] { ReadStringLength(trailing); }), "Input format is not valid");
    const ElementReader huge(document.Node(L"//Huge"));
    EXPECT_EQ(RaisedMessage([&] { ReadGroupType(huge); }), "Value is out of range");
}

class CFdtControlFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        AcquireLibraryIcons();
        controller.SetEditModel(&model);
        controller.SetTextResource(&texts);
        model.Initialize(&controller, &texts, nullptr, L"", L"");
        view.SetUIController(&controller);
        ASSERT_NE(view.Create(host.Hwnd()), nullptr);
    }
    void TearDown() override {
        CFdtControlFactory::GetInstance().ForgetCustomFactory(&custom);
        CFdtControlFactory::GetInstance().ForgetCustomFactory(&other);
        ReleaseLibraryIcons();
    }

    platform::Owned<IFdtControl> Create(IXMLDOMNode* node) {
        return CFdtControlFactory::GetInstance().CreateControl(node, &view, &controller);
    }
    static std::wstring Wrapped(const std::wstring& elements, const std::wstring& tooltips = L"0") {
        return L"<UILayoutDescription><ApplicationArea enableIconTooltip='" + tooltips + L"'><GenericView>" +
               elements + L"</GenericView></ApplicationArea></UILayoutDescription>";
    }
    std::wstring IconTip(HWND icon) const {
        wchar_t text[256]{};
        TTTOOLINFOW tool{TTTOOLINFOW_V2_SIZE, TTF_IDISHWND, view.Hwnd(), reinterpret_cast<UINT_PTR>(icon)};
        tool.lpszText = text;
        SendMessageW(view.GetToolTipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return text;
    }

    HostWindow host;
    CTextProvider texts;
    CUIController controller;
    RecordingEditModel model;
    TestView view;
    RecordingCustomFactory custom;
    RecordingCustomFactory other;
};

TEST_F(CFdtControlFactoryTest, TextRowIsConfiguredFromItsElement) {
    Document document(Wrapped(
        L"<FdtTextControl controlId='31' label='Supply' unit='V' tag='supply' enabled='true' stringLength='1'"
        L" groupType='4'><OverwriteSize controlWidth='0' controlHeight='30'/>"
        L"<OverwriteLabelLines labelLines='3'/><Location x='0' y='10'/>"
        L"<Validator type='numericRange' min='1' max='5'/></FdtTextControl>",
        L"1"));
    platform::Owned<IFdtControl> made = Create(document.Node(L"//FdtTextControl"));
    auto* control = dynamic_cast<CFdtTextControl*>(made.get());
    ASSERT_NE(control, nullptr);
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
    EXPECT_EQ(label.bottom - label.top, 3 * control->GetTextHeight(L"("));
    EXPECT_EQ(control->GetPosition().x, 0);
    EXPECT_EQ(control->GetPosition().y, 10);

    // "true" is not "1": the layout made the field read-only, and the data cannot undo that.
    EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
    control->UpdateEnableState();
    EXPECT_TRUE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);

    // The document asked for icon tooltips.
    Document data(L"<ControlData tag='supply' value='3' modified='1'/>");
    control->ApplyControlData(data.Node(L"/ControlData"));
    EXPECT_EQ(IconTip(control->GetStatusIconWindow()), L"This value is modified!");
}

TEST_F(CFdtControlFactoryTest, BareTextElementGetsTheDefaults) {
    Document document(
        Wrapped(L"<FdtTextControl stringLength='0'><Location x='0' y='0'/></FdtTextControl>"
                L"<FdtTextControl tag='second'/>"));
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
    EXPECT_FALSE(GetWindowLongPtrW(control->GetEditWindow(), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(control->GetValidator(), nullptr);
    // A length of 0 sets no limit: the field keeps the limit a fresh edit has.
    auto* fresh = dynamic_cast<CFdtTextControl*>(plain.get());
    EXPECT_EQ(SendMessageW(control->GetEditWindow(), EM_GETLIMITTEXT, 0, 0),
              SendMessageW(fresh->GetEditWindow(), EM_GETLIMITTEXT, 0, 0));

    Document data(L"<ControlData modified='1'/>");
    control->ApplyControlData(data.Node(L"/ControlData"));
    EXPECT_EQ(control->GetStatus(), kStatusModified);
    EXPECT_EQ(IconTip(control->GetStatusIconWindow()), L"");  // no icon tooltips asked for
}

TEST_F(CFdtControlFactoryTest, AStrictAttributeThatDoesNotReadEndsTheElementAndLeavesNoWindows) {
    struct Case {
        const wchar_t* element;
        const char* error;
    };
    const Case cases[] = {
        {L"<FdtTextControl><OverwriteSize controlWidth=''/></FdtTextControl>", "Input is empty"},
        {L"<FdtTextControl><OverwriteLabelLines labelLines='2 lines'/></FdtTextControl>",
         "Input format is not valid"},
        {L"<FdtTextControl stringLength='2x'/>", "Input format is not valid"},
        {L"<FdtTextControl groupType='99999999999'/>", "Value is out of range"},
    };
    const int windowsBefore = CountChildWindows(view.Hwnd());
    for (const Case& c : cases) {
        Document document(Wrapped(c.element));
        EXPECT_EQ(RaisedMessage([&] { Create(document.Node(L"//FdtTextControl")); }), c.error) << c.element;
        EXPECT_EQ(CountChildWindows(view.Hwnd()), windowsBefore) << c.element;
    }
}

TEST_F(CFdtControlFactoryTest, NamesOutsideTheLibraryGoToTheLatestExtensionStillInstalled) {
    Document document(
        Wrapped(L"<fdtTextControl/><FdtNumericControl/><FdtButtonControl/><FdtStaticTextControl/>"
                L"<Holder><!-- note --></Holder>"));
    EXPECT_EQ(Create(document.Node(L"//fdtTextControl")), nullptr);  // nobody to offer it to

    CFdtControlFactory& factory = CFdtControlFactory::GetInstance();
    factory.SetCustomFactory(&custom);
    factory.SetCustomFactory(nullptr);  // ignored: the installed one stays
    EXPECT_EQ(Create(document.Node(L"//fdtTextControl")), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtNumericControl")), nullptr);
    // Library names whose controls are not here yet, and nodes that are no elements, are not offered.
    EXPECT_EQ(Create(document.Node(L"//FdtButtonControl")), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtStaticTextControl")), nullptr);
    com::Ptr<IXMLDOMNode> comment;
    document.Node(L"//Holder")->get_firstChild(comment.GetAddressOf());
    EXPECT_EQ(Create(comment.Get()), nullptr);
    EXPECT_EQ(Create(nullptr), nullptr);
    EXPECT_EQ(custom.offered, (std::vector<std::wstring>{L"fdtTextControl", L"FdtNumericControl"}));

    // Whichever extension goes first, the other one serves, and once both are gone nothing is offered.
    factory.SetCustomFactory(&other);
    factory.ForgetCustomFactory(&custom);
    Create(document.Node(L"//FdtNumericControl"));
    EXPECT_EQ(other.offered.size(), 1u);
    factory.SetCustomFactory(&custom);
    factory.ForgetCustomFactory(&custom);
    Create(document.Node(L"//FdtNumericControl"));
    EXPECT_EQ(other.offered.size(), 2u);
    factory.ForgetCustomFactory(&other);
    EXPECT_EQ(factory.GetCustomFactory(), nullptr);
    EXPECT_EQ(Create(document.Node(L"//FdtNumericControl")), nullptr);
    EXPECT_EQ(custom.offered.size(), 2u);
    EXPECT_EQ(other.offered.size(), 2u);
}

}  // namespace
