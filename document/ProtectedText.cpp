/*
 * Scrambles a task's name and text into uppercase hexadecimal and reads that form back. Encoding
 * checks the digest, writes a length prefix, then the digest XORed with a constant, and last the
 * plain bytes XORed with the digest. Decoding goes the same way round: DecodeProtectionKey
 * recovers the digest first, because DecodeProtectedText needs it to undo the second XOR. Both
 * directions share the digit helpers, and callers get their results only after the whole input has
 * been read.
 */
#include "document/ProtectedText.h"

#include <string>

namespace {

// The built-in constant of the key part, the same in every copy of the program.
constexpr char kKeyConstant[] = "52940318";
constexpr int kKeyConstantLength = sizeof(kKeyConstant) - 1;
// The longest digest whose key part length fits the 4-digit prefix.
constexpr int kMaxDigestLength = 0xFFFF / 2;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The cast to BYTE keeps characters above 0x7F from turning into negative ints, which would spoil
// the XOR and the shifts in AppendHexByte. The index must lie within the text.
BYTE ByteAt(const CString& text, int index)
{
    return static_cast<BYTE>(text.Str()[static_cast<std::size_t>(index)]);
}

void AppendHexByte(std::string& out, unsigned value)
{
    out += kHexDigits[(value >> 4) & 0x0F];
    out += kHexDigits[value & 0x0F];
}

bool IsUsableDigest(const CString& digest)
{
    // The upper bound is 32767 characters: they make 65534 digits, 0xFFFE, the largest even length
    // that four digits can hold.
    return !digest.IsEmpty() && digest.GetLength() <= kMaxDigestLength;
}

std::string KeyPart(const CString& digest)
{
    std::string out;
    for (int i = 0; i < digest.GetLength(); ++i)
        AppendHexByte(out,
                      ByteAt(digest, i) ^ static_cast<BYTE>(kKeyConstant[i % kKeyConstantLength]));
    return out;
}

std::string LengthPrefix(std::size_t keyLength)
{
    // The length is split into two bytes, high byte first. A key part of 300 digits is 0x012C, so
    // the bytes 01 and 2C give "012C"; AppendHexByte masks off whatever lies above the low byte.
    std::string out;
    AppendHexByte(out, static_cast<unsigned>(keyLength >> 8));
    AppendHexByte(out, static_cast<unsigned>(keyLength));
    return out;
}

CString ToCString(const std::string& text)
{
    // The size is passed along because decoded bytes may include zero, which must not end the
    // text.
    return CString(text.data(), static_cast<int>(text.size()));
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lowercase digits end up here too, so a text with "a" to "f" reads as malformed.
    return -1;
}

// Reads count digits from first on as one number; false on a non-digit.
bool ReadHexNumber(const CString& text, int first, int count, int& value)
{
    value = 0;
    for (int i = first; i < first + count; ++i) {
        const int digit = HexValue(text.Str()[static_cast<std::size_t>(i)]);
        if (digit < 0)
            return false;
        value = value * 16 + digit;
    }
    return true;
}

// Reads the pairs of digits in [first, end) as bytes; a lone last digit is
// followed by an implied 0. False on a non-digit.
bool ReadHexBytes(const CString& text, int first, int end, std::string& bytes)
{
    for (int i = first; i < end; i += 2) {
        int high = 0;
        int low = 0;
        if (!ReadHexNumber(text, i, 1, high))
            return false;
        if (i + 1 < end && !ReadHexNumber(text, i + 1, 1, low))
            return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

} // namespace

CString EncodeProtectionKey(const CString& digest)
{
    if (!IsUsableDigest(digest))
        return kProtectedTextWithoutKey;
    const std::string key = KeyPart(digest);
    return ToCString(LengthPrefix(key.size()) + key);
}

CString EncodeProtectedText(const CString& digest, const CString& name, const CString& text)
{
    // This test also guards the modulus below, which would divide by zero for an empty digest.
    if (!IsUsableDigest(digest))
        return kProtectedTextWithoutKey;
    std::string out = EncodeProtectionKey(digest).Str();
    const CString plain = name + text;
    const int digestLength = digest.GetLength();
    // The digest repeats along the plain text. With digest "AB" and plain "Hi!", 48^41, 69^42 and
    // 21^41 give the digits "092B60".
    for (int j = 0; j < plain.GetLength(); ++j)
        AppendHexByte(out, ByteAt(plain, j) ^ ByteAt(digest, j % digestLength));
    return ToCString(out);
}

ProtectedTextStatus DecodeProtectionKey(const CString& text, int& keyLength, CString& digest)
{
    keyLength = 0;
    int length = 0;
    if (text.GetLength() < kProtectedTextPrefixLength ||
        !ReadHexNumber(text, 0, kProtectedTextPrefixLength, length))
        return ProtectedTextStatus::Malformed;
    // Whatever follows a zero prefix is not looked at: "0000" and "0000FF" both give NoKey.
    if (length == 0)
        return ProtectedTextStatus::NoKey;
    // The key part holds two digits per digest character; only its very last
    // digit may be missing, where the text ends.
    const int available = text.GetLength() - kProtectedTextPrefixLength;
    // An even length other than 0 is at least 2, so at least one digit must be present and the
    // decoded key is never empty. For length 4, three available digits pass and two do not.
    if (length % 2 != 0 || available < length - 1)
        return ProtectedTextStatus::Malformed;
    const int end = kProtectedTextPrefixLength + (available < length ? available : length);
    std::string key;
    if (!ReadHexBytes(text, kProtectedTextPrefixLength, end, key))
        return ProtectedTextStatus::Malformed;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<char>(key[i] ^ kKeyConstant[i % kKeyConstantLength]);
    keyLength = length;
    digest = ToCString(key);
    return ProtectedTextStatus::Decoded;
}

ProtectedTextStatus DecodeProtectedText(const CString& text, CString& digest, CString& nameAndText)
{
    int keyLength = 0;
    CString key;
    const ProtectedTextStatus status = DecodeProtectionKey(text, keyLength, key);
    if (status != ProtectedTextStatus::Decoded)
        return status;
    // When the key part lacks its last digit, first lies one past the end of the text, so the text
    // part is skipped and stays empty.
    const int first = kProtectedTextPrefixLength + keyLength;
    std::string plain;
    if (first < text.GetLength() && !ReadHexBytes(text, first, text.GetLength(), plain))
        return ProtectedTextStatus::Malformed;
    for (std::size_t j = 0; j < plain.size(); ++j)
        plain[j] = static_cast<char>(plain[j] ^ key.Str()[j % key.Str().size()]);
    digest = key;
    nameAndText = ToCString(plain);
    return ProtectedTextStatus::Decoded;
}
