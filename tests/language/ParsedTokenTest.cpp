// The token's scratch words and its copy rule.
#include "language/ParsedToken.h"
#include "framework/core/CodePage.h"
#include "framework/core/Exception.h"

#include <gtest/gtest.h>

#include <utility>

#include <string>
#include <vector>

namespace {

// Puts one text through a fresh token and copies the words into standard strings, so EXPECT_EQ can
// compare whole vectors and print them. Text has to be set first, because SplitWords cuts that
// field.
std::vector<std::string> Split(const char* text)
{
    CParsedToken token;
    token.Text = text;
    token.SplitWords();
    std::vector<std::string> words;
    for (const CString& word : token.Words)
        words.push_back(word.Str());
    return words;
}

struct SplitCase
{
    const char* text;
    std::vector<std::string> words;
};

TEST(ParsedToken, SplitWordsCutsAtEveryDelimiter)
{
    // Colon, hyphen, dot and comma come back as words of their own. A delimiter at the start, or
    // right after another, leaves an empty word before it, but one at the end adds nothing: ":1"
    // gives three words and "A:" two.
    const SplitCase cases[] = {
        {"SCREEN:2-4.XPOS:1", {"SCREEN", ":", "2", "-", "4", ".", "XPOS", ":", "1"}},
        {"A::B", {"A", ":", "", ":", "B"}},
        {":1", {"", ":", "1"}},
        {"A:", {"A", ":"}},
        {"TASK:1,3", {"TASK", ":", "1", ",", "3"}},
        {"[VAR : 2]", {"VAR", ":", "2"}},
        {"", {}},
        {" [ ] ", {}},
        {"word", {"word"}},
        {"a\tb", {"a\tb"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Split(c.text), c.words) << c.text;
}

// In code page 932 ']' and '\' are trail bytes of some characters; removing
// brackets must leave those characters whole.
TEST(ParsedToken, SplitWordsKeepsDoubleByteCharacters)
{
    // The selection outlasts this call, so the test ends by selecting 0. The EXPECT macros carry
    // on after a mismatch, so that last line is still reached.
    CodePage::SelectForTesting(932);
    EXPECT_EQ(Split("\x83]\x83[:1"), (std::vector<std::string>{"\x83]\x83[", ":", "1"}));
    // The first and last brackets stand alone and go; the middle one is the second byte of 83 5D
    // and stays.
    EXPECT_EQ(Split("[\x83]]"), (std::vector<std::string>{"\x83]"}));
    CodePage::SelectForTesting(0);
}

TEST(ParsedToken, GetWordPastTheEndIsEmptyAndNegativeRaises)
{
    CParsedToken token;
    token.Text = "VAR:2";
    token.SplitWords();
    EXPECT_EQ(token.GetWord(0), CString("VAR"));
    EXPECT_EQ(token.GetWord(2), CString("2"));
    EXPECT_EQ(token.GetWord(3), CString(""));
    EXPECT_EQ(token.GetWord(1000), CString(""));
    bool raised = false;
    try {
        token.GetWord(-1);
    } catch (CInvalidArgException* exception) {
        // The exception is caught as a pointer, so the handler has to release it with Delete.
        raised = true;
        exception->Delete();
    }
    EXPECT_TRUE(raised);
}

// Words is scratch space: a copy takes every other field and keeps its own.
TEST(ParsedToken, CopiesLeaveWordsBehind)
{
    CParsedToken source;
    source.Type = OperandType::Var;
    source.Index = 4;
    source.HasProperty = true;
    source.PropertyId = PropertyId::Text;
    source.StringValue = "s";
    source.Text = "VAR:5.TEXT";
    source.EncodedWords.Add(0x00400009);
    source.SplitWords();

    const CParsedToken copy(source);
    EXPECT_EQ(copy.Words.GetSize(), 0);
    EXPECT_EQ(copy.Type, OperandType::Var);
    EXPECT_EQ(copy.Index, 4);
    EXPECT_TRUE(copy.HasProperty);
    EXPECT_EQ(copy.PropertyId, PropertyId::Text);
    EXPECT_EQ(copy.StringValue, CString("s"));
    EXPECT_EQ(copy.Text, CString("VAR:5.TEXT"));
    ASSERT_EQ(copy.EncodedWords.GetSize(), 1);
    EXPECT_EQ(copy.EncodedWords[0], 0x00400009u);

    // The target starts with three words of its own, while the source has five. Three must remain
    // afterwards, so Words no longer matches the new Text until SplitWords runs again.
    CParsedToken target;
    target.Text = "A:B";
    target.SplitWords();
    target = source;
    EXPECT_EQ(target.Words.GetSize(), 3);
    EXPECT_EQ(target.GetWord(2), CString("B"));
    EXPECT_EQ(target.Text, CString("VAR:5.TEXT"));

    // A move follows the same rule.
    CParsedToken moved(std::move(target));
    EXPECT_EQ(moved.Words.GetSize(), 0);
    EXPECT_EQ(moved.Text, CString("VAR:5.TEXT"));
    EXPECT_EQ(moved.StringValue, CString("s"));
    // ASSERT stops the test here if the array is empty, before element 0 is read.
    ASSERT_EQ(moved.EncodedWords.GetSize(), 1);
    EXPECT_EQ(moved.EncodedWords[0], 0x00400009u);
    CParsedToken assigned;
    assigned.Text = "A:B";
    assigned.SplitWords();
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Words.GetSize(), 3);
    EXPECT_EQ(assigned.Type, OperandType::Var);
    EXPECT_EQ(assigned.Text, CString("VAR:5.TEXT"));
}

TEST(ParsedToken, ComparisonOperatorsAreTypes23To29)
{
    CParsedToken token;
    // The loop passes 22 and 30, the neighbours of the operator range.
    for (int type = 0; type < 62; ++type) {
        token.Type = static_cast<OperandType>(type);
        EXPECT_EQ(token.IsComparisonOperator(), type >= 23 && type <= 29) << type;
    }
}

} // namespace
