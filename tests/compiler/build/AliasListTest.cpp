// The alias list and its line rules, the delimited-word search that alias
// expansion and label numbering share, and the compiled file's name.
#include "compiler/AliasList.h"
#include "compiler/BuildPipeline.h"
#include "compiler/Precompiler.h"
#include "framework/core/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives a miss its own text, so one string comparison checks both whether the name was found and
// which root it has.
std::string RootOf(const CAliasList& aliases, const char* name)
{
    CString root;
    return aliases.Lookup(name, root) ? root.Str() : "<none>";
}

TEST(AliasList, LooksNamesUpIgnoringCaseAndBrackets)
{
    CAliasList aliases;
    ASSERT_TRUE(aliases.SetAlias("projector", "vidoutput:1"));
    struct Case
    {
        const char* name;
        const char* root;
    } const cases[] = {
        {"projector", "vidoutput:1"},   {"PROJECTOR", "vidoutput:1"},
        {"[Projector]", "vidoutput:1"}, {"Pro[jec]tor", "vidoutput:1"},
        {"projectors", "<none>"},       {"", "<none>"},
    };
    // Brackets are ignored wherever they stand, so "Pro[jec]tor" finds "projector", but the rest
    // must match in full: "projectors" finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(RootOf(aliases, c.name), c.root) << c.name;
    // Starts out filled so that the check below shows a failed Lookup emptying the root rather
    // than leaving the caller's old text in it.
    CString root = "stale";
    EXPECT_FALSE(aliases.Lookup("screen", root));
    EXPECT_TRUE(root.IsEmpty());
}

TEST(AliasList, SetAliasRefusesBracketsAndNamesItHas)
{
    CAliasList aliases;
    EXPECT_TRUE(aliases.SetAlias("door", "diginput:1"));
    EXPECT_FALSE(aliases.SetAlias("DOOR", "diginput:2")) << "the first definition stays";
    // A single bracket is enough for a refusal, at the start or inside the name. Lookup ignores
    // brackets in the name it is asked for.
    EXPECT_FALSE(aliases.SetAlias("[gate]", "diginput:3"));
    EXPECT_FALSE(aliases.SetAlias("ga]te", "diginput:3"));
    EXPECT_EQ(aliases.GetCount(), 1);
    EXPECT_EQ(RootOf(aliases, "door"), "diginput:1");
}

// What the cell editor commits: the root keeps its blank, a line with a
// single word defines an alias with an empty name.
TEST(AliasList, LinesCommittedInTheEditor)
{
    // The keyword is taken in either case but needs a blank after it, so "aliasDoor" defines
    // nothing. A name from a line may carry brackets, which SetAlias would refuse: "[Gate]" is
    // stored as written.
    struct Case
    {
        const char* line;
        bool added;
        const char* name;
        const char* root;
    } const cases[] = {
        {"alias Door diginput:1", true, "Door", " diginput:1"},
        {"ALIAS Door diginput:1 extra", true, "Door", " diginput:1 extra"},
        {"alias lonely", true, "", "lonely"},
        {"alias ", false, "", ""},
        {"aliasDoor diginput:1", false, "", ""},
        {"set var:1 2", false, "", ""},
        {"alias [Gate] diginput:2", true, "[Gate]", " diginput:2"},
    };
    for (const Case& c : cases) {
        // A new list for each line, so that the count of one and the entry at index 0 can come
        // from this line alone.
        CAliasList aliases;
        EXPECT_EQ(aliases.AddFromLine(c.line) != FALSE, c.added) << c.line;
        if (!c.added) {
            EXPECT_EQ(aliases.GetCount(), 0) << c.line;
            continue;
        }
        ASSERT_EQ(aliases.GetCount(), 1) << c.line;
        EXPECT_EQ(aliases.GetAt(0).Name.Str(), c.name) << c.line;
        EXPECT_EQ(aliases.GetAt(0).Root.Str(), c.root) << c.line;
    }

    CAliasList aliases;
    ASSERT_TRUE(aliases.AddFromLine("alias Door diginput:1"));
    EXPECT_FALSE(aliases.AddFromLine("alias door diginput:9")) << "the name exists";
    EXPECT_EQ(RootOf(aliases, "door"), " diginput:1");
}

