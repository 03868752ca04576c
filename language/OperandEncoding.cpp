/*
 * Turns a parsed operand token into the words kept in its EncodedWords. Encode picks one of five
 * layouts from the token's type and its HasProperty flag; strings are written straight into the
 * token, and the other four layouts are gathered in a WordSink and stored at the end. Outside the
 * nibble format, indexes are cut to 16 bits without any report, so IndexesFit is the separate test
 * that tells whether a token's indexes survive encoding unchanged.
 */
#include "language/OperandEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using Word = DWORD;

// Literals: a header word, then two value words.
constexpr Word kLiteralHeader = 0x00200000;
constexpr Word kStringHeader = 0x00300000;

// Flags in the high half of the first word of a reference (classes 5 and 6).
constexpr Word kFlagPropertyEndIsVariable = 0x0001;
constexpr Word kFlagPropertyIndexIsVariable = 0x0002;
constexpr Word kFlagEndIsVariableWithProperty = 0x0004;
constexpr Word kFlagIndexIsVariable = 0x0008;
constexpr Word kFlagRangeWithoutProperty = 0x0010;
constexpr Word kFlagProperty = 0x0040;
constexpr Word kFlagPropertyIndex = 0x0100;
constexpr Word kFlagPropertyRange = 0x0200;
constexpr Word kFlagRangeWithProperty = 0x0400;
// Without a property the end index's variable flag sits where the property's does.
constexpr Word kFlagEndIsVariableWithoutProperty = 0x0002;
constexpr int kFlagShift = 16;
constexpr Word kIndexMask = 0xFFFF;

// The nibble format of HALCYRA and HVX references.
constexpr Word kNibbleGroupMarker = 0x00500000;
// The two group marks are bits 14 and 15, just above the 14 bits that kNibbleIdMask leaves for the
// id, so adding them never carries into another field.
constexpr Word kNibblePropertyGroup = 0x00004000;
constexpr Word kNibbleLastGroup = 0x00008000;
constexpr Word kNibbleEndIsVariable = 0x00010000;
constexpr Word kNibbleEndIsWord = 0x00020000;
constexpr Word kNibbleIndexIsVariable = 0x00040000;
constexpr Word kNibbleIndexIsWord = 0x00080000;
constexpr Word kNibbleIdMask = 0x3FFF;
constexpr Word kNibbleLimit = 16;
constexpr int kNibbleIndexShift = 28;
constexpr int kNibbleEndShift = 24;

constexpr int kBytesPerWord = 4;

// A negative value keeps its two's complement bits: -1 becomes 0xFFFFFFFF.
Word AsWord(int value)
{
    return static_cast<Word>(static_cast<std::uint32_t>(value));
}

Word TypeWord(OperandType type)
{
    return AsWord(static_cast<int>(type));
}

// The words of one operand, gathered before they are stored: the token's
// array then takes them in one allocation. No operand but a string has more
// than kMostWords (a nibble reference: two groups of three).
constexpr int kMostWords = 8;

// Add does not check for room, so an encoder must stay within kMostWords; the longest here adds
// six.
class WordSink
{
public:
    void Add(Word word) { m_words[static_cast<std::size_t>(m_count++)] = word; }
    void StoreIn(CDWordArray& words) const
    {
        words.SetSize(m_count);
        for (int i = 0; i < m_count; ++i)
            words[i] = m_words[static_cast<std::size_t>(i)];
    }

private:
    std::array<Word, kMostWords> m_words{};
    int m_count = 0;
};

// Encode and IndexesFit both ask this, so they agree on the layout. An Hvx token without a
// property takes the class 6 layout instead.
bool UsesNibbleFormat(const CParsedToken& token)
{
    return token.Type == OperandType::Halcyra ||
           (token.Type == OperandType::Hvx && token.HasProperty);
}

bool IsValueLiteral(OperandType type)
{
    return type == OperandType::Integer || type == OperandType::Decimal ||
           type == OperandType::Time;
}

