// The dispatch of command compilation: which case compiles each opcode.
#pragma once

#include "compiler/cases/CommandCases.h"

// The case of the opcode; the task-call case for NotKeyword, SYSTEM and any
// value that no keyword has.
CommandCases::CommandCase FindCommandCase(CommandOpcode opcode);