// The quick test a walk over every line makes first never turns away a line
// that the full rule gives the name, and turns away most others.
TEST(AliasList, MayDefineNeverRefusesALineThatDefinesTheName)
{
    // The two "T...r" lines differ in one byte above 0x7F, the lower and upper case of one letter
    // in Windows-1252. MayDefine has to accept whatever CompareNoCase treats as equal there too.
    const char* const lines[] = {
        "alias Door diginput:1", "ALIAS door x",   "alias DOOR  two blanks",
        "alias Doormat x",       "alias Do or",    "alias Door",
        "alias lonely",          "alias  x",       "alias [Door] x",
        "alias T\xFCr x",        "alias T\xDCR x", "ON Door",
        "alias Door\tx y",       "alias ",         "",
    };
    const char* const names[] = {"Door",   "door",   "Doormat", "Do",     "",
                                 "[Door]", "T\xFCr", "T\xDCR",  "lonely", "Door\tx"};
    for (const char* line : lines) {
        for (const char* name : names) {
            CString defined;
            CString root;
            const bool defines =
                CAliasList::ParseAliasLine(line, defined, root) && defined.CompareNoCase(name) == 0;
            // One direction is checked: MayDefine may say yes to a line that turns out not to
            // define the name, but a no to a defining line would make the walk miss an alias.
            if (defines) {
                EXPECT_TRUE(CAliasList::MayDefine(line, name))
                    << "\"" << line << "\" defines \"" << name << "\"";
            }
        }
    }
    // Without these refusals a MayDefine that answered yes to everything would pass the loop
    // above.
    EXPECT_FALSE(CAliasList::MayDefine("alias Gate diginput:2", "Door"));
    EXPECT_FALSE(CAliasList::MayDefine("alias Doormat x", "Door"));
    EXPECT_FALSE(CAliasList::MayDefine("ON Door", "Door"));
}

TEST(AliasList, RemovingALineTakesTheFirstExactName)
{
    CAliasList aliases;
    // Append takes a second name that differs just in case, which SetAlias would refuse; the
    // removal below needs such a pair.
    aliases.Append("Door", "diginput:1");
    aliases.Append("door", "diginput:2");
    aliases.Append("Gate", "diginput:3");

    aliases.RemoveFromLine("alias DOOR whatever");
    EXPECT_EQ(aliases.GetCount(), 3) << "names compare exactly when removed";
    aliases.RemoveFromLine("alias Door diginput:1");
    ASSERT_EQ(aliases.GetCount(), 2);
    EXPECT_EQ(RootOf(aliases, "DOOR"), "diginput:2")
        << "the later entry is found once the first goes";
    aliases.RemoveFromLine("Gate");
    EXPECT_EQ(RootOf(aliases, "gate"), "<none>") << "a line that is no alias line names the alias";
    // An alias line without a name removes nothing: "door" is the one entry left of the three.
    aliases.RemoveFromLine("alias ");
    EXPECT_EQ(aliases.GetCount(), 1);
}

TEST(FindDelimitedWord, OnlyWholeWordsOutsideQuotes)
{
    struct Case
    {
        const char* text;
        const char* word;
        int ordinal;
        int expected;
    } const cases[] = {
        {"start door", "door", 0, 6},
        {"start doorway door", "door", 0, 14},
        {"set \"door\" door", "door", 0, 11},
        {"say \"go door\" door", "door", 0, 14},
        {"trigger [door]", "[door]", 0, 8},
        {"trigger x:door,door)", "door", 1, 15},
        {"trigger (door)", "door", 0, 9},
        {"door", "door", 0, 0},
        {"doors", "door", 0, -1},
        {"START Door", "door", 0, -1},
        {"anything", "", 0, -1},
    };
    // Positions are zero-based and the ordinal counts whole-word hits from zero. In "trigger
    // x:door,door)" the hits stand at 10 and 15, so ordinal 1 gives 15. The search heeds case, and
    // an empty word is never found.
    for (const Case& c : cases)
        EXPECT_EQ(FindDelimitedWord(c.text, c.word, c.ordinal), c.expected)
            << c.text << " / " << c.word << " #" << c.ordinal;
}

