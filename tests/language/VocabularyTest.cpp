// The language's words and numbers. The expected tables are typed here from
// the language's definition, independently of the tables in the library, so a
// slip in either shows.
#include "language/Vocabulary.h"
#include "framework/core/CodePage.h"
#include "language/ParsedCommand.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

struct KeywordCase
{
    const char* word;
    // A plain number rather than CommandOpcode, so the table does not lean on the library's own
    // enum. It is unsigned because the opcodes listed have their top bit set.
    std::uint32_t opcode;
};

// NONE and // share 0x80000001. The numbers have gaps, 0x80000004 for one having no word here, so
// a row's number can't be found by counting. A new keyword also changes the totals checked in
// SixtyOneKeywordsShareSixtyOpcodes.
const KeywordCase kKeywords[] = {
    {"NONE", 0x80000001},
    {"//", 0x80000001},
    {"ON", 0x80000002},
    {"OFF", 0x80000003},
    {"GOTO", 0x80000005},
    {"END", 0x80000006},
    {"ALIAS", 0x80000007},
    {"START", 0x80000008},
    {"STOP", 0x80000009},
    {"PAUSE", 0x8000000A},
    {"SET", 0x8000000B},
    {"FORMATVAR", 0x8000000C},
    {"TRIGGER", 0x8000000D},
    {"REMOVETRIGGERS", 0x8000000E},
    {"IF", 0x8000000F},
    {"TABLEGOTO", 0x80000010},
    {"OPEN", 0x80000011},
    {"LABEL", 0x80000012},
    {"QUEUE", 0x80000013},
    {"ADDVAR", 0x8000001D},
    {"SUBTRACTVAR", 0x8000001E},
    {"MULTIPLYVAR", 0x8000001F},
    {"DIVIDEVAR", 0x80000020},
    {"MODVAR", 0x80000021},
    {"ORVAR", 0x80000022},
    {"ANDVAR", 0x80000023},
    {"SHIFTLVAR", 0x80000024},
    {"SHIFTRVAR", 0x80000025},
    {"NOTVAR", 0x80000026},
    {"DISPLAY", 0x8000002C},
    {"RECORD", 0x80000031},
    {"RAMP", 0x80000034},
    {"PULSE", 0x80000035},
    {"WRITE", 0x80000039},
    {"CLOSE", 0x8000003A},
    {"DELETE", 0x8000003B},
    {"MUTE", 0x8000003C},
    {"UNMUTE", 0x8000003D},
    {"READ", 0x80000043},
    {"CALL", 0x80000044},
    {"CLEAR", 0x80000045},
    {"RIGHTTEXT", 0x80000046},
    {"LEFTTEXT", 0x80000047},
    {"MIDTEXT", 0x80000048},
    {"FIND", 0x80000049},
    {"PARSEVAR", 0x8000004A},
    {"SYSTEM", 0x8000004B},
    {"REBOOT", 0x8000004C},
    {"MAKEUPPERCASE", 0x8000004D},
    {"MAKELOWERCASE", 0x8000004E},
    {"WAIT", 0x8000004F},
    {"SHUTDOWN", 0x80000050},
    {"NOTIFYHALCYRATRIGGERS", 0x80000051},
    {"ADDCHILD", 0x80000052},
    {"SPLIT", 0x80000053},
    {"GPITEST", 0x80000054},
    {"INSERT", 0x80000055},
    {"ADD", 0x80000056},
    {"BACKUPVARS", 0x80000057},
    {"RESTOREVARS", 0x80000058},
    {"RETURN", 0x80000059},
};

// One row type for all tables but the keywords. The number is signed because a directive can be
// -1. The same word may stand in several tables with different numbers: DISPLAY is resource type
// 38 and property 134, besides being a command keyword, so a number means something only together
// with the lookup that gave it.
struct NumberedWord
{
    const char* word;
    int number;
};

// The numbers skip operand types that are not written as a resource word: 16 is a system variable,
// 19 a time, and 23 to 29 are the comparison operators.
const NumberedWord kResourceTypes[] = {
    {"TASK", 4},          {"DIGINPUT", 5},       {"DIGOUTPUT", 6},
    {"ANAINPUT", 7},      {"ANAOUTPUT", 8},      {"VAR", 9},
    {"DMXINPUT", 10},     {"SERPORT", 11},       {"VIDSOURCE", 12},
    {"AUDSOURCE", 13},    {"PARAM", 14},         {"SCREEN", 15},
    {"AUXINPUT", 17},     {"SMPTE", 18},         {"MIDIINPUT", 20},
    {"MIDIOUTPUT", 21},   {"FILE", 31},          {"DMXOUTPUT", 32},
    {"LOG", 37},          {"DISPLAY", 38},       {"BUTTON", 39},
    {"ETHPORT", 41},      {"TCPPORT", 42},       {"UDPPORT", 43},
    {"PLAYLIST", 44},     {"AUDINPUT", 45},      {"AUDOUTPUT", 46},
    {"VIDOUTPUT", 47},    {"REMOTELOG", 48},     {"HALCYRA", 49},
    {"HVX", 50},          {"REMOTEIO", 51},      {"RANDOM", 52},
    {"OPTIONS", 53},      {"LVAR", 54},          {"GVAR", 55},
    {"OSD", 56},          {"DMXMOD1", 57},       {"EMAIL", 58},
    {"HYSPROCESSOR", 59}, {"LIFOPROCESSOR", 60}, {"FIFOPROCESSOR", 61},
};

