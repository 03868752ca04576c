// What each operand word classifies as, and the operand words the show server
// reads for it. The expected words are the wire format: they are written out
// by hand here, never computed.
#include "language/ParsedCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Operand types have positive numbers in the table, so -1 can mark a refused word without a clash.
// ClassifyToken itself reports a refusal by returning 0.
constexpr int kRefused = -1;

// The token fields of a case; anything not named is 0 or false.
struct Fields
{
    // Indexes count from 0 while words count from 1, so VIDOUTPUT:3 expects 2. The designated
    // initialisers in kCases must name the fields in the order they are declared here, so moving a
    // field breaks rows that name it.
    int index = 0;
    bool indexVar = false;
    // Without a range this repeats index, and endVar repeats indexVar. With one it is the second
    // number less 1: 1-4 gives index 0 and end 3.
    int end = 0;
    bool endVar = false;
    bool range = false;
    // The value 0 means no property, and ExpectFields derives the expected HasProperty from it.
    int property = 0;
    // With a property, the first encoded word carries the flag 0x0040 in its upper half and the
    // second word is the property number. The third packs both ends of the resource index, so
    // SERPORT:2 gives 0x00010001. A property index adds a fourth word packed in the same way: 3-5
    // gives 0x00020004. The flag 0x0100 then marks a single property index and 0x0200 a range.
    int propertyIndex = 0;
    bool propertyIndexVar = false;
    int propertyEnd = 0;
    bool propertyEndVar = false;
    // Needed because propertyIndex 0 would also stand for the first item, so the number alone
    // can't show that the index is missing.
    bool hasPropertyIndex = false;
    bool propertyRange = false;
    // Signed, so FFFFFFFFh is -1 here but 0xFFFFFFFF among the words. A percentage is taken of 255
    // and cut to a whole number, 50% giving 127, and it stops at 255. A time holds two decimal
    // digits in each byte: 23:59:59:29 is 0x23595929.
    int value = 0;
    // The number with its point removed; digits says how many places follow the point. So -.25 is
    // -25 with 2 digits. In 1.2.3 the places count from the first point, which gives 123 with 2.
    int mantissa = 0;
    int digits = 0;
};

// The defaults let a refused row stop after its type, since the test reads nothing further from
// it.
struct ClassifyCase
{
    const char* word;
    int type; // kRefused when the word is no operand
    const char* text = "";
    Fields fields = {};
    // Outside the nibble format, the low half of the first word is the type, 47 being 0x2F, and
    // the upper half holds flags. For a reference without a property, 0x0010 marks a range, 0x0008
    // a variable index and 0x0002 a variable range end, so LVAR:2-GVAR:5 gives 0x001A. The index
    // follows in the upper half of the next word, and a range adds another word for its end: 1-4
    // gives 0x00000000 and 0x00030000.
    std::vector<DWORD> words = {};
};

