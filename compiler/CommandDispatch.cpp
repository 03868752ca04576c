/*
 * Chooses the function that compiles a command from the command's opcode. The choices sit in a
 * constant table that is scanned from the top, with the task-call case as the answer when no row
 * matches. CompileOperands takes a line's first operand, sets its opcode on the compilation, then
 * looks up the case and calls it at once; the words are stored only if the case does not reject
 * them.
 */
#include "compiler/CommandDispatch.h"

#include <iterator>

namespace {

using namespace CommandCases;
using Op = CommandOpcode;

// Opcodes may share a case: Mute and Unmute both lead to CompileMute. The opcode is set on the
// compilation before the case runs, so a shared case can still ask which one it was given.
struct DispatchEntry
{
    CommandOpcode Opcode;
    CommandCase Case;
};

// Every keyword's opcode. Opcodes absent here (NotKeyword, SYSTEM and the
// numbers that no keyword has) go to the task-call case.
constexpr DispatchEntry kDispatchTable[] = {
    // No operand is examined.
    {Op::None, CompileWithoutOperands},
    {Op::End, CompileWithoutOperands},
    {Op::Alias, CompileWithoutOperands},
    {Op::Label, CompileWithoutOperands},
    {Op::Reboot, CompileWithoutOperands},
    {Op::Shutdown, CompileWithoutOperands},
    {Op::NotifyHalcyraTriggers, CompileWithoutOperands},
    // Argument checkers.
    {Op::Set, HandOff<&CShowCompiler::CompileSet>},
    {Op::Wait, HandOff<&CShowCompiler::CompileWait>},
    {Op::MakeUpperCase, HandOff<&CShowCompiler::CompileMakeUpperCase>},
    {Op::MakeLowerCase, HandOff<&CShowCompiler::CompileMakeLowerCase>},
    {Op::Write, HandOff<&CShowCompiler::CompileWrite>},
    {Op::Read, HandOff<&CShowCompiler::CompileRead>},
    {Op::AddChild, HandOff<&CShowCompiler::CompileAddChild>},
    {Op::Mute, HandOff<&CShowCompiler::CompileMute>},
    {Op::Unmute, HandOff<&CShowCompiler::CompileMute>},
    // Resource control.
    {Op::On, CompileOnOff},
    {Op::Off, CompileOnOff},
    {Op::Start, CompileStart},
    {Op::Stop, CompileStop},
    {Op::Pause, CompilePause},
    {Op::Close, CompileClose},
    // Task flow.
    {Op::RemoveTriggers, CompileRemoveTriggers},
    {Op::TableGoto, CompileTableGoto},
    {Op::Call, CompileCall},
    // OPEN.
    {Op::Open, CompileOpen},
    // Text and variables.
    {Op::FormatVar, CompileFormatVar},
    {Op::ParseVar, CompileFormatVar},
    {Op::Delete, CompileDelete},
    {Op::Clear, CompileClear},
    {Op::RightText, CompileCopyText},
    {Op::LeftText, CompileCopyText},
    {Op::MidText, CompileCopyText},
    {Op::Find, CompileFind},
    // Conditions.
    {Op::Trigger, CompileTrigger},
    {Op::If, CompileIf},
    // QUEUE.
    {Op::Queue, CompileQueue},
    // Variable arithmetic.
    {Op::AddVar, CompileVariableOperation},
    {Op::SubtractVar, CompileVariableOperation},
    {Op::MultiplyVar, CompileVariableOperation},
    {Op::DivideVar, CompileVariableOperation},
    {Op::ModVar, CompileVariableOperation},
    {Op::OrVar, CompileVariableOperation},
    {Op::AndVar, CompileVariableOperation},
    {Op::ShiftLVar, CompileVariableOperation},
    {Op::ShiftRVar, CompileVariableOperation},
    {Op::NotVar, CompileNotVar},
    // Jumps, returns and pass-through.
    {Op::Goto, CompileGoto},
    {Op::Return, CompileReturn},
    {Op::BackupVars, CompilePassThrough},
    {Op::RestoreVars, CompilePassThrough},
    {Op::GpiTest, CompilePassThrough},
    // Ramp, pulse, record and display.
    {Op::Display, CompileDisplay},
    {Op::Record, CompileRecord},
    {Op::Ramp, CompileRamp},
    {Op::Pulse, CompilePulse},
    // Screen split, insert and add.
    {Op::Split, CompileSplit},
    {Op::Insert, CompileInsert},
    {Op::Add, CompileAdd},
};

} // namespace

CommandCases::CommandCase FindCommandCase(CommandOpcode opcode)
{
    // The first match wins, so a second row for the same opcode would never be reached; otherwise
    // the order of rows does not affect the result.
    for (const DispatchEntry& entry : kDispatchTable) {
        if (entry.Opcode == opcode)
            return entry.Case;
    }
    // The frame calls the result without testing it, so a miss has to yield a case too. A new
    // keyword left out of the table is not reported here: it goes to the task-call case.
    return CompileTaskCallCase;
}
