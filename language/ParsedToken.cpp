/*
 * Copies and moves classified tokens and cuts a token's Text into the words that the reference
 * parser reads. The copy and move operations go through TakeFields, which leaves Words alone.
 * SplitWords must run before GetWord, and again after Text changes, because Words is not kept in
 * step with Text.
 */
#include "language/ParsedToken.h"

#include "framework/core/Exception.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

// A set of single characters for find_first_of, not a sequence to match as a whole.
constexpr const char* kWordDelimiters = ":.-,";

} // namespace

CParsedToken::CParsedToken(const CParsedToken& other)
{
    *this = other;
}

CParsedToken::CParsedToken(CParsedToken&& other) noexcept
{
    *this = std::move(other);
}

CParsedToken& CParsedToken::operator=(const CParsedToken& other)
{
    if (this != &other)
        TakeFields(other);
    return *this;
}

CParsedToken& CParsedToken::operator=(CParsedToken&& other) noexcept
{
    if (this != &other)
        TakeFields(std::move(other));
    return *this;
}

// Other is forwarded several times, but each time a different member is taken, so nothing is read
// after it was moved. A new field must be added here, or copies and moves silently lose it.
template <typename Other> void CParsedToken::TakeFields(Other&& other)
{
    Type = other.Type;
    IndexIsVariable = other.IndexIsVariable;
    Index = other.Index;
    EndIndexIsVariable = other.EndIndexIsVariable;
    EndIndex = other.EndIndex;
    HasRange = other.HasRange;
    Value = other.Value;
    DecimalMantissa = other.DecimalMantissa;
    DecimalDigits = other.DecimalDigits;
    StringValue = std::forward<Other>(other).StringValue;
    HasProperty = other.HasProperty;
    PropertyId = other.PropertyId;
    PropertyIndex = other.PropertyIndex;
    PropertyEndIndex = other.PropertyEndIndex;
    PropertyIndexIsVariable = other.PropertyIndexIsVariable;
    PropertyEndIndexIsVariable = other.PropertyEndIndexIsVariable;
    HasPropertyIndex = other.HasPropertyIndex;
    HasPropertyRange = other.HasPropertyRange;
    EncodedWords = std::forward<Other>(other).EncodedWords;
    Text = std::forward<Other>(other).Text;
}

// The delimiters and the blank lie below 0x40, where no double-byte
// character has a trail byte, so they are found byte by byte; square brackets
// can be trail bytes and are removed character by character.
void CParsedToken::SplitWords()
{
    CString text = Text;
    if (text.Str().find_first_of("[]") != std::string::npos) {
        text.Remove('[');
        text.Remove(']');
    }
    std::string rest = text.Str();
    std::erase(rest, ' ');
    Words.RemoveAll();
    std::string_view remaining = rest;
    while (!remaining.empty()) {
        const std::size_t delimiter = remaining.find_first_of(kWordDelimiters);
        if (delimiter == std::string_view::npos) {
            Words.Add(CString(remaining));
            return;
        }
        // "VAR:3" gives "VAR", ":" and "3". Adjacent delimiters leave an empty word between them;
        // a delimiter at the end adds none.
        Words.Add(CString(remaining.substr(0, delimiter)));
        Words.Add(CString(remaining.substr(delimiter, 1)));
        remaining.remove_prefix(delimiter + 1);
    }
}

CString CParsedToken::GetWord(int i) const
{
    if (i < 0)
        AfxThrowInvalidArgException();
    // An empty word past the end lets the parser look ahead without checking the count.
    return i < Words.GetSize() ? Words[i] : CString();
}

bool CParsedToken::IsComparisonOperator() const
{
    return Vocabulary::IsComparisonOperator(Type);
}