// The numbers form two blocks, up to 154 and from 60001 on. The second block holds what Screen and
// Osd accept, and their test tells the blocks apart by number alone, so a new row has to go into
// the right one. TEXT appears once, as 94, although the classifier encodes SCREEN:1.TEXT with
// 60012.
const NumberedWord kProperties[] = {
    {"INBUFFER", 1},
    {"OUTBUFFER", 2},
    {"INBUFFERCOUNT", 3},
    {"INBUFFERCHANGED", 4},
    {"OUTBUFFERCOUNT", 5},
    {"GENERATETIME", 6},
    {"BACKLIGHT", 7},
    {"CONTRAST", 8},
    {"BRIGHTNESS", 9},
    {"ROW", 10},
    {"COLUMN", 11},
    {"FRAMERATE", 12},
    {"MODE", 26},
    {"GENLOCK", 57},
    {"CUE", 58},
    {"CAPTIONING", 59},
    {"FORMAT", 60},
    {"CAPTIONINGBYTEORDER", 61},
    {"BAUDRATE", 62},
    {"DATABITS", 63},
    {"STOPBITS", 64},
    {"PARITY", 65},
    {"PROTOCOL", 66},
    {"RESOLUTION", 67},
    {"POLARITY", 68},
    {"STATUS", 69},
    {"STATUSTEXT", 70},
    {"ERROR", 71},
    {"ERRORTEXT", 72},
    {"VIDEOLEVEL", 73},
    {"AUDIOLEVEL", 74},
    {"STILLIMAGE", 75},
    {"ALIGNMENT", 76},
    {"ENTRY", 79},
    {"SAMPLERATE", 80},
    {"AUXBUSS", 81},
    {"AUXBUSSLEVEL", 82},
    {"COMMANDS", 83},
    {"TASKS", 84},
    {"VIDOUTPUT", 85},
    {"VIDSOURCE", 86},
    {"AUDOUTPUT", 87},
    {"AUDSOURCE", 88},
    {"SYSTEM", 89},
    {"BIAS", 91},
    {"LOCATION", 92},
    {"VAR", 93},
    {"TEXT", 94},
    {"TEXTCOUNT", 95},
    {"NUMBER", 96},
    {"NUMBERCOUNT", 97},
    {"FLOAT", 98},
    {"FLOATCOUNT", 99},
    {"CHANGED", 100},
    {"HALCYRA", 101},
    {"MIN", 102},
    {"MAX", 103},
    {"GAIN", 104},
    {"PEDESTAL", 105},
    {"GAMMA", 106},
    {"SATURATION", 107},
    {"HUE", 108},
    {"DECRYPTKEY", 109},
    {"PARAMCOUNT", 110},
    {"GENLOCKPRESENT", 111},
    {"GENLOCKING", 112},
    {"CURRENTFRAME", 113},
    {"FILESETTINGS", 114},
    {"FSFIRSTFRAME", 115},
    {"FSFRAMECOUNT", 116},
    {"SUBOPTIONS", 117},
    {"DMXOUTPUT", 118},
    {"DMXINPUT", 119},
    {"TCPPORT", 120},
    {"LVAR", 121},
    {"GVAR", 122},
    {"DIGOUTPUT", 124},
    {"DIGINPUT", 125},
    {"ANAOUTPUT", 126},
    {"ANAINPUT", 127},
    {"MIDIOUTPUT", 128},
    {"MIDIINPUT", 129},
    {"FILE", 130},
    {"REMOTEIO", 131},
    {"RANDOM", 132},
    {"SMPTE", 133},
    {"DISPLAY", 134},
    {"LEVEL", 135},
    {"BANK", 136},
    {"OUTBUFFERCHANGED", 137},
    {"DISPLAYRATE", 138},
    {"SMTPUSERNAME", 139},
    {"SMTPPASSWORD", 140},
    {"SMTPPORT", 141},
    {"FROM", 142},
    {"TO", 143},
    {"CC", 144},
    {"BCC", 145},
    {"REPLYTO", 146},
    {"THRESHOLD", 147},
    {"SAMPLECOUNT", 148},
    {"SAMPLETHRESHOLD", 149},
    {"FULFILLED", 150},
    {"RUNNING", 151},
    {"ITEMCOUNT", 152},
    {"RESULT", 153},
    {"TIMEINFO", 154},
    {"XPOS", 60001},
    {"YPOS", 60002},
    {"WIDTH", 60003},
    {"HEIGHT", 60004},
    {"VISIBLE", 60005},
    {"FONTHEIGHT", 60006},
    {"FONTWIDTH", 60007},
    {"FONTWEIGHT", 60008},
    {"FONTITALIC", 60009},
    {"FONTNAME", 60010},
    {"FONTCOLOR", 60011},
    {"IMAGEUPCOLOR", 60014},
    {"IMAGEOVERCOLOR", 60015},
    {"IMAGEDOWNCOLOR", 60016},
    {"TEXTUP", 60017},
    {"TEXTDOWN", 60018},
    {"TEXTOVER", 60019},
    {"TEXTXPOS", 60020},
    {"TEXTYPOS", 60021},
    {"TEXTDOWNXPOS", 60022},
    {"TEXTDOWNYPOS", 60023},
    {"TEXTUPXPOS", 60024},
    {"TEXTUPYPOS", 60025},
    {"TEXTOVERXPOS", 60026},
    {"TEXTOVERYPOS", 60027},
    {"DRAGGABLE", 60028},
    {"IMAGE", 60029},
    {"IMAGEUP", 60030},
    {"IMAGEOVER", 60031},
    {"IMAGEDOWN", 60032},
    {"CARETIMAGE", 60033},
    {"CARETWIDTH", 60034},
    {"CARETHEIGHT", 60035},
    {"CARETFLASHSPEED", 60036},
    {"MAXCHARS", 60037},
    {"DRAWBORDER", 60038},
    {"BORDERCOLOR", 60039},
    {"CURSORVISIBLE", 60040},
    {"BACKGROUNDCOLOR", 60041},
    {"MOUSELDOWN", 60042},
    {"MOUSELUP", 60043},
    {"MOUSERDOWN", 60044},
    {"MOUSERUP", 60045},
    {"MOUSEOVER", 60046},
    {"KEYDOWN", 60047},
    {"KEYUP", 60048},
    {"CHANGE", 60049},
    {"VIDCAP", 60050},
    {"VIDCAPSAVE", 60051},
    {"LISTITEMCHANGE", 60052},
    {"TEXTCHANGE", 60053},
    {"SCROLLDIRECTION", 60054},
    {"SCROLLTIME", 60055},
    {"SCROLLANGLE", 60056},
    {"SCROLLROTATIONCENTERX", 60057},
    {"SCROLLROTATIONCENTERY", 60058},
    {"SCROLLBARMAX", 60060},
    {"SCROLLBARPOS", 60061},
    {"SCROLLBARIMAGETOPBUTTON", 60062},
    {"SCROLLBARIMAGEBOTTOMBUTTON", 60063},
    {"SCROLLBARIMAGETHUMB", 60064},
    {"SCROLLBARIMAGETRACK", 60065},
    {"SCROLLBARTHUMBINCREMENT", 60066},
    {"LISTBOXBACKGROUNDCOLOR", 60071},
    {"LISTBOXITEMSVIEWCOUNT", 60072},
    {"LISTBOXSELECTEDITEM", 60073},
    {"LISTBOXPICKITEM", 60074},
    {"LISTBOXITEMINDEX", 60075},
    {"LISTBOXITEMCOLOR", 60076},
    {"LISTBOXITEMTEXT", 60077},
    {"LISTBOXNEWITEM", 60078},
    {"LISTBOXNEWITEMTEXT", 60079},
    {"LISTBOXNEWITEMCOLOR", 60080},
    {"LISTBOXNEWITEMINDEX", 60081},
    {"LISTBOXNEWITEMADD", 60082},
    {"LISTBOXDELETEITEM", 60083},
    {"COMBOBOXBUTTONWIDTH", 60084},
    {"COMBOBOXBUTTONIMAGE", 60085},
    {"COMBOBOXROLLEDUPHEIGHT", 60086},
    {"COMBOBOXROLLEDDOWNHEIGHT", 60087},
    {"TEXTFEEDEREXCESSTEXT", 60088},
    {"TEXTFEEDERFLUSHBUFFER", 60089},
    {"TEXTFEEDERMODE", 60090},
    {"DIGIINPUTSTATUS", 60091},
    {"VIDEOSTATUSTEXT", 60092},
    {"DIAGNOSTICCONTROLCOUNT", 60093},
    {"DIGIINPUTSTATUSCOUNT", 60094},
    {"VIDEOSTATUSTEXTCOUNT", 60095},
    {"DIAGNOSTICINDEX", 60096},
    {"DIGIINPUTINDEXES", 60097},
    {"VIDEOSTATUSINDEXES", 60098},
    {"DATETIMEFORMAT", 60099},
    {"SOURCETEXT", 60100},
    {"CONTROLVARIABLES", 60101},
    {"CONTROLVARIABLESHVX", 60102},
    {"CONTROLVARIABLESXML", 60103},
    {"LABELFLASH", 60104},
    {"SCROLLRATE", 60105},
    {"REFRESHFILES", 60121},
    {"FOCUS", 60122},
    {"LISTBOXITEMCOUNT", 60124},
    {"LISTBOXSELECTEDITEMTEXT", 60125},
    {"LISTBOXITEM", 60126},
    {"TYPE", 60128},
    {"PARENT", 60129},
    {"ZORDER", 60133},
    {"CHANGEDIRECTORY", 60148},
    {"DIRPATH", 60149},
    {"DIRFILE", 60150},
};

