// The operand words of a classified token, exactly as the show server reads
// them. Every bit of this layout is part of the wire format.
#pragma once

#include "language/ParsedToken.h"

namespace OperandEncoding {

// Replaces the token's EncodedWords with the words of its class.
void Encode(CParsedToken& token);

// False when one of the token's indexes does not fit the 16 bits that its
// encoding holds it in; such a reference would name another resource.
bool IndexesFit(const CParsedToken& token);

} // namespace OperandEncoding
