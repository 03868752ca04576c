// The names and one-line descriptions that the Available Commands list shows
// for the show language's commands, keyed by command number.
#pragma once

#include "language/Vocabulary.h"

#include <span>

struct CommandCatalogEntry
{
    CommandOpcode opcode;
    // Null: the map of that kind has no entry for the command.
    const char* name;
    const char* description;
};

std::span<const CommandCatalogEntry> CommandCatalog();
