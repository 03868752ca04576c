// QUEUE: a resource, what is queued for it and option words, by the form of
// the resource's type. Every option word becomes a small integer, so the
// record holds only operand words.
#include "compiler/cases/CommandCases.h"
#include "compiler/cases/ResourceControlSourceForm.h"

#include <optional>

namespace CommandCases {

namespace {

constexpr char kMissingResource[] = "Missing Resource";
constexpr char kMissingFileTypeAndPath[] = "Missing File Type and Path";
constexpr char kMissingFilePath[] = "Missing File Path";
constexpr char kMissingFileOrPlaylist[] = "Missing File Path or Playlist";
constexpr char kMissingRandomValues[] = "Missing Random Min and Max Values";
constexpr char kInvalidQueueResourceFormat[] = "\"%s\" - Invalid Video Card or Output";
constexpr char kInvalidPlaylistFileTypeFormat[] =
    "\"%s\" - invalid macro, must be 'videofile', 'audiofile', or 'lightfile'";
constexpr char kInvalidItemFileTypeFormat[] =
    "\"%s\" - invalid macro, must be either 'videofile' or 'audiofile'";
constexpr char kInvalidFilePathFormat[] = "\"%s\" - Invalid File Path";
constexpr char kInvalidItemMacroFormat[] = "\"%s\" - Invalid Macro for";
constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";

constexpr char kMemoryWord[] = "memory";
constexpr int kMemoryCode = 0;
// Where an item is put in the playlist when the line names no mode.
constexpr int kDefaultItemMode = 0;

using T = OperandType;

struct WordCode
{
    const char* Word;
    int Code;
};

constexpr WordCode kPlaylistFileTypes[] = {{"audiofile", 0}, {"videofile", 1}, {"lightfile", 2}};
constexpr WordCode kItemFileTypes[] = {{"audiofile", 0}, {"videofile", 1}};
constexpr WordCode kItemModes[] = {{"replace", 0}, {"insert", 1}, {"append", 2}};

template <size_t N>
std::optional<int> FindWordCode(const CommandCompilation& c, const WordCode (&table)[N])
{
    for (const WordCode& entry : table) {
        if (c.TextIs(entry.Word))
            return entry.Code;
    }
    return std::nullopt;
}

const OperandTypeList& QueueParamTypes()
{
    static const OperandTypeList types{T::VidSource, T::AudSource, T::Playlist, T::AnaOutput,
                                       T::DigOutput, T::DmxOutput, T::Random};
    return types;
}

const OperandTypeList& FilePathTypes()
{
    static const OperandTypeList types{T::String, T::Var, T::LVar, T::GVar};
    return types;
}

const OperandTypeList& OutputFileTypes()
{
    static const OperandTypeList types{T::String};
    return types;
}

const OperandTypeList& OutputOptionTypes()
{
    static const OperandTypeList types{T::Integer, T::String, T::Task};
    return types;
}

// Takes the next entry and appends the code of its word in table.
template <size_t N>
bool TakeWordCode(CommandCompilation& c, const char* missingMessage, const WordCode (&table)[N],
                  const char* invalidFormat)
{
    if (!c.TakeOperand(missingMessage))
        return false;
    const std::optional<int> code = FindWordCode(c, table);
    if (!code) {
        c.Fail(invalidFormat);
        return false;
    }
    return c.AppendMadeUpInteger(*code);
}

// The playlist item's mode word when one follows; else the default mode.
bool AppendItemMode(CommandCompilation& c)
{
    if (!c.TakeNext())
        return c.AppendMadeUpInteger(kDefaultItemMode);
    if (const std::optional<int> mode = FindWordCode(c, kItemModes))
        return c.AppendMadeUpInteger(*mode);
    c.PutBackCurrent();
    return c.AppendMadeUpInteger(kDefaultItemMode);
}

// The options of the playlist forms: "memory", "pause" (whose tail each form
// gives), or an operand that passes through.
template <typename PauseTail>
bool AppendPlaylistOptions(CommandCompilation& c, PauseTail appendPauseTail,
                           const char* invalidFormat)
{
    while (c.TakeNext()) {
        bool appended = false;
        if (c.TextIs(kMemoryWord))
            appended = c.AppendMadeUpInteger(kMemoryCode);
        else if (c.TextIs(kPauseWord))
            appended = c.AppendMadeUpInteger(kPauseCode) && appendPauseTail();
        else
            appended = AppendPassThrough(c, invalidFormat);
        if (!appended)
            return false;
    }
    return true;
}

// playlist:n, a file type, a file path and options; "pause" stores 3 twice.
int CompilePlaylistForm(CommandCompilation& c)
{
    return CommandResult(
        c.AppendCurrent() &&
        TakeWordCode(c, kMissingFileTypeAndPath, kPlaylistFileTypes,
                     kInvalidPlaylistFileTypeFormat) &&
        c.TakeAndAccept(kMissingFilePath, FilePathTypes(), kInvalidFilePathFormat) &&
        AppendPlaylistOptions(
            c, [&c] { return c.AppendMadeUpInteger(kPauseCode); }, kInvalidMacroFormat));
}

// playlist:n.property:m, an optional mode, a file type, a file path and
// options; "pause" takes a position.
int CompilePlaylistItemForm(CommandCompilation& c)
{
    if (!c.Token().HasPropertyIndex)
        return c.Fail(kInvalidQueueResourceFormat);
    if (!c.AppendCurrent())
        return kCommandRejected;
    if (!c.HasOperand())
        return c.Reject(kMissingFilePath);
    return CommandResult(
        AppendItemMode(c) &&
        TakeWordCode(c, kMissingFileTypeAndPath, kItemFileTypes, kInvalidItemFileTypeFormat) &&
        c.TakeAndAccept(kMissingFilePath, FilePathTypes(), kInvalidFilePathFormat) &&
        AppendPlaylistOptions(
            c, [&c] { return AppendPauseArgument(c, kInvalidItemMacroFormat); },
            kInvalidItemMacroFormat));
}

// A video or audio source, an optional file or playlist, then option words.
int CompileSourceForm(CommandCompilation& c)
{
    const OperandType sourceType = c.Type();
    bool fileGiven = false;
    if (!c.AppendCurrent())
        return kCommandRejected;
    if (!c.HasOperand())
        return c.Reject(kMissingFileOrPlaylist);
    if (!TakeSourceFile(c, fileGiven))
        return kCommandRejected;
    while (c.TakeNext()) {
        switch (AppendSourceOption(c, sourceType, fileGiven)) {
        case SourceOption::Appended:
            break;
        case SourceOption::Rejected:
            return kCommandRejected;
        case SourceOption::NotAnOption:
            return c.Fail(kInvalidMacroFormat);
        }
    }
    return kCommandAccepted;
}

// A random generator (or a parameter standing for a queue resource) and the
// string or variable that holds its values; the rest of the line is ignored.
int CompileRandomForm(CommandCompilation& c)
{
    return CommandResult(c.AppendCurrent() && c.TakeAndAccept(kMissingRandomValues, FilePathTypes(),
                                                              kInvalidFilePathFormat));
}

// An output, a file path and options: "memory" or integers, strings and tasks.
int CompileOutputForm(CommandCompilation& c)
{
    if (!c.AppendCurrent() ||
        !c.TakeAndAccept(kMissingFilePath, OutputFileTypes(), kInvalidFilePathFormat))
        return kCommandRejected;
    while (c.TakeNext()) {
        const bool appended = c.TextIs(kMemoryWord)
                                  ? c.AppendMadeUpInteger(kMemoryCode)
                                  : c.AcceptOperand(OutputOptionTypes(), kInvalidResourceFormat);
        if (!appended)
            return kCommandRejected;
    }
    return kCommandAccepted;
}

} // namespace

int CompileQueue(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingResource))
        return kCommandRejected;
    switch (c.Type()) {
    case T::Param:
        if (!c.ParamPasses(QueueParamTypes()))
            return c.Fail(kInvalidParamTypeFormat);
        return CompileRandomForm(c);
    case T::Playlist:
        return c.Token().HasProperty ? CompilePlaylistItemForm(c) : CompilePlaylistForm(c);
    case T::VidSource:
    case T::AudSource:
        return CompileSourceForm(c);
    case T::Random:
        return CompileRandomForm(c);
    case T::AnaOutput:
    case T::DigOutput:
    case T::DmxOutput:
        return CompileOutputForm(c);
    default:
        return c.Fail(kInvalidQueueResourceFormat);
    }
}

} // namespace CommandCases
