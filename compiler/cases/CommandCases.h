// The cases of the command dispatch: one function per command (or per group
// of commands that share one rule). Each follows the contract described in
// compiler/CommandCompilation.h and returns kCommandAccepted or
// kCommandRejected. compiler/CommandDispatch.cpp routes every opcode to one.
#pragma once

#include "compiler/CommandCompilation.h"

namespace CommandCases {

// Signature of every case.
using CommandCase = int (*)(CommandCompilation& c);

// Commands stored with no words: NONE, //, END, ALIAS, LABEL, REBOOT,
// SHUTDOWN and NOTIFYHALCYRATRIGGERS.
int CompileWithoutOperands(CommandCompilation& c);

// Jumps, returns and pass-through commands (JumpCases.cpp).
int CompileGoto(CommandCompilation& c);
int CompileReturn(CommandCompilation& c);
// BACKUPVARS, RESTOREVARS and GPITEST.
int CompilePassThrough(CommandCompilation& c);
// A first word that is no command keyword, and SYSTEM: the task call.
int CompileTaskCallCase(CommandCompilation& c);

// The commands handed whole to an argument checker of CShowCompiler.
template <int (CShowCompiler::*Checker)(int, int, CParsedCommand&)>
int HandOff(CommandCompilation& c)
{
    const int result = (c.Compiler().*Checker)(c.TaskIndex(), c.CommandIndex(), c.Command());
    return result == kCommandRejected ? kCommandRejected : kCommandAccepted;
}

// Resource control (ResourceControlCases.cpp).
// ON and OFF share one rule; the record keeps the keyword's own opcode.
int CompileOnOff(CommandCompilation& c);
int CompileStart(CommandCompilation& c);
int CompileStop(CommandCompilation& c);
int CompilePause(CommandCompilation& c);
int CompileClose(CommandCompilation& c);

// Task flow (TaskFlowCases.cpp).
int CompileCall(CommandCompilation& c);
int CompileRemoveTriggers(CommandCompilation& c);
int CompileTableGoto(CommandCompilation& c);

// Conditions (ConditionCases.cpp).
int CompileTrigger(CommandCompilation& c);
int CompileIf(CommandCompilation& c);

// QUEUE (QueueCases.cpp).
int CompileQueue(CommandCompilation& c);

// OPEN (OpenCases.cpp).
int CompileOpen(CommandCompilation& c);

// Text and variable commands (TextCases.cpp).
// FORMATVAR and PARSEVAR share one case.
int CompileFormatVar(CommandCompilation& c);
// RIGHTTEXT, LEFTTEXT and MIDTEXT share one case.
int CompileCopyText(CommandCompilation& c);
int CompileFind(CommandCompilation& c);
int CompileClear(CommandCompilation& c);
int CompileDelete(CommandCompilation& c);

// Variable arithmetic (VariableArithmeticCases.cpp).
// ADDVAR to SHIFTRVAR share one case; c.Opcode() tells them apart.
int CompileVariableOperation(CommandCompilation& c);
int CompileNotVar(CommandCompilation& c);

// Ramp, pulse, record and display (RampPulseCases.cpp).
int CompileRamp(CommandCompilation& c);
int CompilePulse(CommandCompilation& c);
int CompileRecord(CommandCompilation& c);
int CompileDisplay(CommandCompilation& c);

// Screen split, insert and add (ScreenSplitCases.cpp).
int CompileSplit(CommandCompilation& c);
int CompileInsert(CommandCompilation& c);
int CompileAdd(CommandCompilation& c);

} // namespace CommandCases
