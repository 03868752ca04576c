// The small argument checkers: WAIT, MAKEUPPERCASE, MAKELOWERCASE, MUTE and
// UNMUTE, ADDCHILD, and the task call.
#include "compiler/cases/CommandCases.h"

namespace {

using Type = OperandType;

constexpr char kMissingWaitTime[] = "Missing Time to Wait";
// Formats with a %s go to the calls that quote an entry of the line, Fail and the accepting ones;
// the plain texts go to Reject, or to the take calls for an operand that isn't there.
constexpr char kInvalidWaitTermFormat[] =
    "\"%s\" - Invalid Term to Wait.  Must be var:x or literal int";

constexpr char kMissingUpperCaseVariable[] = "Missing Variable to Make Uppercase";
constexpr char kInvalidUpperCaseVariableFormat[] = "\"%s\" - Invalid Variable to Make Uppercase";
constexpr char kMissingLowerCaseVariable[] = "Missing Variable to Make Lowercase";
constexpr char kInvalidLowerCaseVariableFormat[] = "\"%s\" - Invalid Variable to Make Lowercase";

constexpr char kMissingMuteResource[] = "Missing resources";
constexpr char kInvalidVideoResourceFormat[] = "\"%s\" - Invalid Video Resource";
constexpr char kMissingMuteDirective[] = "Missing VIDEO/AUDIO Directive";
constexpr char kInvalidMuteDirectiveFormat[] =
    "\"%s\" - Invalid parameter; must be either VIDEO or AUDIO";

constexpr char kMissingAddChildParameters[] = "Missing Parameters to AddChild command";
constexpr char kParentNotScreen[] = "First Parameter Must be Parent Screen Control";
constexpr char kMissingChildType[] = "Missing new child object type (WINDOW, BUTTON, etc.)";
constexpr char kUnsupportedChildTypeFormat[] =
    "\"%s\" - AddChild currently only supports \"window\" controls";
constexpr char kWrongWindowParameterCount[] =
    "Window Controls require 8 parameters (newscreencontrol, filename or memory buffer, xpos, "
    "ypos, width, height, visible, draggable and optional param \"memory\")";
constexpr char kChildNotScreen[] = "Parameter 3 should be child screen control";
constexpr char kMissingWindowSourceFormat[] = "\"%s\" - Missing Window filename or Memory Buffer";
constexpr char kWindowParameterNotIntegerFormat[] =
    "\"%s\" - Parameters to AddChild window controls must all be integers";

constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";

// A window control takes these entries after its type word; the last is optional.
constexpr int kWindowParameterCount = 8;
// Both counts are taken after the parent and the word "window" have been read. A full line
// therefore has 2 + 8 = 10 operands after ADDCHILD, or 11 with "memory".
constexpr int kWindowParameterCountWithMemory = 9;

// Made-up operands that stand for the directive words.
constexpr char kVideoDirective[] = "0";
// Shares its text "1" with the memory flag below. The two never meet, because one is appended for
// MUTE and UNMUTE and the other for ADDCHILD.
constexpr char kAudioDirective[] = "1";
constexpr char kMemorySource[] = "1";

const OperandTypeList kVariables = {Type::Var, Type::LVar, Type::GVar};

// One variable operand that a text case works on.
int CompileCaseChange(CommandCompilation& c, const char* missing, const char* invalidFormat)
{
    // Takes the operand and judges it in one step: the first text reports a missing operand, the
    // second one that is not a variable. The two case commands differ here only in these texts.
    return CommandResult(c.TakeAndAccept(missing, kVariables, invalidFormat));
}

// "video" or "audio", as the made-up operand the server reads.
bool AppendMuteDirective(CommandCompilation& c)
{
    // The directive is recognised by its text, so the caller must already have made it the current
    // entry. What goes into the record is the made-up "0" or "1", not the word.
    if (c.TextIs("video"))
        return c.AppendMadeUp(kVideoDirective);
    if (c.TextIs("audio"))
        return c.AppendMadeUp(kAudioDirective);
    // Fail gives the int result of a command checker, while this helper answers with a bool. The
    // message is therefore reported first and false returned on its own line.
    c.Fail(kInvalidMuteDirectiveFormat);
    return false;
}

// The child type word; its entry repeats the parent's words, which the show
// server expects in this place.
bool AppendChildType(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingChildType))
        return false;
    // Checked before the append, so an unsupported child type is never added to the record.
    if (!c.TextIs("window")) {
        c.Fail(kUnsupportedChildTypeFormat);
        return false;
    }
    return c.AppendCurrent();
}

