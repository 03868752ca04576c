// OperandCursor: the operands of the command being compiled, in line order,
// taken from the front. Every compilation of one command line shares it: a
// case that hands the line to an argument checker, and a checker that hands
// it on, go on from where the last one stopped.
//
// The entries are not copied: they are the parsed command's own, or the build
// tokeniser's records of the line's words. A tokeniser's keyword or
// unclassified record carries no token of its own; taken from such a line
// (Carry), it gets the token of the operand before it on the line with Type
// None, as CParsedCommand::Tokenize gives it.
#pragma once

#include "language/ParsedCommand.h"
#include "language/ParsedEntry.h"

#include <cstddef>
#include <span>
#include <vector>

struct OperandCursor
{
    // The parsed command's entries, none carried.
    void Bind(const CParsedCommand& command)
    {
        Entries.clear();
        for (POSITION pos = command.Entries.GetHeadPosition(); pos != nullptr;)
            Entries.push_back(&command.Entries.GetNext(pos));
        Start(&command, false);
    }
    // A tokeniser's records of the line's words, carried.
    void Bind(const CParsedCommand& owner, std::span<const CParsedEntry* const> words)
    {
        Entries.assign(words.begin(), words.end());
        Start(&owner, true);
    }
    void Unbind() { Owner = nullptr; }

    size_t Remaining() const { return PutBack.size() + Entries.size() - Next; }

    // The command the entries are those of; null between commands.
    const CParsedCommand* Owner = nullptr;
    std::vector<const CParsedEntry*> Entries;
    // The first entry not yet taken.
    size_t Next = 0;
    bool Carry = false;
    // Entries put back that were not the last one taken, the front last.
    std::vector<CParsedEntry> PutBack;

private:
    void Start(const CParsedCommand* owner, bool carry)
    {
        Owner = owner;
        Next = 0;
        Carry = carry;
        PutBack.clear();
    }
};