// In the nibble rows the top two hex digits hold index and end while they are at most 15:
// HALCYRA:3 gives 22. A larger number leaves 0 there and follows as a full word, so 2-20 keeps its
// index 1 in the digit and puts 19 in the next word. The fourth hex digit adds up flags: 8 for an
// index and 2 for an end in a word of its own, 4 for a variable index, 1 for a variable end. The
// full word is why HALCYRA:65537 is accepted although VIDOUTPUT:65537 is not.
const ClassifyCase kCases[] = {
    // Integer operands: literals in every notation, directives, days, percentages.
    {"5", 1, "5", {.value = 5}, {0x00200001, 5, 0}},
    {" 5\t", 1, "5", {.value = 5}, {0x00200001, 5, 0}},
    {"0x1F", 1, "0x1F", {.value = 31}, {0x00200001, 31, 0}},
    {"$1F", 1, "$1F", {.value = 31}, {0x00200001, 31, 0}},
    {"1FH", 1, "1FH", {.value = 31}, {0x00200001, 31, 0}},
    {"#101", 1, "#101", {.value = 5}, {0x00200001, 5, 0}},
    {"beef", 1, "beef", {.value = 0}, {0x00200001, 0, 0}},
    {"FFFFFFFFh", 1, "FFFFFFFFh", {.value = -1}, {0x00200001, 0xFFFFFFFF, 0}},
    {"", 1, "", {}, {0x00200001, 0, 0}},
    {"True", 1, "True", {.value = 1}, {0x00200001, 1, 0}},
    {"serialbreak", 1, "serialbreak", {.value = -1}, {0x00200001, 0xFFFFFFFF, 0}},
    {"e", 1, "e", {.value = 1}, {0x00200001, 1, 0}},
    {"DMX512IN", 1, "DMX512IN", {.value = 1}, {0x00200001, 1, 0}},
    {"Friday", 1, "Friday", {.value = 6}, {0x00200001, 6, 0}},
    {"50%", 1, "50%", {.value = 127}, {0x00200001, 127, 0}},
    {"150%", 1, "150%", {.value = 255}, {0x00200001, 255, 0}},
    {"0xZZ", kRefused},
    {"0x1G", kRefused},
    // Decimal literals.
    {"-5", 2, "-5", {.mantissa = -5}, {0x00200002, 0xFFFFFFFB, 0}},
    {"1.50", 2, "1.50", {.mantissa = 150, .digits = 2}, {0x00200002, 150, 2}},
    {"-.25", 2, "-.25", {.mantissa = -25, .digits = 2}, {0x00200002, 0xFFFFFFE7, 2}},
    {"1.2.3", 2, "1.2.3", {.mantissa = 123, .digits = 2}, {0x00200002, 123, 2}},
    {"99999999999.5", kRefused},
    // Time literals: the token's text is the normalised time.
    {":", 19, "00:00:00:00", {}, {0x00200013, 0, 0}},
    {"1:2:3", 19, "00:01:02:03", {.value = 0x00010203}, {0x00200013, 0x00010203, 0}},
    {"23:59:59:29", 19, "23:59:59:29", {.value = 0x23595929}, {0x00200013, 0x23595929, 0}},
    {"25:00:00:00", kRefused},
    {"0:60:0:0", kRefused},
    {"0:0:0:30", kRefused},
    {"0:0:0:100", kRefused},
    // String literals lose every double quote.
    {"\"hello\"", 3, "hello", {}, {0x00300003, 5, 0x6C6C6568, 0x0000006F}},
    {"\"\"", 3, "", {}, {0x00300003, 0}},
    {"\"a\"b\"", 3, "ab", {}, {0x00300003, 2, 0x00006261}},
    {"\"abcd\"", 3, "abcd", {}, {0x00300003, 4, 0x64636261}},
    // Comparison operators and system variables.
    {"==", 23, "==", {}, {0x00000017, 0}},
    {"=", 23, "=", {}, {0x00000017, 0}},
    {"<>", 24, "<>", {}, {0x00000018, 0}},
    {"=<", 28, "=<", {}, {0x0000001C, 0}},
    {"in", 29, "in", {}, {0x0000001D, 0}},
    {"system.hour", 16, "system.hour", {.index = 4, .end = 0}, {0x00000010, 0x00040000}},
    {"SYSTEM.SerialNumber", 16, "SYSTEM.SerialNumber", {.index = 21}, {0x00000010, 0x00150000}},
    // References without a property.
    {"VIDOUTPUT:3", 47, "VIDOUTPUT:3", {.index = 2, .end = 2}, {0x0000002F, 0x00020000}},
    {"vidOutput:3", 47, "vidOutput:3", {.index = 2, .end = 2}, {0x0000002F, 0x00020000}},
    {"VIDOUTPUT:[3]", 47, "VIDOUTPUT:[3]", {.index = 2, .end = 2}, {0x0000002F, 0x00020000}},
    {"VIDOUTPUT:1-4",
     47,
     "VIDOUTPUT:1-4",
     {.index = 0, .end = 3, .range = true},
     {0x0010002F, 0x00000000, 0x00030000}},
    {"VIDOUTPUT:VAR:2",
     47,
     "VIDOUTPUT:VAR:2",
     {.index = 1, .indexVar = true, .end = 1, .endVar = true},
     {0x0008002F, 0x00010000}},
    {"VIDOUTPUT:1-VAR:4",
     47,
     "VIDOUTPUT:1-VAR:4",
     {.index = 0, .end = 3, .endVar = true, .range = true},
     {0x0012002F, 0x00000000, 0x00030000}},
    {"VIDOUTPUT:LVAR:2-GVAR:5",
     47,
     "VIDOUTPUT:LVAR:2-GVAR:5",
     {.index = 1, .indexVar = true, .end = 4, .endVar = true, .range = true},
     {0x001A002F, 0x00010000, 0x00040000}},
    {"VIDOUTPUT:FFh", 47, "VIDOUTPUT:FFh", {.index = 254, .end = 254}, {0x0000002F, 0x00FE0000}},
    {"VIDOUTPUT:50%", 47, "VIDOUTPUT:50%", {.index = 126, .end = 126}, {0x0000002F, 0x007E0000}},
    {"VIDOUTPUT:true", 47, "VIDOUTPUT:true", {}, {0x0000002F, 0x00000000}},
    {"VIDOUTPUT:monday", 47, "VIDOUTPUT:monday", {.index = 1, .end = 1}, {0x0000002F, 0x00010000}},
    {"VIDOUTPUT:65536",
     47,
     "VIDOUTPUT:65536",
     {.index = 65535, .end = 65535},
     {0x0000002F, 0xFFFF0000}},
    {"TASK:1,3", 4, "TASK:1,3", {}, {0x00000004, 0x00000000}},
    {"PARAM:2", 14, "PARAM:2", {.index = 1, .end = 1}, {0x0000000E, 0x00010000}},
    {"HVX:1", 50, "HVX:1", {}, {0x00000032, 0x00000000}},
    {"DISPLAY:1", 38, "DISPLAY:1", {}, {0x00000026, 0x00000000}},
    // References with a property, its index and its range.
    {"SERPORT:2.INBUFFER",
     11,
     "SERPORT:2.INBUFFER",
     {.index = 1, .end = 1, .property = 1},
     {0x0040000B, 1, 0x00010001}},
    {"SERPORT:2.INBUFFER:3",
     11,
     "SERPORT:2.INBUFFER:3",
     {.index = 1,
      .end = 1,
      .property = 1,
      .propertyIndex = 2,
      .propertyEnd = 2,
      .hasPropertyIndex = true},
     {0x0140000B, 1, 0x00010001, 0x00020002}},
    {"SERPORT:2.INBUFFER:3-5",
     11,
     "SERPORT:2.INBUFFER:3-5",
     {.index = 1,
      .end = 1,
      .property = 1,
      .propertyIndex = 2,
      .propertyEnd = 4,
      .hasPropertyIndex = true,
      .propertyRange = true},
     {0x0240000B, 1, 0x00010001, 0x00020004}},
    {"SERPORT:1-2.INBUFFER:VAR:3-VAR:4",
     11,
     "SERPORT:1-2.INBUFFER:VAR:3-VAR:4",
     {.index = 0,
      .end = 1,
      .range = true,
      .property = 1,
      .propertyIndex = 2,
      .propertyIndexVar = true,
      .propertyEnd = 3,
      .propertyEndVar = true,
      .hasPropertyIndex = true,
      .propertyRange = true},
     {0x0643000B, 1, 0x00000001, 0x00020003}},
    {"SERPORT:VAR:1-VAR:2.OUTBUFFER",
     11,
     "SERPORT:VAR:1-VAR:2.OUTBUFFER",
     {.index = 0, .indexVar = true, .end = 1, .endVar = true, .range = true, .property = 2},
     {0x044C000B, 2, 0x00000001}},
    {"VAR:1.TEXT", 9, "VAR:1.TEXT", {.property = 94}, {0x00400009, 94, 0x00000000}},
    {"SCREEN:1.TEXT", 15, "SCREEN:1.TEXT", {.property = 60012}, {0x0040000F, 60012, 0}},
    {"OSD:2.xpos",
     56,
     "OSD:2.xpos",
     {.index = 1, .end = 1, .property = 60001},
     {0x00400038, 60001, 0x00010001}},
    {"RANDOM:1.MIN", 52, "RANDOM:1.MIN", {.property = 102}, {0x00400034, 102, 0}},
    {"LOG:1.TASKS", 37, "LOG:1.TASKS", {.property = 84}, {0x00400025, 84, 0}},
    {"LOG:1.VIDOUTPUT:2",
     37,
     "LOG:1.VIDOUTPUT:2",
     {.property = 85, .propertyIndex = 1, .propertyEnd = 1, .hasPropertyIndex = true},
     {0x01400025, 85, 0, 0x00010001}},
    {"DMXMOD1:1.BANK:2",
     57,
     "DMXMOD1:1.BANK:2",
     {.property = 136, .propertyIndex = 1, .propertyEnd = 1, .hasPropertyIndex = true},
     {0x01400039, 136, 0, 0x00010001}},
    {"OPTIONS:1.SUBOPTIONS:5",
     53,
     "OPTIONS:1.SUBOPTIONS:5",
     {.property = 117, .propertyIndex = 4, .propertyEnd = 4, .hasPropertyIndex = true},
     {0x01400035, 117, 0, 0x00040004}},
    // The nibble format of HALCYRA, and of HVX with a property.
    {"HALCYRA:3", 49, "HALCYRA:3", {.index = 2, .end = 2}, {0x22508031}},
    {"HALCYRA:16", 49, "HALCYRA:16", {.index = 15, .end = 15}, {0xFF508031}},
    {"HALCYRA:17", 49, "HALCYRA:17", {.index = 16, .end = 16}, {0x005A8031, 16, 16}},
    {"HALCYRA:20", 49, "HALCYRA:20", {.index = 19, .end = 19}, {0x005A8031, 19, 19}},
    {"HALCYRA:2-20", 49, "HALCYRA:2-20", {.index = 1, .end = 19, .range = true}, {0x10528031, 19}},
    {"HALCYRA:VAR:2",
     49,
     "HALCYRA:VAR:2",
     {.index = 1, .indexVar = true, .end = 1, .endVar = true},
     {0x11558031}},
    {"HALCYRA:65537",
     49,
     "HALCYRA:65537",
     {.index = 65536, .end = 65536},
     {0x005A8031, 65536, 65536}},
    {"HVX:1.VAR:4",
     50,
     "HVX:1.VAR:4",
     {.property = 93, .propertyIndex = 3, .propertyEnd = 3, .hasPropertyIndex = true},
     {0x00500032, 0x3350C05D}},
    {"HVX:2.VAR",
     50,
     "HVX:2.VAR",
     {.index = 1, .end = 1, .property = 93},
     {0x11500032, 0x0050C05D}},
    {"HVX:2.VAR:20-VAR:3",
     50,
     "HVX:2.VAR:20-VAR:3",
     {.index = 1,
      .end = 1,
      .property = 93,
      .propertyIndex = 19,
      .propertyEnd = 2,
      .propertyEndVar = true,
      .hasPropertyIndex = true,
      .propertyRange = true},
     {0x11500032, 0x0259C05D, 19}},
    // Words that are no operand.
    {"TASK:0", kRefused},
    {"TASK:", kRefused},
    {"TASK", kRefused},
    {"TASK:x", kRefused},
    {"TASK1", kRefused},
    {"VAR:1.MIN", kRefused},
    {"VIDOUTPUT:1.FOO", kRefused},
    {"VIDOUTPUT:1-", kRefused},
    {"VIDOUTPUT:1-0", kRefused},
    {"VIDOUTPUT:VAR:0", kRefused},
    {"VIDOUTPUT:VAR", kRefused},
    {"VIDOUTPUT:VAR:VAR:1", kRefused},
    {"VIDOUTPUT:system.hour", kRefused},
    {"VIDOUTPUT:\"1\"", kRefused},
    {"VIDOUTPUT:1.5", kRefused},
    {"LOG:1.TASKS:2", kRefused},
    {"LOG:1.VIDOUTPUT", kRefused},
    {"DMXMOD1:1.BANK", kRefused},
    {"DIGINPUT:1.STATUS", kRefused},
    {"SCREEN:1.MODE", kRefused},
    {"SCREEN:1.INBUFFER", kRefused},
    {"on", kRefused},
    {"clear", kRefused},
    {"write", kRefused},
    {"Display", kRefused},
    {"??", kRefused},
    {"1 2", kRefused},
    // An index the wire cannot hold, or a value below 1, names no resource.
    {"VIDOUTPUT:65537", kRefused},
    {"VIDOUTPUT:1-70000", kRefused},
    {"SERPORT:1.INBUFFER:65537", kRefused},
    {"VIDOUTPUT:serialbreak", kRefused},
    {"VIDOUTPUT:FFFFFFFFh", kRefused},
};

