// The source form that START and QUEUE share for a video or audio source: an
// optional file operand, then option words that become small integers.
#pragma once

#include "compiler/CommandCompilation.h"

namespace CommandCases {

// Messages of the option words; "%s" is the word as written.
inline constexpr char kMacroRequiresFileFormat[] = "\"%s\" - macro requires filename or playlist";
inline constexpr char kMacroForbidsFileFormat[] =
    "\"%s\" - macro cannot be used with a filename or playlist";
inline constexpr char kInvalidMacroFormat[] = "\"%s\" - Invalid Macro";

// The option word "pause" and its code.
inline constexpr char kPauseWord[] = "pause";
inline constexpr int kPauseCode = 3;

// What the source takes in the file place: a path, a playlist or a variable.
const OperandTypeList& SourceFileTypes();

// Takes the operand after the source: a file operand is appended and
// fileGiven set; anything else is put back to be read as the first option.
// False (with the message) for a PARAM whose callers pass no file type.
bool TakeSourceFile(CommandCompilation& c, bool& fileGiven);

enum class SourceOption
{
    Appended,
    Rejected,
    NotAnOption, // the current entry is no option word; nothing appended
};

// Compiles the current entry when it is an option word of the source form
// ("memory", "loop", "unloop", "pause" and its position, "top", "clear").
SourceOption AppendSourceOption(CommandCompilation& c, OperandType sourceType, bool fileGiven);

// The position after "pause": the integer 1 when none is left, else the next
// entry as an integer ("first" 1, "last" 0, a time literal its frame count),
// or by AppendPassThrough with invalidFormat.
bool AppendPauseArgument(CommandCompilation& c, const char* invalidFormat);

// The pass-through test of option places: an integer literal, or any other
// operand whose Token.Value is 0, is appended; anything else, a keyword or an
// unclassified word included (they carry the words of the operand before
// them), is rejected with invalidFormat.
bool AppendPassThrough(CommandCompilation& c, const char* invalidFormat);

} // namespace CommandCases
