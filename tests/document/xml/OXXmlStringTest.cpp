/*
 * Checks COXXmlString through its public methods, comparing results as C strings so that a wrong
 * character or a misplaced terminator shows. Most cases work on strings that hold their own text;
 * the last one starts from a buffer handed over with Borrow and follows it through a change and a
 * move. The cases share no state and can run in any order. Where an operation has many inputs, a
 * local table pairs them with the expected results.
 */
#include "document/xml/OXXmlString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlString, NullAndEmptyAreTheEmptyString)
{
    COXXmlString text;
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(text.GetString(), "");
    text.Assign(nullptr);
    EXPECT_STREQ(text.GetString(), "");
    // The count must not make Append read through the null pointer.
    text.Append(nullptr, 5);
    EXPECT_EQ(text.GetLength(), 0);
}

TEST(XmlString, AssignAndAppend)
{
    COXXmlString text("abc");
    text.Append('d');
    text.Append("ef");
    text.Append("ghij", 2);
    text.Append(COXXmlString("!"));
    EXPECT_STREQ(text.GetString(), "abcdefgh!");
    text.Assign("xyz", 2);
    EXPECT_STREQ(text.GetString(), "xy");
    // A count beyond the text stops at its end.
    text.Assign("q", 100);
    EXPECT_STREQ(text.GetString(), "q");
    EXPECT_EQ(text.GetLength(), 1);
}

TEST(XmlString, AppendAndAssignFromItself)
{
    COXXmlString text("abcdefghij");
    // The source is the string's own buffer. Growing from 10 to 20 characters may move that
    // buffer, so the old one must stay readable until the copy is done.
    text.Append(text.GetString());
    EXPECT_STREQ(text.GetString(), "abcdefghijabcdefghij");
    text.Append(text);
    EXPECT_EQ(text.GetLength(), 40);
    // Source and target overlap here: characters 3 to 6 move to the front of the same text.
    text.Assign(text.GetString() + 3, 4);
    EXPECT_STREQ(text.GetString(), "defg");
}

TEST(XmlString, GrowsByCharactersToLongText)
{
    COXXmlString text;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        text.Append(c);
        expected += c;
    }
    EXPECT_EQ(text.GetString(), expected);
    EXPECT_GE(text.GetCapacity(), text.GetLength());
}

TEST(XmlString, SetCapacity)
{
    COXXmlString text("abcdef");
    text.SetCapacity(3);
    EXPECT_STREQ(text.GetString(), "abc");
    // The capacity counts characters without the terminator: 3 kept "abc" whole. Raising it leaves
    // the text alone.
    text.SetCapacity(50);
    EXPECT_EQ(text.GetCapacity(), 50);
    EXPECT_STREQ(text.GetString(), "abc");
    text.SetCapacity(0);
    EXPECT_EQ(text.GetCapacity(), 0);
    EXPECT_STREQ(text.GetString(), "");
}

TEST(XmlString, Trim)
{
    // Vertical tab and form feed count as white space, but the byte 0xA0 does not. Blanks inside
    // the text stay.
    const struct
    {
        const char* Text;
        const char* Left;
        const char* Right;
        const char* Both;
    } cases[] = {
        {"  a b \t\r\n", "a b \t\r\n", "  a b", "a b"},
        {" \v\f ", "", "", ""},
        {"x", "x", "x", "x"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const auto& c : cases) {
        COXXmlString left(c.Text), right(c.Text), both(c.Text);
        left.TrimLeft();
        right.TrimRight();
        both.Trim();
        EXPECT_STREQ(left.GetString(), c.Left);
        EXPECT_STREQ(right.GetString(), c.Right);
        EXPECT_STREQ(both.GetString(), c.Both);
    }
}

TEST(XmlString, Compare)
{
    const COXXmlString name("Task");
    EXPECT_EQ(name.Compare("Task", true), 0);
    EXPECT_NE(name.Compare("TASK", true), 0);
    EXPECT_EQ(name.Compare("TASK", false), 0);
    EXPECT_NE(name.Compare("Tasks", false), 0);
    EXPECT_NE(name.Compare(nullptr, false), 0);
    // An empty string is unequal even to "", so a result of 0 implies that there is text.
    EXPECT_NE(COXXmlString().Compare("", false), 0);
    // Bytes above 0x7F have no other letter case.
    EXPECT_NE(COXXmlString("\xE9").Compare("\xC9", false), 0);
}

TEST(XmlString, GetField)
{
    const COXXmlString text("1,22,,333");
    // Indexes start at 0. Field 2 is empty between two commas, and 4 and 5 lie past the end; the
    // results look the same.
    const char* expected[] = {"1", "22", "", "333", "", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(text.GetField(i, ',').GetString(), expected[i]) << i;
    EXPECT_STREQ(text.GetField(-1, ',').GetString(), "");
    EXPECT_STREQ(COXXmlString().GetField(0, ',').GetString(), "");
    EXPECT_STREQ(text.GetField(0, ';').GetString(), "1,22,,333");
}

TEST(XmlString, CopyAndMove)
{
    COXXmlString original("text");
    COXXmlString copy(original);
    copy.Append('!');
    EXPECT_STREQ(original.GetString(), "text");
    COXXmlString moved(std::move(copy));
    EXPECT_STREQ(moved.GetString(), "text!");
    original = moved;
    EXPECT_STREQ(original.GetString(), "text!");
    COXXmlString& same = original;
    // Self-assignment must keep the text, which releasing the old buffer before copying would
    // lose.
    original = same;
    EXPECT_STREQ(original.GetString(), "text!");
}

// A borrowed text is never written: each change works on a copy of its own.
TEST(XmlString, BorrowedTextIsCopiedBeforeAnyChange)
{
    const struct
    {
        const char* Name;
        void (*Change)(COXXmlString&);
        const char* Result;
    } cases[] = {
        {"AppendCharacter", [](COXXmlString& s) { s.Append('!'); }, " stored text !"},
        {"AppendText", [](COXXmlString& s) { s.Append("++"); }, " stored text ++"},
        {"AssignOwnPart", [](COXXmlString& s) { s.Assign(s.GetString() + 1, 6); }, "stored"},
        {"Trim", [](COXXmlString& s) { s.Trim(); }, "stored text"},
        {"Clear", [](COXXmlString& s) { s.Clear(); }, ""},
        {"SetCapacity", [](COXXmlString& s) { s.SetCapacity(4); }, " sto"},
        {"Empty", [](COXXmlString& s) { s.Empty(); }, ""},
    };
    const char storage[] = " stored text ";
    for (const auto& c : cases) {
        COXXmlString text;
        // The length leaves out the terminator: 14 bytes of storage give 13 characters.
        text.Borrow(storage, static_cast<std::int32_t>(sizeof storage - 1));
        // This compares addresses, not characters: until the first change, GetString returns the
        // borrowed buffer itself.
        EXPECT_EQ(text.GetString(), storage) << c.Name;
        c.Change(text);
        EXPECT_STREQ(text.GetString(), c.Result) << c.Name;
        EXPECT_STREQ(storage, " stored text ") << c.Name;
        COXXmlString moved(std::move(text));
        EXPECT_STREQ(moved.GetString(), c.Result) << c.Name;
    }
}

} // namespace