std::vector<DWORD> WordsOf(const CParsedToken& token)
{
    // Comparing vectors checks the number of words too, so a surplus word at the end fails as
    // well.
    return std::vector<DWORD>(token.EncodedWords.begin(), token.EncodedWords.end());
}

void ExpectFields(const CParsedToken& token, const Fields& f, const char* word)
{
    // Adds the word to each failure reported below; without it a message would show only a line of
    // this shared function, not the row it came from.
    SCOPED_TRACE(word);
    // Fields that a row doesn't name are still compared with their default, so a flag set by
    // mistake also fails.
    EXPECT_EQ(token.Index, f.index);
    EXPECT_EQ(token.IndexIsVariable, f.indexVar);
    EXPECT_EQ(token.EndIndex, f.end);
    EXPECT_EQ(token.EndIndexIsVariable, f.endVar);
    EXPECT_EQ(token.HasRange, f.range);
    EXPECT_EQ(token.HasProperty, f.property != 0);
    EXPECT_EQ(static_cast<int>(token.PropertyId), f.property);
    EXPECT_EQ(token.PropertyIndex, f.propertyIndex);
    EXPECT_EQ(token.PropertyIndexIsVariable, f.propertyIndexVar);
    EXPECT_EQ(token.PropertyEndIndex, f.propertyEnd);
    EXPECT_EQ(token.PropertyEndIndexIsVariable, f.propertyEndVar);
    EXPECT_EQ(token.HasPropertyIndex, f.hasPropertyIndex);
    EXPECT_EQ(token.HasPropertyRange, f.propertyRange);
    EXPECT_EQ(token.Value, f.value);
    EXPECT_EQ(token.DecimalMantissa, f.mantissa);
    EXPECT_EQ(token.DecimalDigits, f.digits);
}

