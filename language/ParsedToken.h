// CParsedToken: one classified operand of a command line and the operand
// words that the show server reads for it.
#pragma once

#include "framework/core/Array.h"
#include "framework/core/String.h"
#include "language/Vocabulary.h"

class CParsedToken
{
public:
    CParsedToken() = default;
    // A copy takes every field but Words: Words is scratch space that belongs to
    // the token it was split for, and the target keeps its own.
    CParsedToken(const CParsedToken& other);
    CParsedToken& operator=(const CParsedToken& other);
    // A move takes the same fields as a copy, without copying their texts and
    // words: the compiler takes every entry off its line this way.
    CParsedToken(CParsedToken&& other) noexcept;
    CParsedToken& operator=(CParsedToken&& other) noexcept;

    // Splits Text at ':', '.', '-' and ',' into Words, each delimiter a word of
    // its own; blanks and square brackets are dropped first.
    void SplitWords();
    // Word i of Words, empty past the end; a negative i raises CInvalidArgException.
    CString GetWord(int i) const;
    bool IsComparisonOperator() const;

    OperandType Type = OperandType::None;
    bool IndexIsVariable = false;
    // 0-based start index, the number of the variable that gives it, the
    // SystemVariableId of a system variable or the 0-based PARAM number.
    int Index = 0;
    bool EndIndexIsVariable = false;
    int EndIndex = 0;
    bool HasRange = false;
    // Integer operands; the packed time of a time literal.
    int Value = 0;
    int DecimalMantissa = 0;
    int DecimalDigits = 0;
    CString StringValue;
    bool HasProperty = false;
    ::PropertyId PropertyId = ::PropertyId::None;
    int PropertyIndex = 0;
    int PropertyEndIndex = 0;
    bool PropertyIndexIsVariable = false;
    bool PropertyEndIndexIsVariable = false;
    bool HasPropertyIndex = false;
    bool HasPropertyRange = false;
    // The operand as the show server reads it, in the order of the wire.
    CDWordArray EncodedWords;
    CStringArray Words;
    // The operand as classified: a time literal normalised, a string without quotes.
    CString Text;

private:
    // Every field but Words, copied or moved from other.
    template <typename Other> void TakeFields(Other&& other);
};
