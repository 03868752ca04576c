/*
 * Converts bytes to printable text and back, in groups of three bytes and four characters, into
 * buffers the caller provides. The size functions give the capacity needed, and both converters
 * check against them before writing. A group holds the low six bits of each byte, then one
 * character gathering their top two bits. The tilde is unknown to the group functions: encoding
 * puts it in after the last group, and decoding takes it out before the first.
 */
#include "document/xml/BlobText.h"

namespace {

constexpr unsigned kCharacterBase = 0x20;
constexpr unsigned kLowBitsMask = 0x3F;
constexpr unsigned kHighBitsMask = 0xC0;
constexpr int kBytesPerGroup = 3;
constexpr int kCharactersPerGroup = 4;
constexpr char kSpace = ' ';
constexpr char kTilde = '~';

// The top two bits of the byte at position i of a group, as bits 5-4, 3-2 or 1-0 of a value.
unsigned HighBits(unsigned char byte, int position)
{
    // The shift is 2, 4 or 6, so the three pairs never overlap: 0xC1 at position 1 gives 0x0C.
    return (byte & kHighBitsMask) >> (2 + 2 * position);
}

unsigned char JoinBits(char lowCharacter, unsigned highBits, int position)
{
    // A character below 0x20 wraps around in unsigned arithmetic; the mask at the end brings the
    // result back to one byte.
    const unsigned low = static_cast<unsigned char>(lowCharacter) - kCharacterBase;
    const unsigned high = (highBits >> (4 - 2 * position)) & 0x03;
    return static_cast<unsigned char>((low | (high << 6)) & 0xFF);
}

// Writes count (1 to 3) bytes as count characters and the character of their top bits.
char* EncodeGroup(const unsigned char* bytes, int count, char* output)
{
    // The bytes 0x41, 0x42, 0x43 give the low values 1, 2, 3 and the top bits 0x10, 0x04, 0x01,
    // joined to 0x15: the characters are 0x21, 0x22, 0x23 and 0x35. In a shorter group the missing
    // positions stay 0.
    unsigned highBits = 0;
    for (int i = 0; i < count; ++i) {
        *output++ = static_cast<char>((bytes[i] & kLowBitsMask) + kCharacterBase);
        highBits |= HighBits(bytes[i], i);
    }
    *output++ = static_cast<char>(highBits + kCharacterBase);
    return output;
}

// Reads count (1 to 3) characters and the character of their top bits into count bytes.
unsigned char* DecodeGroup(const char* characters, int count, unsigned char* output)
{
    // The top bits stand after the count low characters, so they are fetched before any byte can
    // be joined.
    const unsigned highBits =
        (static_cast<unsigned char>(characters[count]) - kCharacterBase) & 0xFF;
    for (int i = 0; i < count; ++i)
        *output++ = JoinBits(characters[i], highBits, i);
    return output;
}

void FoldCharacters(char* text, std::int32_t length)
{
    for (std::int32_t i = 0; i < length; ++i) {
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - ('a' - 'A'));
        else if (text[i] == kTilde)
            text[i] = kSpace;
    }
}

} // namespace

std::int64_t EncodedBlobTextSize(std::int64_t inputLength)
{
    if (inputLength < 0)
        return -1;
    // A rest of one or two bytes needs one character more than it has bytes: 4 bytes take 4 + 2 +
    // 1 = 7 characters. The 64-bit result cannot overflow for a 32-bit length.
    const std::int64_t remainder = inputLength % kBytesPerGroup;
    return inputLength / kBytesPerGroup * kCharactersPerGroup +
           (remainder > 0 ? remainder + 1 : 0) + 1;
}

std::int64_t DecodedBlobTextSize(std::int64_t inputLength)
{
    if (inputLength < 0)
        return -1;
    // The reverse: 6 characters give 3 + 1 + 1 = 5 bytes, while 5 characters give 3 + 0 + 1 = 4.
    const std::int64_t remainder = inputLength % kCharactersPerGroup;
    return inputLength / kCharactersPerGroup * kBytesPerGroup +
           (remainder > 1 ? remainder - 1 : 0) + 1;
}

std::int32_t EncodeBlobText(const unsigned char* input, std::int32_t inputLength, char* output,
                            std::int32_t outputCapacity)
{
    const std::int64_t needed = EncodedBlobTextSize(inputLength);
    if (needed < 0 || output == nullptr || (input == nullptr && inputLength > 0) ||
        outputCapacity < needed)
        return -1;
    char* end = output;
    std::int32_t done = 0;
    // Comparing what is left, instead of done plus a group, keeps the sum from overflowing near
    // the largest length.
    for (; inputLength - done >= kBytesPerGroup; done += kBytesPerGroup)
        end = EncodeGroup(input + done, kBytesPerGroup, end);
    if (done < inputLength)
        end = EncodeGroup(input + done, inputLength - done, end);
    *end = '\0';
    // A six-bit value of 0 would be a space, which XML readers may trim away.
    for (char* p = output; p != end; ++p) {
        if (*p == kSpace)
            *p = kTilde;
    }
    return 0;
}

std::int32_t DecodeBlobText(unsigned char* output, std::int32_t outputCapacity, char* input,
                            std::int32_t inputLength)
{
    const std::int64_t needed = DecodedBlobTextSize(inputLength);
    if (needed < 0 || output == nullptr || (input == nullptr && inputLength > 0) ||
        outputCapacity < needed)
        return -1;
    // Folding waits until the arguments are accepted, so a refused call leaves the input as it
    // was. It must precede the groups, where an unfolded tilde would read as 0x5E instead of 0.
    FoldCharacters(input, inputLength);
    unsigned char* end = output;
    std::int32_t done = 0;
    for (; inputLength - done >= kCharactersPerGroup; done += kCharactersPerGroup)
        end = DecodeGroup(input + done, kBytesPerGroup, end);
    // A single character left over carries no byte.
    if (inputLength - done >= 2)
        end = DecodeGroup(input + done, inputLength - done - 1, end);
    *end = 0;
    return 0;
}
