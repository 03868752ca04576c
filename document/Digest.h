// CDigest: the digest of a text as lowercase hexadecimal digits. Task
// passphrases are kept and compared only as such digests.
#pragma once

#include "framework/core/String.h"

// Algorithm ids: MD5 (RFC 1321) is the only one computed; any other id gives
// the empty digest.
inline constexpr int kDigestAlgorithmMD5 = 5;
inline constexpr int kDigestAlgorithmDefault = 6;
// The mode that digests Text.
inline constexpr int kDigestModeText = 1;

class CDigest
{
public:
    CDigest() = default;

    void SetAlgorithm(int algorithm) { Algorithm = algorithm; }
    void SetMode(int mode) { Mode = mode; }
    // Text = the characters up to the terminator; null gives the empty text.
    void SetText(const char* text);
    // MD5Hex for the MD5 algorithm, else EmptyDigest.
    CString Compute() const;
    // MD5 of Text's bytes as 32 lowercase hexadecimal digits.
    CString MD5Hex() const;
    static CString EmptyDigest() { return CString(); }

    // The digest a passphrase is stored as: MD5, text mode, of the passphrase.
    static CString OfPassphrase(const char* passphrase);

    CString Text;
    int Algorithm = kDigestAlgorithmDefault;
    int Mode = kDigestModeText;
};