TEST(TokenClassifier, EveryWordOfTheTableClassifiesAndEncodes)
{
    for (const ClassifyCase& c : kCases) {
        // Declared inside the loop, so nothing from one row can hide a field that the next row's
        // classification leaves unset.
        CParsedToken tokens[8];
        int count = 0;
        const int classified = CParsedCommand::ClassifyToken(c.word, tokens, &count);
        if (c.type == kRefused) {
            EXPECT_EQ(classified, 0) << c.word;
            continue;
        }
        // ASSERT ends the whole test at the first word wrongly refused, because tokens[0] would
        // then hold no result. The rows after it are not run until that one passes.
        ASSERT_EQ(classified, 1) << c.word;
        EXPECT_EQ(count, 1) << c.word;
        const CParsedToken& token = tokens[0];
        EXPECT_EQ(static_cast<int>(token.Type), c.type) << c.word;
        // Text is not always the word as typed: outer blanks and tabs are gone, a string has lost
        // its quotes and a time is written out in full, ":" becoming 00:00:00:00.
        EXPECT_EQ(token.Text, CString(c.text)) << c.word;
        EXPECT_EQ(WordsOf(token), c.words) << c.word;
        ExpectFields(token, c.fields, c.word);
        if (token.Type == OperandType::String) {
            EXPECT_EQ(token.StringValue, token.Text) << c.word;
        }
    }
}

