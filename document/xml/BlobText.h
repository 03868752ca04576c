#pragma once

#include <cstdint>

// The text form of binary option values in show source files: every three bytes become four
// printable characters, each carrying six bits plus 0x20, with a space written as a tilde.
// Encoded text holds only 0x21 to 0x5F and the tilde, so it passes through a CDATA section and
// the XML reader unchanged.

// Encodes inputLength bytes into output, NUL-terminated. 0 on success; -1 when outputCapacity
// (in characters, terminator included) is too small or an argument is invalid, and nothing is
// written then.
std::int32_t EncodeBlobText(const unsigned char* input, std::int32_t inputLength, char* output,
                            std::int32_t outputCapacity);

// Decodes inputLength characters into output, followed by one 0 byte. 0 on success; -1 when
// outputCapacity (in bytes, the 0 byte included) is too small or an argument is invalid. The input
// is folded in place first: lower-case letters to upper case, tildes to spaces.
std::int32_t DecodeBlobText(unsigned char* output, std::int32_t outputCapacity, char* input,
                            std::int32_t inputLength);

// The characters EncodeBlobText writes for inputLength bytes, and the bytes DecodeBlobText writes
// for inputLength characters, terminators included; -1 for a negative length.
std::int64_t EncodedBlobTextSize(std::int64_t inputLength);
std::int64_t DecodedBlobTextSize(std::int64_t inputLength);
