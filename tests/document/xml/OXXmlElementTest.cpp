/*
 * Tests moving through and changing the tree that COXXmlParser builds. The XmlNavigation tests
 * start from a small document parsed anew in SetUp and look up elements by path and attributes by
 * name, with and without regard to letter case. The later tests make nodes by hand or mix them
 * into a parsed tree. Pointers into a tree hold only until the next ParseBuffer on the same
 * parser, which replaces the nodes.
 */
#include "document/xml/OXXmlParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Count has no quotes so that it is parsed as an integer, and its lower-case spelling in the
// second task serves the case-insensitive lookup.
const char kShow[] = "<QuivaneSourceFile Version=\"2.21\">"
                     "<Show>"
                     "<Options><Option Name=\"DyrnetPort\"><![CDATA[5501]]></Option></Options>"
                     "<Tasks>"
                     "<Task Name=\"First\" Count=7><Commands/></Task>"
                     "<Task Name=\"Second\" count=8/>"
                     "</Tasks>"
                     "</Show>"
                     "</QuivaneSourceFile>";

class XmlNavigation : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running on an incomplete tree.
    void SetUp() override { ASSERT_NE(parser.ParseBuffer(kShow), 0); }

    // The name of what the path finds from the root, or "null".
    std::string Find(const char* path, bool caseSensitive)
    {
        const COXXmlElement* found = parser.Root.FindElement(path, caseSensitive);
        return found != nullptr ? found->Text.GetString() : "null";
    }

    COXXmlParser parser;
};

TEST_F(XmlNavigation, FindElementFollowsBackslashPaths)
{
    // Each name is sought among the children of the element reached so far, starting below Root. A
    // middle name without a match, even an empty one, is passed over, but the last name must
    // match. A trailing backslash leaves an empty last name and so gives null, and "Show" alone
    // gives null because it is no direct child of Root.
    const struct
    {
        const char* Path;
        bool CaseSensitive;
        const char* Found;
    } cases[] = {
        {"QuivaneSourceFile", true, "QuivaneSourceFile"},
        {"quivanesourcefile", false, "QuivaneSourceFile"},
        {"quivanesourcefile", true, "null"},
        {"QuivaneSourceFile\\Show\\Tasks", true, "Tasks"},
        {"QUIVANESOURCEFILE\\show\\TASKS\\task", false, "Task"},
        // A name that matches nothing leaves the search where it was.
        {"QuivaneSourceFile\\Nothing\\Show", true, "Show"},
        {"Nothing\\QuivaneSourceFile", true, "QuivaneSourceFile"},
        {"QuivaneSourceFile\\Show\\Nothing", true, "null"},
        {"QuivaneSourceFile\\", true, "null"},
        {"QuivaneSourceFile\\\\Show", true, "Show"},
        {"", true, "null"},
        {"Show", true, "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.Path, c.CaseSensitive), c.Found) << c.Path;
    EXPECT_EQ(parser.Root.FindElement(nullptr, false), nullptr);
}

TEST_F(XmlNavigation, FindElementSkipsNodesOfOtherTypes)
{
    // This parse replaces the fixture's tree. Three other nodes with the text "Show" come before
    // the element, so a search by text alone would return the wrong one.
    ASSERT_NE(parser.ParseBuffer("<a>Show<!--Show--><![CDATA[Show]]><Show/></a>"), 0);
    COXXmlElement* show = parser.Root.FindElement("a\\Show", true);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Type, COXXmlNode::TypeElement);
    EXPECT_EQ(show->GetParentElement(), parser.Root.FindElement("a", true));
}

TEST_F(XmlNavigation, FindAttributeAndValueTexts)
{
    COXXmlElement* tasks = parser.Root.FindElement("QuivaneSourceFile\\Show\\Tasks", false);
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->Children.size(), 2u);
    // The casts are valid because both children of Tasks in kShow are elements.
    auto* first = static_cast<COXXmlElement*>(tasks->Children[0]);
    auto* second = static_cast<COXXmlElement*>(tasks->Children[1]);

    COXXmlAttribute* name = first->FindAttribute("name", false);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ValueKind, COXXmlAttribute::KindString);
    EXPECT_STREQ(name->GetValueText(), "First");
    EXPECT_EQ(first->FindAttribute("name", true), nullptr);
    EXPECT_EQ(first->FindAttribute("Missing", false), nullptr);
    EXPECT_EQ(first->FindAttribute(nullptr, false), nullptr);

    COXXmlAttribute* count = first->FindAttribute("Count", true);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->ValueKind, COXXmlAttribute::KindInteger);
    EXPECT_EQ(count->IntValue, 7);
    EXPECT_STREQ(count->GetValueText(), "7");
    EXPECT_STREQ(second->FindAttribute("COUNT", false)->GetValueText(), "8");
    EXPECT_EQ(count->GetParentElement(), first);
}