// A GOTO keyword is a word of its own: not a part of "x:goto" or "[goto]",
// nor anything inside a string.
TEST(FindKeyword, OnlyKeywordsTheTokeniserSeparates)
{
    struct Case
    {
        const char* text;
        int ordinal;
        int expected;
    } const cases[] = {
        {"GOTO top", 0, 0},
        {"IF \"goto x\" GoTo y goto z", 0, 12},
        {"IF \"goto x\" GoTo y goto z", 1, 19},
        {"IF \"goto x\" GoTo y goto z", 2, -1},
        {"IF x:goto = 1 GOTO b", 0, 14},
        {"IF [goto] = 1 GOTO b", 0, 14},
        {"IF a GOTOx", 0, -1},
        {"IF a\tGOTO(b)", 0, 5},
        {"ON a;goto b", 0, 5},
    };
    // Unlike FindDelimitedWord, this search ignores case and does not split at a colon. In the
    // second text the quoted "goto" is not counted, so ordinal 0 gives 12, ordinal 1 gives 19 and
    // ordinal 2 finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(FindKeyword(c.text, "goto", c.ordinal), c.expected)
            << c.text << " #" << c.ordinal;
}

// In a double-byte code page a trail byte may look like "[", "\" or a quote
// mark's neighbours; only whole characters count.
TEST(FindDelimitedWord, TrailBytesAreNoDelimiters)
{
    // The code page chosen here outlasts the test, so it is set back at the end. The checks are
    // EXPECT, not ASSERT, so that a failure still reaches that line.
    CodePage::SelectForTesting(932);
    // 0x95 0x5B is one character whose trail byte is "[".
    EXPECT_EQ(FindDelimitedWord("\x95[door", "door", 0), -1);
    // The result counts bytes: two for the first character and one for the blank put "door" at 3.
    EXPECT_EQ(FindDelimitedWord("\x95[ door", "door", 0), 3);
    CodePage::SelectForTesting(0);
}

TEST(CompiledShowFileName, ReplacesTheExtensionOfTheFileNameOnly)
{
    struct Case
    {
        const char* source;
        const char* compiled;
    } const cases[] = {
        {"C:\\shows\\show.qvs", "C:\\shows\\show.qvd"},
        {"C:\\my.shows\\show", "C:\\my.shows\\show.qvd"},
        {"C:\\shows\\show.backup.qvs", "C:\\shows\\show.backup.qvd"},
        {"show", "show.qvd"},
        {"show.", "show.qvd"},
        {"/home/designer/v1.2/show", "/home/designer/v1.2/show.qvd"},
        {"C:.\\show", "C:.\\show.qvd"},
    };
    // A dot counts as the start of an extension only after the last separator, "/" or "\". The dot
    // in "v1.2" therefore stays and ".qvd" is appended, while the bare dot of "show." is replaced.
    for (const Case& c : cases)
        EXPECT_EQ(CompiledShowFileName(c.source).Str(), c.compiled) << c.source;
}

TEST(CompiledShowFileName, ATrailByteIsNoFolderSeparator)
{
    CodePage::SelectForTesting(932);
    // 0x95 0x5C is one character whose trail byte is "\": the dot before it
    // stands in the file name.
    EXPECT_EQ(CompiledShowFileName("C:\\a.b\x95\\c").Str(), "C:\\a.qvd");
    CodePage::SelectForTesting(0);
    // With the page set back, the same 0x5C is a separator: the dot now belongs to the folder, and
    // the file name "c" gets the extension.
    EXPECT_EQ(CompiledShowFileName("C:\\a.b\x95\\c").Str(), "C:\\a.b\x95\\c.qvd");
}

} // namespace