// Many words share a number: "false", "input" and "low" are all 0. The mapping therefore runs one
// way only, and a number can't be turned back into its word.
const NumberedWord kDirectives[] = {
    {"true", 1},        {"false", 0},     {"serialbreak", -1},
    {"n", 0},           {"e", 1},         {"o", 2},
    {"m", 3},           {"s", 4},         {"midi", 0},
    {"grassvalley", 1}, {"input", 0},     {"output", 1},
    {"loop", 0},        {"now", 1},       {"update", 2},
    {"append", 3},      {"memory", 4},    {"replace", 0},
    {"pileon", 1},      {"biasgross", 2}, {"biasfine", 3},
    {"momentary", 4},   {"latch", 5},     {"concontroller", 0},
    {"noteon", 1},      {"black", 0},     {"white", 1},
    {"red", 2},         {"green", 3},     {"blue", 4},
    {"time", 0},        {"smpte", 1},     {"number", 2},
    {"alpha", 3},       {"digalpha", 4},  {"unipolar", 0},
    {"bipolar", 1},     {"low", 0},       {"high", 1},
    {"generate", 1},    {"dmx512out", 0}, {"dmx512in", 1},
};

// The number is also the index the classifier stores: system.hour is 4 and is encoded as
// 0x00040000. Numbering starts at 0, so 0 is a valid result for system.year and can't mean that
// nothing was found.
const NumberedWord kSystemVariables[] = {
    {"system.year", 0},          {"system.month", 1},        {"system.day", 2},
    {"system.dow", 3},           {"system.hour", 4},         {"system.minute", 5},
    {"system.second", 6},        {"system.time", 7},         {"system.date", 8},
    {"system.sunrise", 9},       {"system.sunset", 10},      {"system.latitude", 11},
    {"system.longitude", 12},    {"system.dst", 13},         {"system.random.number", 14},
    {"system.random.float", 15}, {"system.random.list", 16}, {"system.random.min", 17},
    {"system.random.max", 18},   {"system.mediapath", 19},   {"system.hvxnumber", 20},
    {"system.serialnumber", 21},
};

