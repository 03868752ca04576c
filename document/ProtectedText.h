// The protected text: the scrambled form in which each time text and command
// text of a protected task leaves memory (source file, task clipboard).
//
// A protected text is a 4-digit hexadecimal length L, then the key part (L
// digits: each character of the passphrase digest XOR a built-in constant),
// then the text part (two digits per byte of the task's name followed by the
// text, each XOR the digest). Every protected text thus carries the digest.
// Digits are uppercase; a text is read back only when it is well formed.
#pragma once

#include "framework/core/String.h"

// Digits of the length prefix.
inline constexpr int kProtectedTextPrefixLength = 4;
// The prefix of a text that carries no digest; it reads back as the empty text.
inline constexpr char kProtectedTextWithoutKey[] = "0000";

enum class ProtectedTextStatus
{
    Decoded,   // a digest and a text were read
    NoKey,     // the length prefix is 0: no digest, the text reads as empty
    Malformed, // too short, truncated, or not hexadecimal
};

// The length prefix and key part of the digest, which is also the start of
// every protected text of the task; "0000" when there is no digest.
CString EncodeProtectionKey(const CString& digest);

// The protected text of name + text. Never fails: without a usable digest it
// is "0000", which reads back as the empty text.
CString EncodeProtectedText(const CString& digest, const CString& name, const CString& text);

// Reads the length prefix and the key part. Decoded: keyLength is L and digest
// the digest read. NoKey: keyLength 0, digest untouched. Malformed: keyLength
// 0, digest untouched. A key part short by exactly its last digit reads that
// digit as 0.
ProtectedTextStatus DecodeProtectionKey(const CString& text, int& keyLength, CString& digest);

// Reads a whole protected text. Decoded: digest and nameAndText (the task's
// name followed by the plain text) are set. Otherwise neither changes. A text
// part of odd length reads its missing last digit as 0.
ProtectedTextStatus DecodeProtectedText(const CString& text, CString& digest, CString& nameAndText);