// Each classification starts from a new token: nothing of an earlier word
// stays in the one the caller hands in.
TEST(TokenClassifier, ClassificationStartsFromANewToken)
{
    CParsedToken tokens[1];
    int count = 0;
    // This word sets the index to 1 and turns on the property and its range. The integer that
    // follows has none of these, so they can only be cleared by starting over.
    ASSERT_EQ(CParsedCommand::ClassifyToken("SERPORT:2.INBUFFER:3-5", tokens, &count), 1);
    ASSERT_EQ(CParsedCommand::ClassifyToken("7", tokens, &count), 1);
    EXPECT_FALSE(tokens[0].HasProperty);
    EXPECT_FALSE(tokens[0].HasPropertyRange);
    EXPECT_EQ(tokens[0].Index, 0);
    // The split parts must not reach the caller either, so Words can't be relied on after
    // classification.
    EXPECT_EQ(tokens[0].Words.GetSize(), 0);
    EXPECT_EQ(WordsOf(tokens[0]), (std::vector<DWORD>{0x00200001, 7, 0}));
}

TEST(TokenClassifier, StringBytesAreUnsignedAndPaddedWithZeros)
{
    CParsedToken tokens[1];
    int count = 0;
    // The bytes fill a word from its low end: E9 FF 80 01 becomes 0x0180FFE9, and the fifth byte,
    // 7F, gets a word filled up with zeros. If E9 were widened as a signed char it would become
    // 0xFFFFFFE9 and spoil the bytes above it.
    ASSERT_EQ(CParsedCommand::ClassifyToken("\"\xE9\xFF\x80\x01\x7F\"", tokens, &count), 1);
    EXPECT_EQ(WordsOf(tokens[0]), (std::vector<DWORD>{0x00300003, 5, 0x0180FFE9, 0x0000007F}));
    const std::string longText(4096, 'x');
    ASSERT_EQ(CParsedCommand::ClassifyToken(("\"" + longText + "\"").c_str(), tokens, &count), 1);
    // The type word and the length word come first. 4096 bytes fill exactly 1024 words, and no
    // extra word follows for a terminator.
    EXPECT_EQ(tokens[0].EncodedWords.GetSize(), 2 + 1024);
    EXPECT_EQ(tokens[0].EncodedWords[1], 4096u);
}

} // namespace