// One position, size or flag of a window: an integer, or "memory" for a
// source that names a memory buffer.
bool AppendWindowValue(CommandCompilation& c)
{
    // Tested ahead of the type, because the word is not an integer and would be refused below.
    if (c.TextIs("memory"))
        return c.AppendMadeUp(kMemorySource);
    // Only a literal integer passes; a variable is refused, unlike the time of WAIT.
    if (c.Type() == Type::Integer)
        return c.AppendCurrent();
    c.Fail(kWindowParameterNotIntegerFormat);
    return false;
}

// newscreencontrol, source, then integers (or "memory").
bool AppendWindowParameters(CommandCompilation& c)
{
    // Counted while the child type word is still the current entry, so all the window's own
    // parameters are included. Counts of 8 and 9 go on; 7 or 10 are rejected before anything of
    // the window is appended.
    const int count = c.RemainingCount();
    if (count != kWindowParameterCount && count != kWindowParameterCountWithMemory) {
        c.Reject(kWrongWindowParameterCount);
        return false;
    }
    // The result needs no test: the count above guarantees at least eight entries, and only two
    // are taken before the loop.
    c.TakeNext();
    if (c.Type() != Type::Screen) {
        c.Reject(kChildNotScreen);
        return false;
    }
    if (!c.AppendCurrent())
        return false;
    c.TakeNext();
    if (c.Type() != Type::String) {
        c.Fail(kMissingWindowSourceFormat);
        return false;
    }
    if (!c.AppendCurrent())
        return false;
    // Takes the six values from xpos to draggable, or seven entries when the count was nine. The
    // first one refused ends the command.
    while (c.TakeNext()) {
        if (!AppendWindowValue(c))
            return false;
    }
    return true;
}

} // namespace

// WAIT time
int CShowCompiler::CompileWait(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    // A missing operand is reported inside the take call, so only the rejected result is left to
    // return.
    if (!c.TakeOperand(kMissingWaitTime))
        return kCommandRejected;
    // The first list judges an operand written on the line, the second what calling tasks may pass
    // when the operand is a PARAM. Here both allow the same four types.
    return CommandResult(c.AcceptOperand({Type::Var, Type::LVar, Type::GVar, Type::Integer},
                                         {Type::Var, Type::GVar, Type::LVar, Type::Integer},
                                         kInvalidWaitTermFormat));
}

// MAKEUPPERCASE variable
int CShowCompiler::CompileMakeUpperCase(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    return CompileCaseChange(c, kMissingUpperCaseVariable, kInvalidUpperCaseVariableFormat);
}

// MAKELOWERCASE variable
int CShowCompiler::CompileMakeLowerCase(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    return CompileCaseChange(c, kMissingLowerCaseVariable, kInvalidLowerCaseVariableFormat);
}

// MUTE | UNMUTE vidoutput (video | audio)
int CShowCompiler::CompileMute(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    // The video output goes into the record before the directive operand, so these two steps must
    // keep their order.
    if (!c.TakeAndAccept(kMissingMuteResource, {Type::VidOutput}, kInvalidVideoResourceFormat))
        return kCommandRejected;
    if (!c.TakeOperand(kMissingMuteDirective))
        return kCommandRejected;
    return CommandResult(AppendMuteDirective(c));
}

// ADDCHILD parent window newscreencontrol source xpos ypos width height
//          visible draggable [memory]
int CShowCompiler::CompileAddChild(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    if (!c.TakeOperand(kMissingAddChildParameters))
        return kCommandRejected;
    if (c.Type() != Type::Screen)
        return c.Reject(kParentNotScreen);
    // The short circuit fixes the order of the record: the parent comes first, then the child type
    // entry. The child type is not even read when the parent cannot be appended.
    if (!c.AppendCurrent() || !AppendChildType(c))
        return kCommandRejected;
    return CommandResult(AppendWindowParameters(c));
}

// task-reference argument*
int CShowCompiler::CompileTaskCall(int taskIndex, int commandIndex, CParsedCommand& command,
                                   const CParsedEntry& commandEntry, CommandOpcode& opcode)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    // In a task call the command word is itself the first operand. Making it current lets the type
    // check and the append below treat it like an entry taken from the line; the arguments are
    // then taken after it.
    c.SetCurrent(commandEntry);
    if (!c.IsOperand() || c.Type() != Type::Task)
        return c.Fail(kUnsupportedCommandFormat);
    // Set only once the word is known to be a task, so any other word leaves the caller's opcode
    // as it was. If a later append fails, the caller gets a rejection with the opcode already
    // changed to Call.
    opcode = CommandOpcode::Call;
    if (!c.AppendCurrent())
        return kCommandRejected;
    // A task without arguments is accepted, since the loop then never runs. There is no list of
    // allowed types here.
    while (c.TakeNext()) {
        if (!c.AppendOperand(kInvalidResourceFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}