// Start goes in the high half and end in the low half: 3 and 7 give 0x00030007. Without the mask,
// an end above 0xFFFF would spill into the start.
Word IndexPair(int start, int end)
{
    return ((AsWord(start) & kIndexMask) << kFlagShift) | (AsWord(end) & kIndexMask);
}

// Class 1 and 2: integer, time and decimal literals.
void EncodeValueLiteral(const CParsedToken& token, WordSink& words)
{
    words.Add(kLiteralHeader + TypeWord(token.Type));
    if (token.Type == OperandType::Decimal) {
        words.Add(AsWord(token.DecimalMantissa));
        words.Add(AsWord(token.DecimalDigits));
    } else {
        words.Add(AsWord(token.Value));
        // The zero keeps these literals at three words, the same length as a decimal.
        words.Add(0);
    }
}

// Class 3: the length in bytes, then the bytes four to a word, first byte lowest.
void EncodeString(const CParsedToken& token, CDWordArray& words)
{
    const CString& text = token.StringValue;
    const int length = text.GetLength();
    // Rounds up to whole words: 5 bytes need 2 + 2 words, and an empty string has just the header
    // and a zero length.
    words.SetSize(2 + (length + kBytesPerWord - 1) / kBytesPerWord);
    words[0] = kStringHeader + TypeWord(OperandType::String);
    words[1] = AsWord(length);
    const char* bytes = text.GetString();
    for (int group = 0; group < length; group += kBytesPerWord) {
        Word packed = 0;
        // Stops at the end of the text, so unused high bytes of the last word stay 0. The BYTE
        // cast keeps characters above 0x7F from sign-extending over their neighbours. "ABCDE"
        // gives 0x44434241, then 0x00000045.
        for (int k = 0; k < kBytesPerWord && group + k < length; ++k)
            packed |= static_cast<Word>(static_cast<BYTE>(bytes[group + k])) << (8 * k);
        words[2 + group / kBytesPerWord] = packed;
    }
}

// One group of the nibble format: indexes below 16 ride in the top nibbles,
// larger ones follow the group's first word as words of their own.
void EncodeNibbleGroup(std::uint32_t index, std::uint32_t end, bool indexIsVariable,
                       bool endIsVariable, Word marks, WordSink& words)
{
    // Index 3 with end 20 gives a head with 3 in the top nibble and kNibbleEndIsWord set, followed
    // by the word 20. The flag tells that empty end nibble from a real 0. A negative index arrives
    // as a large unsigned value and so gets its own word.
    Word head = marks;
    if (index < kNibbleLimit)
        head += index << kNibbleIndexShift;
    if (end < kNibbleLimit)
        head += end << kNibbleEndShift;
    if (endIsVariable)
        head += kNibbleEndIsVariable;
    if (end >= kNibbleLimit)
        head += kNibbleEndIsWord;
    if (indexIsVariable)
        head += kNibbleIndexIsVariable;
    if (index >= kNibbleLimit)
        head += kNibbleIndexIsWord;
    words.Add(head);
    // The index word comes before the end word; only the flags in the head tell which of them
    // follow.
    if (index >= kNibbleLimit)
        words.Add(index);
    if (end >= kNibbleLimit)
        words.Add(end);
}

// Class 4.
void EncodeNibbleFormat(const CParsedToken& token, WordSink& words)
{
    Word referenceMarks = kNibbleGroupMarker + (TypeWord(token.Type) & kNibbleIdMask);
    // Exactly one group carries the last-group mark: this one, or the property group when there is
    // one.
    if (!token.HasProperty)
        referenceMarks += kNibbleLastGroup;
    EncodeNibbleGroup(AsWord(token.Index), AsWord(token.EndIndex), token.IndexIsVariable,
                      token.EndIndexIsVariable, referenceMarks, words);
    if (!token.HasProperty)
        return;
    const Word propertyMarks = kNibbleGroupMarker + kNibblePropertyGroup + kNibbleLastGroup +
                               (AsWord(static_cast<int>(token.PropertyId)) & kNibbleIdMask);
    EncodeNibbleGroup(AsWord(token.PropertyIndex), AsWord(token.PropertyEndIndex),
                      token.PropertyIndexIsVariable, token.PropertyEndIndexIsVariable,
                      propertyMarks, words);
}

