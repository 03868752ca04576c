// The source form shared by START and QUEUE.
#include "compiler/cases/ResourceControlSourceForm.h"

#include "language/Literals.h"

namespace CommandCases {

namespace {

// When an option word may stand, by whether a file operand was given.
enum class FileRule
{
    Always,
    RequiresFile,
    ForbidsFile,
};

struct OptionWord
{
    const char* Word;
    int Code;
    FileRule Rule;
};

// AppendSourceOption sends the matched row's Code, and the code of "pause" is also what makes it
// append a second integer, so no other row may use that code.
constexpr OptionWord kSourceOptions[] = {
    {"memory", 0, FileRule::RequiresFile}, {"loop", 1, FileRule::Always},
    {"unloop", 2, FileRule::Always},       {kPauseWord, kPauseCode, FileRule::RequiresFile},
    {"top", 4, FileRule::ForbidsFile},     {"clear", 5, FileRule::ForbidsFile},
};

constexpr char kFirstWord[] = "first";
constexpr char kLastWord[] = "last";
constexpr int kFirstPosition = 1;
constexpr int kLastPosition = 0;
// The position when "pause" ends the line.
constexpr int kDefaultPausePosition = kFirstPosition;

// Returns a pointer into the static table, so it stays valid after the call; nullptr means that no
// row matches.
const OptionWord* FindSourceOption(const CommandCompilation& c)
{
    for (const OptionWord& option : kSourceOptions) {
        if (c.TextIs(option.Word))
            return &option;
    }
    return nullptr;
}

bool CheckFileRule(CommandCompilation& c, FileRule rule, bool fileGiven)
{
    if (rule == FileRule::RequiresFile && !fileGiven) {
        c.Fail(kMacroRequiresFileFormat);
        return false;
    }
    if (rule == FileRule::ForbidsFile && fileGiven) {
        c.Fail(kMacroForbidsFileFormat);
        return false;
    }
    return true;
}

// Only a video source takes a position after "pause"; the others repeat the code.
bool AppendPauseTail(CommandCompilation& c, OperandType sourceType)
{
    // With "pause" last on the line, a video source gets 3 then 1, any other source 3 then 3.
    if (sourceType == OperandType::VidSource)
        return AppendPauseArgument(c, kInvalidMacroFormat);
    return c.AppendMadeUpInteger(kPauseCode);
}

} // namespace

const OperandTypeList& SourceFileTypes()
{
    static const OperandTypeList types{OperandType::String, OperandType::Playlist, OperandType::Var,
                                       OperandType::LVar, OperandType::GVar};
    return types;
}

// True does not mean that a file was found; fileGiven tells that. Call it right after appending
// the source, before any option is read, because the option rules depend on fileGiven.
bool TakeSourceFile(CommandCompilation& c, bool& fileGiven)
{
    fileGiven = false;
    if (!c.TakeNext())
        return true;
    if (c.Type() == OperandType::Param) {
        fileGiven = c.AcceptParam(SourceFileTypes());
        return fileGiven;
    }
    if (!c.IsType(SourceFileTypes())) {
        // Without this, the caller's next TakeNext would skip the first option, such as "loop" on
        // a line without a file.
        c.PutBackCurrent();
        return true;
    }
    fileGiven = true;
    return c.AppendCurrent();
}

SourceOption AppendSourceOption(CommandCompilation& c, OperandType sourceType, bool fileGiven)
{
    const OptionWord* option = FindSourceOption(c);
    if (option == nullptr)
        return SourceOption::NotAnOption;
    // The rule is checked before the append, so a word refused by its rule adds no code.
    if (!CheckFileRule(c, option->Rule, fileGiven) || !c.AppendMadeUpInteger(option->Code))
        return SourceOption::Rejected;
    if (option->Code == kPauseCode && !AppendPauseTail(c, sourceType))
        return SourceOption::Rejected;
    return SourceOption::Appended;
}

bool AppendPauseArgument(CommandCompilation& c, const char* invalidFormat)
{
    // The entry after "pause" is consumed here as a position, so an option word standing there is
    // not looked up in kSourceOptions.
    if (!c.TakeNext())
        return c.AppendMadeUpInteger(kDefaultPausePosition);
    if (c.Type() == OperandType::Integer)
        return c.AppendCurrent();
    // The full frame count of the time, not the stored time (frames - 1).
    if (c.Type() == OperandType::Time)
        return c.AppendMadeUpInteger(ParseTimeIndex(c.Current().Text));
    if (c.TextIs(kFirstWord))
        return c.AppendMadeUpInteger(kFirstPosition);
    if (c.TextIs(kLastWord))
        return c.AppendMadeUpInteger(kLastPosition);
    return AppendPassThrough(c, invalidFormat);
}

bool AppendPassThrough(CommandCompilation& c, const char* invalidFormat)
{
    // This must come before the value test, since the token of an unclassified entry still
    // describes the operand before it.
    if (!c.RequireOperand(invalidFormat))
        return false;
    // An integer literal 7 passes, while an operand of another type passes with Value 0 and fails
    // with Value 7.
    if (c.Type() != OperandType::Integer && c.Token().Value != 0) {
        c.Fail(invalidFormat);
        return false;
    }
    return c.AppendCurrent();
}

} // namespace CommandCases
