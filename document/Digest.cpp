/*
 * Turns a text into its MD5 digest in hexadecimal; Compute chooses by algorithm id, and
 * OfPassphrase sets up a digest object for that path.
 */
#include "document/Digest.h"

#include "framework/io/Md5.h"

void CDigest::SetText(const char* text)
{
    Text = text != nullptr ? CString(text) : CString();
}

CString CDigest::Compute() const
{
    return Algorithm == kDigestAlgorithmMD5 ? MD5Hex() : EmptyDigest();
}

CString CDigest::MD5Hex() const
{
    static constexpr char kLowerHexDigits[] = "0123456789abcdef";
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, Text.GetString(), static_cast<std::size_t>(Text.GetLength()));
    unsigned char digest[MD5_DIGEST_LENGTH] = {};
    MD5Final(digest, &context);
    CString hex;
    for (unsigned char byte : digest) {
        // High four bits first, so a byte below 16 still gives two digits: 0x0A becomes "0a".
        hex += kLowerHexDigits[byte >> 4];
        hex += kLowerHexDigits[byte & 0x0F];
    }
    return hex;
}

CString CDigest::OfPassphrase(const char* passphrase)
{
    CDigest digest;
    // Without this the default id would make Compute return the empty digest.
    digest.SetAlgorithm(kDigestAlgorithmMD5);
    digest.SetMode(kDigestModeText);
    digest.SetText(passphrase);
    return digest.Compute();
}