Word PropertyReferenceFlags(const CParsedToken& token)
{
    Word flags = kFlagProperty;
    if (token.HasRange)
        flags |= kFlagRangeWithProperty;
    // The range and single-index flags exclude each other, and HasPropertyRange has no effect
    // unless HasPropertyIndex is set.
    if (token.HasPropertyIndex)
        flags |= token.HasPropertyRange ? kFlagPropertyRange : kFlagPropertyIndex;
    if (token.IndexIsVariable)
        flags |= kFlagIndexIsVariable;
    if (token.EndIndexIsVariable)
        flags |= kFlagEndIsVariableWithProperty;
    if (token.PropertyIndexIsVariable)
        flags |= kFlagPropertyIndexIsVariable;
    if (token.PropertyEndIndexIsVariable)
        flags |= kFlagPropertyEndIsVariable;
    return flags;
}

// Class 5: a reference that names a property.
void EncodePropertyReference(const CParsedToken& token, WordSink& words)
{
    words.Add((PropertyReferenceFlags(token) << kFlagShift) | TypeWord(token.Type));
    words.Add(AsWord(static_cast<int>(token.PropertyId)));
    // The end index is written even without a range; kFlagRangeWithProperty shows whether there is
    // one.
    words.Add(IndexPair(token.Index, token.EndIndex));
    if (token.HasPropertyIndex)
        words.Add(IndexPair(token.PropertyIndex, token.PropertyEndIndex));
}

// Class 6: references without a property, system variables and operators.
void EncodeReference(const CParsedToken& token, WordSink& words)
{
    Word flags = token.IndexIsVariable ? kFlagIndexIsVariable : 0;
    if (token.HasRange) {
        flags |= kFlagRangeWithoutProperty;
        // The end's variable flag counts only inside a range, because bit 0x0002 has another
        // meaning once a property is present.
        if (token.EndIndexIsVariable)
            flags |= kFlagEndIsVariableWithoutProperty;
    }
    words.Add((flags << kFlagShift) | TypeWord(token.Type));
    // Each index has a word of its own, in the high half: the range 5 to 9 gives 0x00050000, then
    // 0x00090000.
    words.Add((AsWord(token.Index) & kIndexMask) << kFlagShift);
    if (token.HasRange)
        words.Add((AsWord(token.EndIndex) & kIndexMask) << kFlagShift);
}

bool FitsIndexField(int index)
{
    return index >= 0 && static_cast<Word>(index) <= kIndexMask;
}

} // namespace

namespace OperandEncoding {

void Encode(CParsedToken& token)
{
    // A string's length is not bounded by kMostWords, so it bypasses the sink. A string token with
    // a property is encoded as a property reference instead.
    if (token.Type == OperandType::String && !UsesNibbleFormat(token) && !token.HasProperty) {
        EncodeString(token, token.EncodedWords);
        return;
    }
    WordSink words;
    // This test must precede HasProperty, since an Hvx token with a property satisfies both.
    if (UsesNibbleFormat(token))
        EncodeNibbleFormat(token, words);
    else if (token.HasProperty)
        EncodePropertyReference(token, words);
    else if (IsValueLiteral(token.Type))
        EncodeValueLiteral(token, words);
    else
        EncodeReference(token, words);
    words.StoreIn(token.EncodedWords);
}

bool IndexesFit(const CParsedToken& token)
{
    // Nibble groups give any index of 16 or more a full word, so nothing is cut.
    if (UsesNibbleFormat(token))
        return true;
    // Both indexes must lie in 0 to 65535, the end index even when the token has no range.
    if (!FitsIndexField(token.Index) || !FitsIndexField(token.EndIndex))
        return false;
    // Property indexes matter only when HasPropertyIndex is set, as they are not written
    // otherwise.
    return !token.HasPropertyIndex ||
           (FitsIndexField(token.PropertyIndex) && FitsIndexField(token.PropertyEndIndex));
}

} // namespace OperandEncoding
