#include <windows.h>

#include <gtest/gtest.h>

#include "framework/controls/CChoiceCollection.h"
#include "framework/support/Xml.h"
#include "platform/com/Object.h"

namespace {

CChoiceCollection Make(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries) {
    CChoiceCollection choices;
    for (const auto& [caption, tag] : entries) {
        choices.Add(CChoice(caption, tag));
    }
    return choices;
}

TEST(CChoiceCollectionTest, AnIndexOutsideTheListAnswersTheDefaultEntry) {
    CChoiceCollection choices = Make({{L"Off", L"0"}, {L"On", L"1"}});
    choices.FindByTag(L"1");
    for (const int index : {-1, 2, 1000}) {
        const CChoice& entry = choices.GetAt(index);
        EXPECT_TRUE(entry.IsEmpty()) << index;
        EXPECT_EQ(entry.GetCaption(), L"") << index;
        EXPECT_EQ(entry.GetTag(), L"") << index;
        EXPECT_TRUE(CChoice(entry).IsEmpty()) << "a copy keeps the flag";
    }
    EXPECT_EQ(choices.GetSelectedIndex(), 1) << "GetAt never changes the selection";
    EXPECT_FALSE(choices.GetAt(0).IsEmpty());
    EXPECT_EQ(CChoiceCollection().GetCount(), 0);
}

TEST(CChoiceCollectionTest, FindByTagComparesWholeTextsAndRecordsTheFirstMatch) {
    CChoiceCollection choices = Make({{L"Zero", L"0"}, {L"One", L"1"}, {L"Again one", L"1"}, {L"None", L""}});
    struct Case {
        const wchar_t* text;
        int index;
    };
    const Case cases[] = {{L"1", 1}, {L"01", -1}, {L"1 ", -1}, {L"0", 0}, {L"", 3}, {L"one", -1}};
    for (const Case& c : cases) {
        choices.FindByTag(L"0");  // a match before, so that a miss must clear it
        EXPECT_EQ(choices.FindByTag(c.text), c.index) << c.text;
        EXPECT_EQ(choices.GetSelectedIndex(), c.index) << c.text;
    }
    EXPECT_EQ(CChoiceCollection().FindByTag(L""), -1);
}

TEST(CChoiceCollectionTest, AddClearAndAssignKeepSeparateCopies) {
    CChoiceCollection source;
    EXPECT_EQ(source.Add(CChoice(L"A", L"a")), 0);
    EXPECT_EQ(source.Add(CChoice(L"B", L"b")), 1);
    source.FindByTag(L"b");
    source.Clear();
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(source.GetSelectedIndex(), 1) << "Clear leaves the selection";
    EXPECT_EQ(source.Add(CChoice(L"C", L"c")), 0);
    source.FindByTag(L"missing");

    CChoiceCollection copy = Make({{L"X", L"x"}});
    copy.FindByTag(L"x");
    copy.Assign(source);
    EXPECT_EQ(copy.GetSelectedIndex(), -1) << "the selection is copied, -1 included";
    EXPECT_TRUE(copy == source);
    source.Add(CChoice(L"D", L"d"));
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetAt(0).GetCaption(), L"C");
    copy.Assign(copy);
    EXPECT_EQ(copy.GetCount(), 1);
}

TEST(CChoiceCollectionTest, EqualityWeighsTagsAndCaptionsInOrderOnly) {
    struct Case {
        CChoiceCollection other;
        bool equal;
        const char* what;
    };
    const CChoiceCollection base = Make({{L"Off", L"0"}, {L"On", L"1"}});
    CChoiceCollection selected = Make({{L"Off", L"0"}, {L"On", L"1"}});
    selected.FindByTag(L"1");
    const Case cases[] = {
        {Make({{L"Off", L"0"}, {L"On", L"1"}}), true, "same entries"},
        {std::move(selected), true, "another selected index"},
        {Make({{L"Off", L"0"}, {L"ON", L"1"}}), false, "another caption"},
        {Make({{L"Off", L"0"}, {L"On", L"2"}}), false, "another tag"},
        {Make({{L"On", L"1"}, {L"Off", L"0"}}), false, "another order"},
        {Make({{L"Off", L"0"}}), false, "fewer entries"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.what;
    }
}

TEST(CChoiceCollectionTest, ReadsEveryChoiceBelowTheElementInDocumentOrder) {
    const auto document = LoadXmlDocument(
        L"<Control><Choice caption='A' tag='a'/><Group><Choice caption='B' tag='b'><Choice tag='c'/></Choice>"
        L"</Group><Choice caption='D' tag=''/></Control>");
    com::Ptr<IXMLDOMElement> root;
    document->get_documentElement(root.GetAddressOf());
    const CChoiceCollection choices = CChoiceCollection::FromElement(root.Get());
    ASSERT_EQ(choices.GetCount(), 4);
    const wchar_t* captions[] = {L"A", L"B", L"", L"D"};
    const wchar_t* tags[] = {L"a", L"b", L"c", L""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(choices.GetAt(i).GetCaption(), captions[i]) << i;
        EXPECT_EQ(choices.GetAt(i).GetTag(), tags[i]) << i;
        EXPECT_EQ(choices.GetAt(i).GetValue(), 0) << i;
        EXPECT_FALSE(choices.GetAt(i).IsEmpty()) << i;
    }
}

}  // namespace