TEST(XmlAttribute, ValueTextOfEveryKind)
{
    COXXmlAttribute attribute;
    EXPECT_EQ(attribute.Type, COXXmlNode::TypeAttribute);
    EXPECT_EQ(attribute.ValueKind, COXXmlAttribute::KindNone);
    EXPECT_STREQ(attribute.GetValueText(), "");
    EXPECT_EQ(attribute.GetParentElement(), nullptr);
    attribute.ValueKind = COXXmlAttribute::KindString;
    EXPECT_STREQ(attribute.GetValueText(), "");
    attribute.ValueKind = COXXmlAttribute::KindInteger;
    // Written as a difference because 2147483648 does not fit in an int. The text takes 11
    // characters plus the terminator.
    attribute.IntValue = -2147483647 - 1;
    EXPECT_STREQ(attribute.GetValueText(), "-2147483648");
}

TEST(XmlNode, SetTextReplacesText)
{
    COXXmlParser parser;
    ASSERT_NE(parser.ParseBuffer("<a><![CDATA[old]]></a>"), 0);
    COXXmlNode* data = parser.Root.FindElement("a", true)->Children.at(0);
    data->SetText("new text");
    EXPECT_STREQ(data->Text.GetString(), "new text");
    data->SetText(nullptr);
    EXPECT_STREQ(data->Text.GetString(), "");
}

TEST(XmlElement, EmptyElementNameNeverMatches)
{
    COXXmlElement element;
    auto* child = new COXXmlElement;
    // Adding to Children does not set Parent, so both links are made by hand.
    child->Parent = &element;
    element.Children.push_back(child);
    EXPECT_EQ(element.FindElement("x", false), nullptr);
    child->SetText("x");
    EXPECT_EQ(element.FindElement("x", false), child);
}

// The parser's tree and nodes a caller makes mix: each is freed the way it
// was made, and a parsed name that is renamed keeps its new text.
TEST(XmlElement, ParsedAndAddedNodesLiveTogether)
{
    COXXmlParser parser;
    ASSERT_NE(parser.ParseBuffer("<a><b/><b/></a>"), 0);
    COXXmlElement* a = parser.Root.FindElement("a", true);
    ASSERT_NE(a, nullptr);
    // Equal names are stored once.
    EXPECT_EQ(a->Children.at(0)->Text.GetString(), a->Children.at(1)->Text.GetString());
    // Both nodes share one stored name, so the new text must go elsewhere or the sibling would
    // change too.
    a->Children.at(0)->SetText("renamed");
    EXPECT_STREQ(a->Children.at(0)->Text.GetString(), "renamed");
    EXPECT_STREQ(a->Children.at(1)->Text.GetString(), "b");
    auto* added = new COXXmlElement;
    added->SetText("added");
    added->Parent = a;
    a->Children.push_back(added);
    EXPECT_EQ(parser.Root.FindElement("a\\added", true), added);
    // The new parse drops the old tree together with the added node, so a and added must not be
    // used after it.
    ASSERT_NE(parser.ParseBuffer("<c/>"), 0);
    EXPECT_NE(parser.Root.FindElement("c", true), nullptr);
}

} // namespace