// Days count from 1 at Sunday. As a resource index a day loses 1 like any other number, so
// VIDOUTPUT:monday has index 1.
const NumberedWord kDayNames[] = {
    {"sunday", 1},   {"monday", 2}, {"tuesday", 3},  {"wednesday", 4},
    {"thursday", 5}, {"friday", 6}, {"saturday", 7},
};

// Eleven spellings give seven numbers, 23 to 29. IN is the only operator made of letters, so it is
// the only one for which the case spellings differ.
const NumberedWord kOperators[] = {
    {"==", 23}, {"=", 23},  {"!=", 24}, {"<>", 24}, {">", 25},  {"<", 26},
    {">=", 27}, {"=>", 27}, {"<=", 28}, {"=<", 28}, {"IN", 29},
};

std::string Lower(std::string word)
{
    // The word is passed by value, so the table stays untouched. The cast to unsigned char matters
    // because tolower is undefined for negative values other than EOF, which a plain char can hold
    // where it is signed.
    for (char& ch : word)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return word;
}

std::string Upper(std::string word)
{
    // Uses the same cast as Lower, for the same reason. Digits, dots and slashes pass through
    // unchanged.
    for (char& ch : word)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return word;
}

// Every other letter in the other case: "SeT", "sYsTeM.HoUr".
std::string Alternating(std::string word)
{
    // Flips the letters at positions 0, 2, 4 and so on, whatever their case, so the result depends
    // on how the table spells the word: "SET" gives "sEt". A word of one letter simply changes
    // case.
    for (std::size_t i = 0; i < word.size(); i += 2)
        word[i] = static_cast<char>(std::islower(static_cast<unsigned char>(word[i]))
                                        ? std::toupper(static_cast<unsigned char>(word[i]))
                                        : std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

std::vector<std::string> Spellings(const char* word)
{
    // Some of the four may be equal. An upper case table word repeats as its own upper form, and
    // "//" comes out the same four times. That costs a repeated check but changes no result.
    return {word, Lower(word), Upper(word), Alternating(word)};
}

std::uint32_t Number(CommandOpcode opcode)
{
    // The cast makes the opcode comparable with the table's plain number and lets a failed check
    // print it as a number.
    return static_cast<std::uint32_t>(opcode);
}

TEST(Vocabulary, EveryCommandKeywordGivesItsOpcodeInAnyCase)
{
    for (const KeywordCase& keyword : kKeywords) {
        for (const std::string& spelling : Spellings(keyword.word)) {
            // The vocabulary lookup gets the bare spelling.
            EXPECT_EQ(Number(Vocabulary::FindCommandKeyword(spelling)), keyword.opcode) << spelling;
            // The command lookup gets the same spelling with two blanks before it and a tab after
            // it, and has to reach the same opcode. So removing the outer blanks is part of what
            // this function does.
            EXPECT_EQ(
                Number(CParsedCommand::LookupCommandKeyword(("  " + spelling + "\t").c_str())),
                keyword.opcode)
                << spelling;
        }
    }
}

TEST(Vocabulary, SixtyOneKeywordsShareSixtyOpcodes)
{
    // The set keeps one copy of 0x80000001, which NONE and // share, so 61 rows leave 60 opcodes.
    // Any other pair of rows with the same opcode would bring the size below 60.
    std::set<std::uint32_t> opcodes;
    for (const KeywordCase& keyword : kKeywords)
        opcodes.insert(keyword.opcode);
    EXPECT_EQ(std::size(kKeywords), 61u);
    EXPECT_EQ(opcodes.size(), 60u);
    // The opcodes without a word are the 29 others of 0x80000001 to 0x80000059.
    EXPECT_EQ(0x59u - opcodes.size(), 29u);
}

TEST(Vocabulary, WordsThatAreNoKeywordGiveNotKeyword)
{
    // These are near misses: a letter too many, a blank inside, a zero in place of the O, added
    // quotes, a high byte at the end. Both lookups must refuse them, so none may become a keyword
    // once its outer blanks are removed; " " is left empty and still fails.
    for (const char* word :
         {"SETX", "///", "", " ", "SE T", "S", "NONE//", "ST0P", "set;", "\"SET\"", "SET\x83"}) {
        EXPECT_EQ(Vocabulary::FindCommandKeyword(word), CommandOpcode::NotKeyword) << word;
        EXPECT_EQ(CParsedCommand::LookupCommandKeyword(word), CommandOpcode::NotKeyword) << word;
    }
    EXPECT_EQ(CParsedCommand::LookupCommandKeyword(" set "), CommandOpcode::Set);
    // None is the opcode of a word that was found, while NotKeyword says there was no match. Code
    // that tests a lookup result must not take one for the other.
    EXPECT_EQ(CParsedCommand::LookupCommandKeyword("nonE"), CommandOpcode::None);
}

TEST(Vocabulary, EveryResourceTypeGivesItsNumberInAnyCase)
{
    for (const NumberedWord& type : kResourceTypes) {
        for (const std::string& spelling : Spellings(type.word)) {
            // The cast lets the type be compared with the table's number; the second check does
            // the same with a leading blank, which CParsedCommand must drop.
            EXPECT_EQ(static_cast<int>(Vocabulary::FindResourceType(spelling)), type.number)
                << spelling;
            EXPECT_EQ(
                static_cast<int>(CParsedCommand::LookupResourceType((" " + spelling).c_str())),
                type.number)
                << spelling;
        }
    }
    EXPECT_EQ(std::size(kResourceTypes), 42u);
    // TASKS is a property word and DMXMOD lacks the digit of DMXMOD1, so neither a prefix nor a
    // longer word may match. A failed lookup gives OperandType::None.
    for (const char* word : {"TASKS", "VAR1", "", "DMXMOD", "VID OUTPUT"})
        EXPECT_EQ(Vocabulary::FindResourceType(word), OperandType::None) << word;
}

TEST(Vocabulary, EveryPropertyGivesItsNumberInAnyCase)
{
    // Counts different words rather than rows. A word entered twice would not raise the count, but
    // if its rows had different numbers, one of them would fail in the loop below.
    std::set<std::string> words;
    for (const NumberedWord& property : kProperties) {
        words.insert(property.word);
        for (const std::string& spelling : Spellings(property.word)) {
            EXPECT_EQ(static_cast<int>(Vocabulary::FindProperty(spelling)), property.number)
                << spelling;
            EXPECT_EQ(static_cast<int>(CParsedCommand::LookupPropertyKeyword(spelling.c_str())),
                      property.number)
                << spelling;
        }
    }
    EXPECT_EQ(words.size(), 216u);
}

TEST(Vocabulary, PropertyLookupKeepsBlanksAndFirstNumbers)
{
    // The classifier never hands blanks to the property lookup, so it keeps them.
    EXPECT_EQ(CParsedCommand::LookupPropertyKeyword(" TEXT"), PropertyId::None);
    // A blank on either side makes the lookup fail, unlike the keyword and resource type lookups
    // of CParsedCommand, which drop outer blanks. A caller must hand in the bare word.
    EXPECT_EQ(CParsedCommand::LookupPropertyKeyword("TEXT "), PropertyId::None);
    EXPECT_EQ(Vocabulary::FindProperty("mode"), PropertyId::Mode);
    EXPECT_EQ(Vocabulary::FindProperty("Alignment"), PropertyId::Alignment);
    EXPECT_EQ(Vocabulary::FindProperty("ListBoxItemText"), PropertyId::ListBoxItemText);
    // The lookup takes words only, so the digits of a property number are refused. SCREENTEXT is
    // refused too, although PropertyId has a ScreenText: no word names it directly, and TEXT gives
    // 94 here.
    for (const char* word : {"", "TEXTS", "SCREENTEXT", "X POS", "60012"})
        EXPECT_EQ(Vocabulary::FindProperty(word), PropertyId::None) << word;
}

TEST(Vocabulary, DirectivesDayNamesAndSystemVariablesInAnyCase)
{
    // FindDirective returns an optional because both 0 and -1 are real directive values, leaving
    // no number free to signal a failure.
    for (const NumberedWord& directive : kDirectives) {
        for (const std::string& spelling : Spellings(directive.word))
            EXPECT_EQ(Vocabulary::FindDirective(spelling), directive.number) << spelling;
    }
    EXPECT_EQ(std::size(kDirectives), 42u);
    for (const NumberedWord& day : kDayNames) {
        for (const std::string& spelling : Spellings(day.word))
            EXPECT_EQ(Vocabulary::FindDayName(spelling), day.number) << spelling;
    }
    for (const NumberedWord& variable : kSystemVariables) {
        for (const std::string& spelling : Spellings(variable.word)) {
            const auto id = Vocabulary::FindSystemVariable(spelling);
            // ASSERT stops the test on an empty result, because the next line dereferences the
            // optional, which is undefined when it holds nothing.
            ASSERT_TRUE(id.has_value()) << spelling;
            EXPECT_EQ(static_cast<int>(*id), variable.number) << spelling;
        }
    }
    // One list serves three lookups, so each word must be wrong for all of them. "on" is a command
    // keyword but no directive, "sun" is only the start of a day name, and "system." has the
    // prefix without a variable.
    for (const char* word :
         {"", "on", "tru", "trueish", "sun", "system.", "system.hours", "system random.min"}) {
        EXPECT_FALSE(Vocabulary::FindDirective(word).has_value()) << word;
        EXPECT_FALSE(Vocabulary::FindDayName(word).has_value()) << word;
        EXPECT_FALSE(Vocabulary::FindSystemVariable(word).has_value()) << word;
    }
}

TEST(Vocabulary, ComparisonOperators)
{
    for (const NumberedWord& op : kOperators) {
        for (const std::string& spelling : Spellings(op.word)) {
            EXPECT_EQ(static_cast<int>(Vocabulary::FindComparisonOperator(spelling)), op.number)
                << spelling;
        }
    }
    // Doubled, reversed and split signs must not match, so the lookup has to compare the whole
    // word. "INN" checks the same for the operator made of letters.
    for (const char* word : {"===", "=!", "><", "INN", "", "= ="})
        EXPECT_EQ(Vocabulary::FindComparisonOperator(word), OperandType::None) << word;
    // Runs to 63, two past 61, the highest type in these tables, so numbers without a type must
    // answer false as well.
    for (int type = 0; type < 64; ++type) {
        EXPECT_EQ(Vocabulary::IsComparisonOperator(static_cast<OperandType>(type)),
                  type >= 23 && type <= 29)
            << type;
    }
}

// Each type with the properties it accepts: "-" means the property must not
// carry an index, "+" that it must; the others may or may not.
struct AcceptedCase
{
    int type;
    // The mark is one leading character that the test strips before comparing. No property word
    // begins with either sign, so a mark can't be mistaken for part of a name.
    std::vector<std::string> properties;
};

// Screen (15) and Osd (56) are left out because they have a test of their own; with them the list
// covers the 42 resource types. VAR, LVAR and GVAR (9, 54 and 55) accept the same seven
// properties. A type that accepts nothing still needs its empty row, since a type without a row is
// not checked at all.
const AcceptedCase kAccepted[] = {
    {4, {"PARAMCOUNT", "RUNNING", "RESULT"}},
    {7, {"RESOLUTION", "POLARITY"}},
    {8, {"RESOLUTION", "POLARITY", "BIAS"}},
    {9, {"TEXT", "TEXTCOUNT", "NUMBER", "NUMBERCOUNT", "FLOAT", "FLOATCOUNT", "CHANGED"}},
    {54, {"TEXT", "TEXTCOUNT", "NUMBER", "NUMBERCOUNT", "FLOAT", "FLOATCOUNT", "CHANGED"}},
    {55, {"TEXT", "TEXTCOUNT", "NUMBER", "NUMBERCOUNT", "FLOAT", "FLOATCOUNT", "CHANGED"}},
    {11,
     {"INBUFFER", "OUTBUFFER", "INBUFFERCOUNT", "INBUFFERCHANGED", "OUTBUFFERCOUNT", "BAUDRATE",
      "DATABITS", "STOPBITS", "PARITY", "PROTOCOL"}},
    {12,
     {"STATUS", "STATUSTEXT", "ERROR", "ERRORTEXT", "GAIN", "PEDESTAL", "GAMMA", "SATURATION",
      "HUE", "FILESETTINGS", "FSFIRSTFRAME", "FSFRAMECOUNT"}},
    {13,
     {"FORMAT", "STATUS", "STATUSTEXT", "ERROR", "ERRORTEXT", "FILESETTINGS", "FSFIRSTFRAME",
      "FSFRAMECOUNT"}},
    {18, {"GENERATETIME", "FRAMERATE", "MODE", "GENLOCK", "DISPLAY", "DISPLAYRATE"}},
    {20, {"INBUFFER", "INBUFFERCOUNT", "INBUFFERCHANGED"}},
    {21, {"OUTBUFFER", "OUTBUFFERCOUNT", "OUTBUFFERCHANGED"}},
    {31, {"LOCATION"}},
    {32, {"SAMPLERATE"}},
    {37, {"-COMMANDS",  "-TASKS",     "-SYSTEM",    "-TIMEINFO",  "+VIDOUTPUT",  "+VIDSOURCE",
          "+AUDOUTPUT", "+AUDSOURCE", "+HALCYRA",   "+DMXOUTPUT", "+DMXINPUT",   "+TCPPORT",
          "+DIGOUTPUT", "+DIGINPUT",  "+ANAOUTPUT", "+ANAINPUT",  "+MIDIOUTPUT", "+MIDIINPUT",
          "+FILE",      "+REMOTEIO",  "+RANDOM",    "+SMPTE",     "+DISPLAY",    "+LEVEL"}},
    {38, {"BACKLIGHT", "CONTRAST", "BRIGHTNESS", "ROW", "ERROR", "ERRORTEXT", "ALIGNMENT"}},
    {42,
     {"INBUFFER", "OUTBUFFER", "INBUFFERCOUNT", "INBUFFERCHANGED", "OUTBUFFERCOUNT", "STATUS",
      "STATUSTEXT", "ERROR", "ERRORTEXT"}},
    {44, {"ENTRY"}},
    {45, {"STATUS", "STATUSTEXT", "ERROR", "ERRORTEXT"}},
    {51, {"STATUS", "STATUSTEXT", "ERROR", "ERRORTEXT"}},
    {46,
     {"RESOLUTION", "STATUS", "STATUSTEXT", "ERROR", "ERRORTEXT", "SAMPLERATE", "AUXBUSS",
      "AUXBUSSLEVEL"}},
    {47, {"GENLOCK",     "CUE",        "CAPTIONING", "FORMAT",         "CAPTIONINGBYTEORDER",
          "STATUS",      "STATUSTEXT", "ERROR",      "ERRORTEXT",      "VIDEOLEVEL",
          "AUDIOLEVEL",  "STILLIMAGE", "GAIN",       "PEDESTAL",       "GAMMA",
          "SATURATION",  "HUE",        "DECRYPTKEY", "GENLOCKPRESENT", "GENLOCKING",
          "CURRENTFRAME"}},
    {50, {"VAR"}},
    {52, {"MIN", "MAX"}},
    {53, {"SUBOPTIONS"}},
    {57, {"+BANK"}},
    {58,
     {"STATUS", "STATUSTEXT", "ERROR", "ERRORTEXT", "SMTPUSERNAME", "SMTPPASSWORD", "SMTPPORT",
      "FROM", "TO", "CC", "BCC", "REPLYTO"}},
    {59, {"THRESHOLD", "SAMPLECOUNT", "SAMPLETHRESHOLD", "FULFILLED"}},
    {60, {"SAMPLECOUNT", "ITEMCOUNT"}},
    {61, {"SAMPLECOUNT", "ITEMCOUNT"}},
    // Types that accept no property at all.
    {5, {}},
    {6, {}},
    {10, {}},
    {14, {}},
    {17, {}},
    {39, {}},
    {41, {}},
    {43, {}},
    {48, {}},
    {49, {}},
};

// Turns the table's plain numbers into the library's enums. The flag hasIndex concerns an index on
// the property, as in LOG:1.VIDOUTPUT:2, not the index of the resource.
bool Accepts(int type, const NumberedWord& property, bool hasIndex)
{
    return Vocabulary::AcceptsProperty(static_cast<OperandType>(type),
                                       static_cast<PropertyId>(property.number), hasIndex);
}

// Checks every property word against every listed type, with and without an index.
TEST(Vocabulary, EachTypeAcceptsExactlyItsProperties)
{
    // Goes through all property words for each type, not just the listed ones, so a property
    // accepted beyond the list fails as surely as a missing one.
    for (const AcceptedCase& accepted : kAccepted) {
        for (const NumberedWord& property : kProperties) {
            // Both start afresh for each property; a value kept from the one before would make an
            // unlisted property look accepted.
            bool listed = false;
            char rule = ' ';
            for (const std::string& entry : accepted.properties) {
                const bool marked = entry[0] == '-' || entry[0] == '+';
                // An unmarked entry is compared whole, and its rule stays a blank, which blocks
                // neither check below.
                if ((marked ? entry.substr(1) : entry) == property.word) {
                    listed = true;
                    rule = marked ? entry[0] : ' ';
                }
            }
            // For LOG, "-TASKS" expects true here and false with an index, and "+VIDOUTPUT" the
            // reverse. An unmarked entry such as MIN of RANDOM expects true both times, and an
            // unlisted property false both times.
            EXPECT_EQ(Accepts(accepted.type, property, false), listed && rule != '+')
                << accepted.type << "." << property.word;
            EXPECT_EQ(Accepts(accepted.type, property, true), listed && rule != '-')
                << accepted.type << "." << property.word << ":1";
        }
    }
}

TEST(Vocabulary, ScreenControlsAcceptEveryScreenPropertyOnly)
{
    for (const OperandType type : {OperandType::Screen, OperandType::Osd}) {
        for (const NumberedWord& property : kProperties) {
            // The first screen property is 60001 and the highest number below that block is 154,
            // so this limit separates them cleanly. Properties of the lower block must be refused
            // here, TEXT with its 94 among them.
            const bool screen = property.number > 60000;
            EXPECT_EQ(
                Vocabulary::AcceptsProperty(type, static_cast<PropertyId>(property.number), false),
                screen)
                << property.word;
        }
        // ScreenText has no row in kProperties, so the loop above never reaches it. This check
        // also passes an index, which the loop does not.
        EXPECT_TRUE(Vocabulary::AcceptsProperty(type, PropertyId::ScreenText, true));
        // 60151 is one past DIRFILE, the last row. Refusing it shows that being above 60000 is not
        // enough on its own.
        EXPECT_FALSE(Vocabulary::AcceptsProperty(type, static_cast<PropertyId>(60151), false));
    }
}

// Code page 932 puts letters among its trail bytes; they must never be folded
// or matched as letters of their own.
TEST(Vocabulary, DoubleByteWordsNeverMatchByTheirTrailBytes)
{
    CodePage::SelectForTesting(932);
    // A plain word must still match under this code page; otherwise the refusals below would prove
    // nothing.
    EXPECT_EQ(Vocabulary::FindCommandKeyword("set"), CommandOpcode::Set);
    // 0x82 is a lead byte, so the O after it belongs to the same character and only N remains as a
    // letter. Skipping the unknown byte and reading on would wrongly find ON.
    EXPECT_EQ(Vocabulary::FindCommandKeyword("\x82"
                                             "ON"),
              CommandOpcode::NotKeyword);
    // Here the N is the second byte, so the word is an O followed by one double-byte character.
    EXPECT_EQ(Vocabulary::FindCommandKeyword("O\x82N"), CommandOpcode::NotKeyword);
    // The same for a resource type: 0x83 takes the V, which leaves AR and not VAR.
    EXPECT_EQ(Vocabulary::FindResourceType("\x83V"
                                           "AR"),
              OperandType::None);
    // Ends the selection made at the start, so that later tests in the same process don't run
    // under 932.
    CodePage::SelectForTesting(0);
}

} // namespace
