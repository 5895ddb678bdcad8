/*
 * Checks the demo's business object through the COM interfaces the user interface talks to,
 * without any window. The fixture builds a new object on the simulated module for each test, and
 * its helpers wrap calls and parse the XML answers, so that tests can compare attributes as text
 * or numbers. Most checks cross two answers: the navigation tree supplies tags and alert bits, and
 * the view data asked for under the same block and device index has to agree. The later tests
 * change state through commands and writes, then read back the same answers and the object's
 * record of calls, where the order matters.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "demo/business/BusinessObject.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/core/Module.h"
#include "tests/demo/XmlTestDocument.h"

namespace {

using testing_support::StrictDouble;
using testing_support::StrictUnsigned;
using testing_support::XmlTestDocument;

// The three masks do not overlap and together cover 0x1F, the largest status the navigation may
// carry. For example 0x08 counts as an alert, 0x04 as a pre-alert, and 0x0C as both.
constexpr unsigned kAlertBits = 0x0A;
constexpr unsigned kPreAlertBits = 0x05;
constexpr unsigned kFailureBit = 0x10;
// Target passed with view requests, writes and commands; the graph test passes its own target
// instead. Both numbers reappear as the first argument in the recorded calls, as in
// "GetUpdateData(2, 12)".
constexpr long kTarget = 2;
constexpr long kGraphTarget = 3;

std::wstring ProgramFolder() {
    // A null module means the running executable. Cutting at the last separator drops the file
    // name and the separator, leaving the folder that the object is given.
    const std::wstring program = platform::ModuleFileName(nullptr);
    return program.substr(0, program.find_last_of(L"\\/"));
}

// Packs both indices into the tag that the tree gives its entries: block in the high word, device
// in the low word, with device 0 for the block itself. Tag(3, 2) is 0x00030002, or 196610. Tests
// undo it with a shift by 16 and a mask of 0xFFFF, so a device index has to fit in 16 bits.
unsigned long Tag(int blockIndex, int deviceIndex) {
    return (static_cast<unsigned long>(blockIndex) << 16) | static_cast<unsigned long>(deviceIndex);
}

// Builds a well-formed request with single-quoted attributes. The exact spelling matters beyond
// parsing, because the call record repeats the description verbatim and one test compares that
// text.
std::wstring Description(int blockIndex, int deviceIndex, int dataMode) {
    return L"<ViewDescription blockIndex='" + std::to_wstring(blockIndex) + L"' deviceIndex='" +
           std::to_wstring(deviceIndex) + L"' dataMode='" + std::to_wstring(dataMode) + L"' paramID='0'/>";
}

// The marker keeps a missing attribute apart from an empty one, which a plain empty default would
// merge. It is not a number either, so NumberOf reports a missing attribute as a failure.
std::wstring AttributeOf(IXMLDOMNode* node, std::wstring_view name) {
    return XmlTestDocument::Attribute(node, name).value_or(L"<absent>");
}

// A value that is not an unsigned number fails the test but lets it run on with 0. Some tests call
// this and drop the result, purely to assert that the attribute is present and numeric.
unsigned long NumberOf(IXMLDOMNode* node, std::wstring_view name) {
    const auto number = StrictUnsigned(AttributeOf(node, name));
    EXPECT_TRUE(number.has_value()) << "attribute " << testing::PrintToString(std::wstring(name));
    return number.value_or(0);
}

// GoogleTest constructs a new fixture for each test, so monitoring state, recorded calls and
// request counts start afresh and tests do not depend on their order.
class BusinessObjectTest : public testing::Test {
protected:
    // Has to stay declared above the two interface pointers: members are initialised in
    // declaration order, and both are queried from this object.
    com::Ptr<demo::BusinessObject> object_ =
        com::Make<demo::BusinessObject>(demo::ModuleModel::Simulated(), ProgramFolder());
    com::Ptr<IDtmUiServices2> services_ = com::Query<IDtmUiServices2>(object_->Unknown());
    com::Ptr<IDtmUiData> data_ = com::Query<IDtmUiData>(object_->Unknown());

    // Expects S_OK even for unknown keys, because the object answers those with a marked text
    // rather than an error code.
    std::wstring Text(std::wstring_view key) {
        com::Bstr text;
        EXPECT_EQ(services_->GetText(com::Bstr(key).Get(), text.Out()), S_OK);
        return text.Str();
    }
    // Turns the variant into text whatever its type, so numeric properties are compared as strings
    // such as "2000". Use it for known names; an unknown one fails the S_OK check here.
    std::wstring Property(std::wstring_view name) {
        com::Variant value;
        EXPECT_EQ(services_->GetProperty(com::Bstr(name).Get(), value.Out()), S_OK);
        return com::ToText(value.Get());
    }
    // Asks anew on each call, so a test that changes state sees the change by calling this again;
    // a document obtained earlier stays as it was.
    XmlTestDocument Navigation() {
        com::Bstr layout;
        EXPECT_EQ(data_->GetNavigation(com::Bstr(L"QVXR512KDTM_DiagnosisUI.UICtrl").Get(), 2, layout.Out()),
                  S_OK);
        return XmlTestDocument(layout.View());
    }
    // For descriptions that are expected to succeed. Tests of rejected descriptions call
    // GetViewData directly, since a failure code here fails the test.
    XmlTestDocument ViewData(std::wstring_view description, long target = kTarget) {
        com::Bstr viewData;
        EXPECT_EQ(data_->GetViewData(target, com::Bstr(description).Get(), viewData.Out()), S_OK);
        return XmlTestDocument(viewData.View());
    }
    // Alert status of each navigation entry, by tag.
    std::map<unsigned long, unsigned long> EntryStatuses() {
        // Keyed by tag, so two entries with one tag would collapse into the later one. Uniqueness
        // is checked by a test of its own, which walks the nodes instead of this map.
        std::map<unsigned long, unsigned long> statuses;
        const XmlTestDocument navigation = Navigation();
        for (const auto& entry : navigation.Nodes(L"//Entry")) {
            statuses[NumberOf(entry.Get(), L"tag")] = NumberOf(entry.Get(), L"alertStatus");
        }
        return statuses;
    }
};

// COM identifies an object by the pointer it returns for IUnknown, so the parts belong to one
// object exactly when that pointer is the same from each of them. Pointers of the other interfaces
// may differ and cannot be compared directly.
TEST_F(BusinessObjectTest, OffersEveryInterfaceTheUserInterfaceQueriesOnOneIdentity) {
    const com::Ptr<IUnknown> identity = com::Query<IUnknown>(object_->Unknown());
    // The null check comes first because an interface that is not offered arrives as null and must
    // not be queried further. The temporary pointers in the calls below live until the full
    // expression ends, so the raw pointer stays valid here.
    const auto sameIdentity = [&](IUnknown* part) {
        return part != nullptr && com::Query<IUnknown>(part).Get() == identity.Get();
    };
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiRegistration>(identity.Get()).Get()));
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiServices>(identity.Get()).Get()));
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiServices2>(identity.Get()).Get()));
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiData>(identity.Get()).Get()));
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiMessageBox>(identity.Get()).Get()));
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiHelp>(identity.Get()).Get()));
    EXPECT_TRUE(sameIdentity(com::Query<IDtmUiMethod>(identity.Get()).Get()));
    // This interface is not implemented by the business object, so the query has to come back
    // empty.
    EXPECT_EQ(com::Query<IUpdateUI>(identity.Get()), nullptr);
}

TEST_F(BusinessObjectTest, AnswersAnEnglishTextForEveryKeyTheUserInterfaceShowsAndMarksOthers) {
    static constexpr const wchar_t* kKeys[] = {L"ACTIONTEXT_APPLY",
                                               L"ACTIONTEXT_BACK",
                                               L"ACTIONTEXT_CANCEL",
                                               L"ACTIONTEXT_GOTODEVICE",
                                               L"ACTIONTEXT_GOTOSEGMENT",
                                               L"ACTIONTEXT_HELP",
                                               L"ACTIONTEXT_NEXT",
                                               L"ACTIONTEXT_OK",
                                               L"ADDINTIONAL_INFO_ITALIC",
                                               L"BUTTON_CAPTION_RESET",
                                               L"DEC_FORMAT",
                                               L"DEVICE_DIAGNOSISPAGE_TITLE",
                                               L"DEVICE_PARAMPAGE_TITLE",
                                               L"DOWNLOADING_WARNING_TEXT",
                                               L"DOWNLOADING_WARNING_TITLE",
                                               L"DTM_DESCRIPTION",
                                               L"HEX_FORMAT",
                                               L"HOMEVIEW_TITLE",
                                               L"HOMEVIEW_TITLE_BLOCK",
                                               L"HOMEVIEW_TITLE_BLOCK_TAG",
                                               L"HOMEVIEW_TITLE_SEG_TAG",
                                               L"HOMEVIEW_TITLE_STATUS",
                                               L"LABEL_ACTUAL",
                                               L"LABEL_ALERT",
                                               L"LABEL_ALERT_LIMIT",
                                               L"LABEL_HIGH",
                                               L"LABEL_LOW",
                                               L"LABEL_PREALERT",
                                               L"LABEL_PREALERT_LIMIT",
                                               L"MONITOR_FLAG",
                                               L"ONLINEUI_CANNOT_CLOSE_UI",
                                               L"ONLINEUI_MSGBOX_TITLE",
                                               L"QVX_VENDOR",
                                               L"RESOURCBLOCK_PAGE_TITLE",
                                               L"SEGMENT_DIAGNOSISPAGE_TITLE",
                                               L"SEGMENT_GRAPHTAB_TITLE",
                                               L"SEGMENT_PARAMPAGE_TITLE",
                                               L"SEGMENT_PARAMTAB_TITLE",
                                               L"SELFTEST_PAGE_TITLE",
                                               L"STB_PARAMPAGE_TITLE",
                                               L"TABHEADER_FIELDDIAGNOSIS",
                                               L"TABHEADER_USERCONFIG",
                                               L"TOOLTIP_COMPARE",
                                               L"TOOLTIP_EXPORT",
                                               L"TOOLTIP_HELP",
                                               L"TOOLTIP_HEX",
                                               L"TOOLTIP_MODIFY_ICON",
                                               L"TOOLTIP_PRINT"};
    // The object marks unknown keys with a leading "##". Searching backwards from position 0 can
    // match at the start alone: it gives 0 for "##NO_SUCH_KEY" and npos for a real text. A new key
    // shown by the user interface belongs in the list above.
    for (const wchar_t* key : kKeys) {
        const std::wstring text = Text(key);
        EXPECT_FALSE(text.empty()) << testing::PrintToString(std::wstring(key));
        EXPECT_NE(text.rfind(L"##", 0), 0u) << testing::PrintToString(std::wstring(key));
    }
    // The same through the first services interface, which the text provider asks when it registers.
    com::Bstr viaFirst;
    // Both service interfaces have a GetText, and the test requires one answer from the two.
    ASSERT_EQ(com::Query<IDtmUiServices>(object_->Unknown())
                  ->GetText(com::Bstr(L"QVX_VENDOR").Get(), viaFirst.Out()),
              S_OK);
    EXPECT_EQ(viaFirst.Str(), Text(L"QVX_VENDOR"));

    // An unknown key comes back whole behind the marker. The lower-case key shows that the lookup
    // is case-sensitive: the same letters in capitals have a text.
    EXPECT_EQ(Text(L"NO_SUCH_KEY"), L"##NO_SUCH_KEY");
    EXPECT_EQ(Text(L"qvx_vendor"), L"##qvx_vendor");
    EXPECT_EQ(Text(L"UI_TEXT_2"), L"##UI_TEXT_2");
    // The description holds exactly one string placeholder, for the version.
    const std::wstring description = Text(L"DTM_DESCRIPTION");
    // First and last position are equal when there is one percent sign, but also when there is
    // none, as both are then npos. The next check rules out the second case and fixes the kind of
    // placeholder.
    EXPECT_EQ(description.find(L'%'), description.rfind(L'%'));
    EXPECT_NE(description.find(L"%s"), std::wstring::npos);
}

TEST_F(BusinessObjectTest, DtmInfoNamesTheDtmByAKnownKeyAndReportsAnOnlineStateWithEditRights) {
    com::Bstr info;
    ASSERT_EQ(services_->GetDtmInfo(info.Out()), S_OK);
    const XmlTestDocument document(info.View());
    EXPECT_EQ(document.RootName(), L"DTMInfo");
    const auto root = document.Node(L"/DTMInfo");
    // The attribute holds a text key, not a readable name, so it is resolved through GetText
    // before the marker check.
    const std::wstring name = AttributeOf(root.Get(), L"name");
    EXPECT_NE(Text(name).rfind(L"##", 0), 0u) << "the DTM name key has a text";
    EXPECT_EQ(AttributeOf(root.Get(), L"state"), L"Online");
    EXPECT_EQ(AttributeOf(root.Get(), L"dataSetState"), L"allDataLoaded");
    EXPECT_EQ(AttributeOf(root.Get(), L"isPrivateDialogEnabled"), L"1");
    const std::wstring level = AttributeOf(root.Get(), L"userLevel");
    EXPECT_FALSE(level.empty());
    // The level may be any that is not the observer's; the test leaves open which one the
    // simulated module starts with.
    EXPECT_NE(level, L"observer");
    EXPECT_EQ(AttributeOf(root.Get(), L"modifiedInDevice"), L"0");

    // Compares the whole XML text, so attribute order and spacing have to match between the two
    // interfaces as well.
    com::Bstr viaFirst;
    ASSERT_EQ(com::Query<IDtmUiServices>(object_->Unknown())->GetDtmInfo(viaFirst.Out()), S_OK);
    EXPECT_EQ(viaFirst.Str(), info.Str());
}

TEST_F(BusinessObjectTest, PropertiesGiveTheRefreshPeriodVersionInformationAndLogoBitmaps) {
    EXPECT_EQ(Property(L"CyclicTimeInterval"), L"2000");
    EXPECT_FALSE(Property(L"DTMVersionNum").empty());
    // The property is a longer text that has to contain the translated one, so it is searched
    // rather than compared.
    EXPECT_NE(Property(L"AdditionalInfo").find(Text(L"ADDINTIONAL_INFO_ITALIC")), std::wstring::npos);

    // Loads the files through GDI, which proves that the returned paths exist and hold bitmaps it
    // can read. Zero for width and height, without a default-size flag, keeps the file's own
    // dimensions, which are checked below.
    for (const wchar_t* logo : {L"CompanyLogoPath", L"DeviceLogoPath"}) {
        const std::wstring path = Property(logo);
        const HANDLE image =
            LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        ASSERT_NE(image, nullptr) << testing::PrintToString(path);
        BITMAP bitmap{};
        // Copies the dimensions into the local structure, so the handle can be deleted before the
        // checks and is not leaked when one fails.
        GetObjectW(image, sizeof bitmap, &bitmap);
        DeleteObject(image);
        EXPECT_EQ(bitmap.bmHeight, 48) << testing::PrintToString(path);
        EXPECT_GT(bitmap.bmWidth, bitmap.bmHeight) << testing::PrintToString(path);
    }
    EXPECT_NE(Property(L"CompanyLogoPath"), Property(L"DeviceLogoPath"));

    // A failing call must also leave the out value empty, so that a caller that reads it finds no
    // stale content.
    com::Variant unknown;
    EXPECT_TRUE(FAILED(services_->GetProperty(com::Bstr(L"NoSuchProperty").Get(), unknown.Out())));
    EXPECT_EQ(unknown.Type(), VT_EMPTY);
}

// Positions are part of the contract: below the single top entry, child 0 is the resource block,
// children 1 to 8 are the segments in order, and child 9 is the transducer block with block index
// 10. The view id tells which page opens for an entry.
TEST_F(BusinessObjectTest, NavigationHasTheModuleAboveResourceBlockSegmentsAndTransducerBlock) {
    const XmlTestDocument navigation = Navigation();
    EXPECT_EQ(navigation.RootName(), L"UILayoutDescription");
    const auto top = navigation.Nodes(L"//UILayoutDescription/NavigationArea/Entry");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(AttributeOf(top[0].Get(), L"assignedApplicationViewId"), L"1006");

    const auto children = XmlTestDocument::Nodes(top[0].Get(), L"./Entry");
    ASSERT_EQ(children.size(), 10u);
    // 589824 is 9 times 65536, which equals Tag(9, 0): block 9 stands first in the list although
    // its number follows those of the segments.
    EXPECT_EQ(NumberOf(children[0].Get(), L"tag"), 589824u) << "the resource block heads the list";
    EXPECT_EQ(AttributeOf(children[0].Get(), L"assignedApplicationViewId"), L"1001");
    for (int segment = 1; segment <= 8; ++segment) {
        // Segment numbers match child positions because the resource block occupies position 0.
        const auto& entry = children[static_cast<std::size_t>(segment)];
        EXPECT_EQ(NumberOf(entry.Get(), L"tag"), Tag(segment, 0));
        EXPECT_EQ(AttributeOf(entry.Get(), L"assignedApplicationViewId"), L"1003");
        EXPECT_EQ(AttributeOf(entry.Get(), L"Monitored"), L"0");

        const auto devices = XmlTestDocument::Nodes(entry.Get(), L"./Entry");
        EXPECT_GE(devices.size(), 2u);
        EXPECT_LE(devices.size(), 5u);
        // Raised before use, so the first device gets index 1. Index 0 is taken by the segment's
        // own tag, and a device numbered 0 would collide with it.
        int deviceIndex = 0;
        for (const auto& device : devices) {
            EXPECT_EQ(NumberOf(device.Get(), L"tag"), Tag(segment, ++deviceIndex));
            EXPECT_EQ(AttributeOf(device.Get(), L"assignedApplicationViewId"), L"1004");
            EXPECT_TRUE(XmlTestDocument::Nodes(device.Get(), L"./Entry").empty());
        }
    }
    const auto& transducer = children[9];
    EXPECT_EQ(NumberOf(transducer.Get(), L"tag"), Tag(10, 0));
    EXPECT_EQ(AttributeOf(transducer.Get(), L"assignedApplicationViewId"), L"1002");
    const auto selfTest = XmlTestDocument::Nodes(transducer.Get(), L"./Entry");
    ASSERT_EQ(selfTest.size(), 1u);
    EXPECT_EQ(AttributeOf(selfTest[0].Get(), L"assignedApplicationViewId"), L"1005");
}

// Walks the tree at all depths, whereas the test above checks its shape level by level.
TEST_F(BusinessObjectTest, EveryEntryCarriesTheAttributesTheTreeMergeRequiresUnderAUniqueTag) {
    const XmlTestDocument navigation = Navigation();
    const auto entries = navigation.Nodes(L"//Entry");
    // The shape test guarantees at least 28 entries: the module, its ten children, two devices in
    // each of eight segments, and the self-test. The bound here therefore also asks for some
    // segments with more than two devices.
    ASSERT_GT(entries.size(), 30u);
    std::set<unsigned long> tags;
    for (const auto& entry : entries) {
        EXPECT_FALSE(AttributeOf(entry.Get(), L"label").empty());
        EXPECT_NE(AttributeOf(entry.Get(), L"label"), L"<absent>");
        // The set's insert reports false for a tag already present, which makes a duplicate fail
        // at the entry that repeats it.
        EXPECT_TRUE(tags.insert(NumberOf(entry.Get(), L"tag")).second)
            << "tag " << AttributeOf(entry.Get(), L"tag");
        // 0x1F has all five status bits set, so a larger number would carry a bit that none of the
        // masks above covers.
        EXPECT_LE(NumberOf(entry.Get(), L"alertStatus"), 0x1Fu);
        const unsigned long view = NumberOf(entry.Get(), L"assignedApplicationViewId");
        EXPECT_GE(view, 1001u);
        EXPECT_LE(view, 1006u);
    }
}

TEST_F(BusinessObjectTest, SegmentsShowEveryHealthStateAndDevicesAgreeWithTheirViewData) {
    const auto statuses = EntryStatuses();
    // Each flag needs at least one segment in that state; changing the simulated module so that a
    // state disappears fails here.
    bool healthy = false, preAlert = false, alert = false, failed = false;
    for (int segment = 1; segment <= 8; ++segment) {
        // A missing segment makes at() throw, which fails the test instead of passing as a healthy
        // 0.
        const unsigned long bits = statuses.at(Tag(segment, 0));
        healthy = healthy || bits == 0;
        // A pre-alert counts here when nothing worse is set: 0x04 qualifies, while 0x0C does not,
        // because its 0x08 is an alert bit. This requires a segment that shows the pre-alert by
        // itself.
        preAlert = preAlert || ((bits & kPreAlertBits) != 0 && (bits & (kAlertBits | kFailureBit)) == 0);
        alert = alert || (bits & kAlertBits) != 0;
        failed = failed || (bits & kFailureBit) != 0;
    }
    EXPECT_TRUE(healthy);
    EXPECT_TRUE(preAlert);
    EXPECT_TRUE(alert);
    EXPECT_TRUE(failed);

    // What the tree shows for an entry is what the entry's view reads.
    for (const auto& [tag, bits] : statuses) {
        // Splits the tag back into its halves: 196610 gives block 3 and device 2. Blocks outside 1
        // to 8 are skipped, so the comparison covers segments and their devices.
        const int blockIndex = static_cast<int>(tag >> 16);
        if (blockIndex < 1 || blockIndex > 8) {
            continue;
        }
        // Mode 0 asks for the parameter page and mode 2 for the diagnosis page; both must carry
        // the status shown in the tree.
        for (const int mode : {0, 2}) {
            const XmlTestDocument data =
                ViewData(Description(blockIndex, static_cast<int>(tag & 0xFFFF), mode));
            const auto root = data.Node(L"./ViewData");
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(NumberOf(root.Get(), L"alertStatus"), bits) << "tag " << tag << " mode " << mode;
        }
    }
}

TEST_F(BusinessObjectTest, EveryDevicePageHasRowsItsPagePlacesUnderTheSameTags) {
    // The types each page lays out; a page builds its rows from its first answer and fills them by tag
    // afterwards, so every device of a page must answer the same tags.
    const std::set<std::wstring> diagnosisTypes = {L"QVXDiagnosisParamControl", L"QVXTextControl",
                                                   L"QVXButtonControl"};
    const std::set<std::wstring> parameterTypes = {L"QVXParamControl", L"QVXTextControl",
                                                   L"QVXButtonControl"};
    const std::set<std::wstring> resourceTypes = {L"QVXValueControl", L"QVXTextControl"};
    // Holds, per data mode, the row tags of the first device visited, which serve as the reference
    // for the devices after it.
    std::map<int, std::vector<std::wstring>> deviceTags;
    // Checks the row types of one page and hands back the row tags in document order, for callers
    // that compare pages. The trace adds the description to any failure inside, which would
    // otherwise not say which page it came from.
    const auto check = [&](int blockIndex, int deviceIndex, int mode, const std::set<std::wstring>& types) {
        SCOPED_TRACE(Description(blockIndex, deviceIndex, mode));
        const XmlTestDocument data = ViewData(Description(blockIndex, deviceIndex, mode));
        const auto rows = data.Nodes(L"/ViewData/ControlData");
        EXPECT_GE(rows.size(), 2u);
        std::vector<std::wstring> tags;
        for (const auto& row : rows) {
            EXPECT_TRUE(types.contains(AttributeOf(row.Get(), L"controlType")))
                << testing::PrintToString(AttributeOf(row.Get(), L"controlType"));
            tags.push_back(AttributeOf(row.Get(), L"tag"));
        }
        return tags;
    };
    for (const auto& [tag, bits] : EntryStatuses()) {
        const int blockIndex = static_cast<int>(tag >> 16);
        const int deviceIndex = static_cast<int>(tag & 0xFFFF);
        // Device 0 is the segment itself, whose page is not a device page.
        if (blockIndex < 1 || blockIndex > 8 || deviceIndex == 0) {
            continue;
        }
        for (const int mode : {0, 2}) {
            const auto tags =
                check(blockIndex, deviceIndex, mode, mode == 0 ? parameterTypes : diagnosisTypes);
            // emplace stores the tags when the mode is new and otherwise leaves the stored ones
            // alone, with first pointing at them either way. The first device is thus compared
            // with itself and later ones with it. Comparing vectors makes the order of rows count
            // too.
            const auto [first, added] = deviceTags.emplace(mode, tags);
            EXPECT_EQ(tags, first->second) << "the same rows on every device";
        }
    }
    // Two entries show that the loop reached devices in both modes; with no devices at all the
    // comparisons above would not have run.
    EXPECT_EQ(deviceTags.size(), 2u);
    // The transducer block shares the device pages' control types, while the resource block has
    // its own set, the same in both modes. Their tags are not compared with anything.
    check(10, 0, 0, parameterTypes);
    check(10, 0, 2, diagnosisTypes);
    check(9, 0, 0, resourceTypes);
    check(9, 0, 2, resourceTypes);
}

TEST_F(BusinessObjectTest, HomeViewDataFillsEveryRowOfTheTableInAgreementWithTheNavigation) {
    const auto statuses = EntryStatuses();
    const XmlTestDocument data = ViewData(Description(11, 0, 0));
    // Selects the attribute node itself, so the check is for its presence, whatever its value.
    ASSERT_NE(data.Node(L"./ViewData/@alertStatus"), nullptr);
    // Keyed by block index because the table is looked up by block, independent of the order in
    // which the rows arrive.
    std::map<unsigned long, com::Ptr<IXMLDOMNode>> rows;
    for (const auto& row : data.Nodes(L"//ControlData")) {
        EXPECT_TRUE(rows.emplace(NumberOf(row.Get(), L"blockIndex"), row).second) << "one row per block";
    }
    ASSERT_EQ(rows.size(), 10u);
    // Together with the size check this pins the exact set of rows: 0, 1 to 8, and 10. Block 9 has
    // no row under that number.
    for (const unsigned long blockIndex : {0ul, 10ul, 1ul, 2ul, 3ul, 4ul, 5ul, 6ul, 7ul, 8ul}) {
        ASSERT_EQ(rows.count(blockIndex), 1u) << blockIndex;
        IXMLDOMNode* row = rows[blockIndex].Get();
        EXPECT_FALSE(AttributeOf(row, L"label").empty());
        EXPECT_FALSE(AttributeOf(row, L"blockTag").empty());
        // The result is dropped on purpose: the call asserts that the status is numeric. Row 0
        // gets no comparison with the tree, unlike the segments and block 10.
        NumberOf(row, L"alertStatus");
        if (blockIndex >= 1 && blockIndex <= 8) {
            EXPECT_NE(AttributeOf(row, L"segmentTag"), L"<absent>");
            // Tag(n, 0) is the segment's own entry, so the table and the tree must show the same
            // bits for it.
            EXPECT_EQ(NumberOf(row, L"alertStatus"), statuses.at(Tag(static_cast<int>(blockIndex), 0)));
        }
    }
    EXPECT_EQ(NumberOf(rows[10].Get(), L"alertStatus"), statuses.at(Tag(10, 0)));
}

TEST_F(BusinessObjectTest, EveryOtherViewGetsAViewDataRootWithAnAlertStatus) {
    // Includes indices that match nothing in the tree: device 9, where segments have at most five
    // devices, and block 12. Such well-formed requests still succeed with a usable root, unlike
    // the malformed ones in a later test.
    static constexpr const wchar_t* kDescriptions[] = {
        L"<ViewDescription blockIndex='9' deviceIndex='0' dataMode='0' paramID='0'/>",
        L"<ViewDescription blockIndex='9' deviceIndex='0' dataMode='2' paramID='0'/>",
        L"<ViewDescription blockIndex='10' deviceIndex='0' dataMode='0' paramID='0'/>",
        L"<ViewDescription blockIndex='3' deviceIndex='0' dataMode='0' paramID='0'/>",
        L"<ViewDescription blockIndex='1' deviceIndex='9' dataMode='2' paramID='0'/>",
        L"<ViewDescription blockIndex='12' deviceIndex='0' dataMode='0' paramID='0'/>",
        L"<ViewDescription blockIndex='0' deviceIndex='0' dataMode='0' paramID='0'/>",
    };
    for (const wchar_t* description : kDescriptions) {
        const XmlTestDocument data = ViewData(description);
        EXPECT_EQ(data.RootName(), L"ViewData") << testing::PrintToString(std::wstring(description));
        NumberOf(data.Node(L"./ViewData").Get(), L"alertStatus");
    }
    // The segment pages offer the monitor-only switch.
    const XmlTestDocument segment = ViewData(Description(3, 0, 0));
    EXPECT_EQ(AttributeOf(segment.Node(L"./ViewData").Get(), L"showmonitoronly"), L"1");
    EXPECT_EQ(AttributeOf(segment.Node(L"./ViewData").Get(), L"monitoronlychecked"), L"0");
}

TEST_F(BusinessObjectTest, GraphDataGivesEachQuantityAValueAndFourOrderedLimits) {
    // The graph page writes its description with blanks of its own and asks with its own target.
    const XmlTestDocument data = ViewData(
        L"<ViewDescription blockIndex='7' deviceIndex ='0' dataMode='3' paramID='0' />", kGraphTarget);
    // Takes all child elements whatever their names, so an added quantity is checked without a
    // change here.
    const auto quantities = data.Nodes(L"//ViewData/*");
    ASSERT_GE(quantities.size(), 3u);
    bool aboveHighLimit = false;
    for (const auto& quantity : quantities) {
        EXPECT_FALSE(AttributeOf(quantity.Get(), L"label").empty());
        std::map<std::wstring, double> numbers;
        for (const wchar_t* name : {L"value", L"highLimit", L"prehighLimit", L"lowLimit", L"prelowLimit"}) {
            // Strict parsing refuses text that is not a number, including the marker for a missing
            // attribute. The assertion stops the test there, so the comparisons below find all
            // five numbers filled in.
            const auto number = StrictDouble(AttributeOf(quantity.Get(), name));
            ASSERT_TRUE(number.has_value()) << testing::PrintToString(std::wstring(name));
            // Values and limits share one scale from 0 to 1, which lets them be compared with each
            // other directly.
            EXPECT_GE(*number, 0.0);
            EXPECT_LE(*number, 1.0);
            numbers[name] = *number;
        }
        // The limits must rise strictly: low, pre-low, pre-high, high. Equal neighbours fail, so
        // no band between two limits can be empty.
        EXPECT_LT(numbers[L"lowLimit"], numbers[L"prelowLimit"]);
        EXPECT_LT(numbers[L"prelowLimit"], numbers[L"prehighLimit"]);
        EXPECT_LT(numbers[L"prehighLimit"], numbers[L"highLimit"]);
        aboveHighLimit = aboveHighLimit || numbers[L"value"] > numbers[L"highLimit"];
    }
    // Segment 7 is in high alert, and its graph shows why.
    EXPECT_TRUE(aboveHighLimit);
    // Ties the graph to the tree: the value above the high limit has to go with bit 0x08 in the
    // segment's entry.
    EXPECT_NE(EntryStatuses().at(Tag(7, 0)) & 0x08u, 0u);
}

TEST_F(BusinessObjectTest, SelfTestReportsItsFailedTestsToTheSelfTestViewAndTheTransducerPages) {
    // Mode 1 on the transducer block is the self-test view; mode 2 below is its diagnosis page,
    // which embeds the same result in an element of its own.
    const XmlTestDocument selfTest = ViewData(Description(10, 0, 1));
    EXPECT_EQ(NumberOf(selfTest.Node(L"./ViewData").Get(), L"alertStatus"), 1u);
    const auto failed = selfTest.Nodes(L"./ViewData//FailedTest");
    ASSERT_FALSE(failed.empty());
    EXPECT_FALSE(AttributeOf(failed[0].Get(), L"result").empty());

    const XmlTestDocument diagnosis = ViewData(Description(10, 0, 2));
    const auto block = diagnosis.Node(L"./ViewData/SelfTestData");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(NumberOf(block.Get(), L"alertStatus"), 1u);
    // The leading dot keeps the search inside this element. Without it the path would start from
    // the document root and count failed tests elsewhere in the page too.
    EXPECT_EQ(XmlTestDocument::Nodes(block.Get(), L".//FailedTest").size(), failed.size());
}

TEST_F(BusinessObjectTest, DescriptionsThatAreNotViewDescriptionsFailTheCall) {
    // One kind of defect per case: no text, an index that is not a number, a missing device index,
    // an element name in the wrong case, and a tag that is not closed.
    static constexpr const wchar_t* kDescriptions[] = {
        L"",
        L"<ViewDescription blockIndex='x' deviceIndex='0' dataMode='0'/>",
        L"<ViewDescription blockIndex='1' dataMode='0'/>",
        L"<viewDescription blockIndex='1' deviceIndex='0' dataMode='0'/>",
        L"<ViewDescription blockIndex='1' deviceIndex='0' dataMode='0'",
    };
    for (const wchar_t* description : kDescriptions) {
        com::Bstr viewData;
        EXPECT_TRUE(FAILED(data_->GetViewData(kTarget, com::Bstr(description).Get(), viewData.Out())))
            << testing::PrintToString(std::wstring(description));
        // The out pointer must stay null on failure, so a caller has nothing to free or parse.
        EXPECT_EQ(viewData.Get(), nullptr);
    }
    // Rejected requests do not count: the counter stands for descriptions that were accepted.
    EXPECT_EQ(object_->ViewDataRequests(), 0);
}

TEST_F(BusinessObjectTest, MonitoringOneSegmentMarksItsEntryAndItsDataUntilSwitchedOff) {
    // Collects the tags of all monitored entries from a fresh navigation. Comparing the whole set
    // catches an extra marked entry as well as a missing one.
    const auto monitored = [&] {
        std::set<unsigned long> tags;
        const XmlTestDocument navigation = Navigation();
        for (const auto& entry : navigation.Nodes(L"//Entry[@Monitored='1']")) {
            tags.insert(NumberOf(entry.Get(), L"tag"));
        }
        return tags;
    };
    // Starts as false, so the check for true shows that the command wrote its result.
    VARIANT_BOOL result = VARIANT_FALSE;
    ASSERT_EQ(data_->ExecuteCommand(kTarget, 29, com::Bstr(L"<MonitorOnly checked='1' block='4'  />").Get(),
                                    &result),
              S_OK);
    EXPECT_EQ(result, VARIANT_TRUE);
    EXPECT_EQ(monitored(), std::set<unsigned long>{Tag(4, 0)});
    EXPECT_EQ(AttributeOf(ViewData(Description(4, 0, 0)).Node(L"./ViewData").Get(), L"monitoronlychecked"),
              L"1");

    // Switches to segment 6 without turning segment 4 off first. The expected set holds 6 alone,
    // so monitoring moves: at most one segment is monitored at a time.
    ASSERT_EQ(data_->ExecuteCommand(kTarget, 29, com::Bstr(L"<MonitorOnly checked='1' block='6'  />").Get(),
                                    &result),
              S_OK);
    EXPECT_EQ(monitored(), std::set<unsigned long>{Tag(6, 0)});

    // Switching off uses command 30 and names no block, because there is just one monitored
    // segment to clear. Block 6 is checked afterwards since it was the last one marked.
    ASSERT_EQ(data_->ExecuteCommand(kTarget, 30, com::Bstr(L"<MonitorOnly checked='0' />").Get(), &result),
              S_OK);
    EXPECT_TRUE(monitored().empty());
    EXPECT_EQ(AttributeOf(ViewData(Description(6, 0, 2)).Node(L"./ViewData").Get(), L"monitoronlychecked"),
              L"0");
}

TEST_F(BusinessObjectTest, AgreesToEveryRequestAndRecordsTheCalls) {
    bool closeRequested = false;
    // The handler refers to a local of this test while object_ lives on in the fixture, so no
    // close request may arrive after the body has ended.
    object_->SetCloseRequestHandler([&] { closeRequested = true; });

    VARIANT_BOOL flag = VARIANT_FALSE;
    const com::Bstr progId(L"QVXR512KDTM_DiagnosisUI.UICtrl");
    const com::Bstr invokeId(L"{invoke}");
    ASSERT_EQ(com::Query<IDtmUiRegistration>(object_->Unknown())
                  ->RegisterUI(progId.Get(), invokeId.Get(), nullptr, VARIANT_TRUE, &flag),
              S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);

    com::Bstr answer;
    ASSERT_EQ(data_->WriteValue(kTarget, 3011, com::Bstr(L"6.5").Get(), answer.Out()), S_OK);
    EXPECT_EQ(answer.Str(), L"") << "an empty answer takes the value";

    // Starts at 0 so that the 6 must come from the call; 6 is IDYES in the Windows API.
    long reply = 0;
    ASSERT_EQ(com::Query<IDtmUiMessageBox>(object_->Unknown())
                  ->ShowMessageBox(0, com::Bstr(L"Title").Get(), com::Bstr(L"Text").Get(), 4, 5, &reply),
              S_OK);
    EXPECT_EQ(reply, 6) << "yes";

    ASSERT_EQ(com::Query<IDtmUiHelp>(object_->Unknown())->ShowHelp(com::Bstr(L"14").Get()), S_OK);
    const auto method = com::Query<IDtmUiMethod>(object_->Unknown());
    // Reset because the registration above left it true, which would hide a StartMethod that did
    // not write its result.
    flag = VARIANT_FALSE;
    ASSERT_EQ(method->StartMethod(progId.Get(), com::Bstr(L"m_segm_alarms_optimization_3").Get(), &flag),
              S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    ASSERT_EQ(method->SendMethodData(com::Bstr(L"<MethodView/>").Get(), &flag), S_OK);
    ASSERT_EQ(method->AbortMethod(com::Bstr(L"").Get(), &flag), S_OK);

    // A data change answers the data of the view last asked for.
    ViewData(Description(3, 2, 0));
    long next = 0;
    com::Bstr update;
    ASSERT_EQ(data_->GetUpdateData(kTarget, 12, &next, update.Out()), S_OK);
    // The object answers the number after the one it was given, 12 giving 13. The status below
    // belongs to device 2 of segment 3, requested just before, as the update call itself names no
    // view.
    EXPECT_EQ(next, 13);
    EXPECT_EQ(NumberOf(XmlTestDocument(update.View()).Node(L"./ViewData").Get(), L"alertStatus"), 0x08u);

    ASSERT_EQ(services_->RequestCloseUI(invokeId.Get()), S_OK);
    EXPECT_TRUE(closeRequested);
    ASSERT_EQ(services_->UnregisterUI(invokeId.Get(), VARIANT_TRUE, &flag), S_OK);

    // The full list in call order, so an unexpected, missing or moved record fails. VARIANT_TRUE
    // is written as "true", and an empty argument leaves the parentheses empty. A new call added
    // to this test needs its line at the matching place.
    const std::vector<std::wstring> expected = {
        L"RegisterUI(QVXR512KDTM_DiagnosisUI.UICtrl, {invoke}, true)",
        L"WriteValue(2, 3011, 6.5)",
        L"ShowMessageBox(0, Title, Text, 4, 5)",
        L"ShowHelp(14)",
        L"StartMethod(QVXR512KDTM_DiagnosisUI.UICtrl, m_segm_alarms_optimization_3)",
        L"SendMethodData(<MethodView/>)",
        L"AbortMethod()",
        L"GetViewData(2, " + Description(3, 2, 0) + L")",
        L"GetUpdateData(2, 12)",
        L"RequestCloseUI({invoke})",
        L"UnregisterUI({invoke}, true)",
    };
    EXPECT_EQ(object_->Calls(), expected);
    // The update data repeated the last view without counting as a request for one, hence 1 and
    // not 2.
    EXPECT_EQ(object_->ViewDataRequests(), 1);
}

TEST_F(BusinessObjectTest, ADemoLeftOpenKeepsOnlyItsLatestCalls) {
    // The control asks for updates on every tick of its refresh timer, for days.
    long next = 0;
    // Twice the limit forces old records out. No view has been requested in this test, so it also
    // shows that an update call succeeds before the first view request.
    for (long number = 0; number < static_cast<long>(demo::kRecordsKept) * 2; ++number) {
        com::Bstr update;
        ASSERT_EQ(data_->GetUpdateData(kTarget, number, &next, update.Out()), S_OK);
    }
    const std::vector<std::wstring>& calls = object_->Calls();
    EXPECT_LE(calls.size(), demo::kRecordsKept);
    // The lower bound leaves room for dropping old records in batches, while a log emptied down to
    // a few lines would fail.
    EXPECT_GE(calls.size(), demo::kRecordsKept / 2);
    ASSERT_FALSE(calls.empty());
    // The loop ends one below twice the limit; with a limit of 100 the last record would carry
    // 199. The newest record must survive the trimming.
    EXPECT_EQ(calls.back(), L"GetUpdateData(2, " + std::to_wstring(demo::kRecordsKept * 2 - 1) + L")");
}

}  // namespace
