#include "language/TokenClassifier.h"

#include "language/Literals.h"
#include "language/OperandEncoding.h"
#include "language/Vocabulary.h"
#include "language/WhiteSpace.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kIntegerCharacters = "hH#b$0123456789aAbBcCdDeEfF";
constexpr std::string_view kHexDigits = "0123456789aAbBcCdDeEfF";
constexpr std::string_view kDecimalCharacters = "0123456789.-";
constexpr std::string_view kPercentageCharacters = "0123456789%";
constexpr std::string_view kTimeCharacters = "0123456789:";
constexpr char kQuote = '"';

bool OnlyHolds(std::string_view word, std::string_view characters)
{
    return word.find_first_not_of(characters) == std::string_view::npos;
}

bool StartsWithHexPrefix(std::string_view word)
{
    return word.size() >= 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
}

// Outcome of one test of the classification order: the word is this class,
// the word is nothing at all, or the next test decides.
enum class Verdict
{
    Classified,
    Refused,
    NextTest,
};

Verdict SetInteger(CParsedToken& token, int value)
{
    token.Type = OperandType::Integer;
    token.Value = value;
    return Verdict::Classified;
}

// Directive words, system variables and day names.
Verdict ClassifyFixedWord(std::string_view word, CParsedToken& token)
{
    if (const std::optional<int> value = Vocabulary::FindDirective(word))
        return SetInteger(token, *value);
    if (const std::optional<SystemVariableId> id = Vocabulary::FindSystemVariable(word)) {
        token.Type = OperandType::SystemVariable;
        token.Index = static_cast<int>(*id);
        return Verdict::Classified;
    }
    if (const std::optional<int> day = Vocabulary::FindDayName(word))
        return SetInteger(token, *day);
    return Verdict::NextTest;
}

// Integers in every notation; a word that starts with "0x" is hexadecimal or nothing.
Verdict ClassifyInteger(const CString& word, CParsedToken& token)
{
    const std::string_view text = word.Str();
    if (OnlyHolds(text, kIntegerCharacters))
        return SetInteger(token, ParseNumberLiteral(word));
    if (!StartsWithHexPrefix(text))
        return Verdict::NextTest;
    if (!OnlyHolds(text.substr(2), kHexDigits))
        return Verdict::Refused;
    return SetInteger(token, ParseNumberLiteral(word));
}

Verdict ClassifyDecimal(const CString& word, CParsedToken& token)
{
    if (!OnlyHolds(word.Str(), kDecimalCharacters))
        return Verdict::NextTest;
    const std::optional<DecimalLiteral> decimal = ParseDecimalLiteral(word);
    if (!decimal)
        return Verdict::Refused;
    token.Type = OperandType::Decimal;
    token.DecimalMantissa = decimal->Mantissa;
    token.DecimalDigits = decimal->Digits;
    return Verdict::Classified;
}

Verdict ClassifyPercentage(const CString& word, CParsedToken& token)
{
    if (!OnlyHolds(word.Str(), kPercentageCharacters))
        return Verdict::NextTest;
    return SetInteger(token, ScalePercentage(word));
}

// The token's Text becomes the normalised form of the time.
Verdict ClassifyTime(const CString& word, CParsedToken& token)
{
    if (!OnlyHolds(word.Str(), kTimeCharacters))
        return Verdict::NextTest;
    token.Text = NormalizeTimeString(word);
    const std::optional<int> packed = PackTimeLiteral(token.Text);
    if (!packed)
        return Verdict::Refused;
    token.Type = OperandType::Time;
    token.Value = *packed;
    return Verdict::Classified;
}

// Walks by character as the word splitter found the quotes, so a quote after a
// lone lead byte is dropped too instead of being read as its trail byte.
CString WithoutQuotes(std::string_view word)
{
    CString kept;
    char* out = kept.GetBufferSetLength(static_cast<int>(word.size()));
    std::size_t count = 0;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = CharacterLength(word, i);
        if (length != 1 || word[i] != kQuote) {
            for (std::size_t k = 0; k < length; ++k)
                out[count++] = word[i + k];
        }
        i += length;
    }
    kept.ReleaseBuffer(static_cast<int>(count));
    return kept;
}

// Every double quote is dropped, not only the outer two.
Verdict ClassifyString(const CString& word, CParsedToken& token)
{
    if (word.IsEmpty() || word.GetAt(0) != kQuote)
        return Verdict::NextTest;
    token.StringValue = WithoutQuotes(word.Str());
    token.Text = token.StringValue;
    token.Type = OperandType::String;
    return Verdict::Classified;
}

Verdict ClassifyOperator(const CString& word, CParsedToken& token)
{
    const OperandType type = Vocabulary::FindComparisonOperator(word.Str());
    if (type == OperandType::None)
        return Verdict::NextTest;
    token.Type = type;
    return Verdict::Classified;
}

// One index of a reference, 0-based, or the number of the variable that gives it.
struct ReferenceIndex
{
    int index = 0;
    bool isVariable = false;
};

// Digits that no word table holds: ClassifyOperandWord would make them an
// integer literal, which the common index ("VIDOUTPUT:3") is read as directly.
bool IsPlainDecimal(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           Vocabulary::FindCommandKeyword(text) == CommandOpcode::NotKeyword &&
           !Vocabulary::FindDirective(text) && !Vocabulary::FindSystemVariable(text) &&
           !Vocabulary::FindDayName(text);
}

// Reads the index that starts at word p and moves p past it. A variable
// ("VAR:3") takes three words. Any integer operand serves, written 1-based;
// a value below 1 names no resource.
std::optional<ReferenceIndex> ReadIndex(const CParsedToken& reference, int& p)
{
    CString text = reference.GetWord(p);
    if (Vocabulary::IsVariableType(Vocabulary::FindResourceType(TrimWhiteSpace(text.Str())))) {
        text += reference.GetWord(p + 1) + reference.GetWord(p + 2);
        p += 2;
    }
    ++p;
    if (IsPlainDecimal(text.Str())) {
        const int value = ParseNumberLiteral(text);
        return value >= 1 ? std::optional(ReferenceIndex{value - 1, false}) : std::nullopt;
    }
    CParsedToken index;
    if (!ClassifyOperandWord(text, index))
        return std::nullopt;
    if (index.Type == OperandType::Integer && index.Value >= 1)
        return ReferenceIndex{index.Value - 1, false};
    if (Vocabulary::IsVariableType(index.Type))
        return ReferenceIndex{index.Index, true};
    return std::nullopt;
}

// An index with an optional "-end"; without one the end is the start.
bool ReadIndexRange(const CParsedToken& reference, int& p, ReferenceIndex& start,
                    ReferenceIndex& end, bool& hasRange)
{
    const std::optional<ReferenceIndex> first = ReadIndex(reference, p);
    if (!first)
        return false;
    start = end = *first;
    hasRange = reference.GetWord(p) == "-";
    if (!hasRange)
        return true;
    ++p;
    const std::optional<ReferenceIndex> last = ReadIndex(reference, p);
    if (!last)
        return false;
    end = *last;
    return true;
}

bool ReadReferenceIndexes(CParsedToken& token, int& p)
{
    ReferenceIndex start;
    ReferenceIndex end;
    if (!ReadIndexRange(token, p, start, end, token.HasRange))
        return false;
    token.Index = start.index;
    token.IndexIsVariable = start.isVariable;
    token.EndIndex = end.index;
    token.EndIndexIsVariable = end.isVariable;
    return true;
}

bool ReadPropertyIndexes(CParsedToken& token, int& p)
{
    ReferenceIndex start;
    ReferenceIndex end;
    if (!ReadIndexRange(token, p, start, end, token.HasPropertyRange))
        return false;
    token.PropertyIndex = start.index;
    token.PropertyIndexIsVariable = start.isVariable;
    token.PropertyEndIndex = end.index;
    token.PropertyEndIndexIsVariable = end.isVariable;
    return true;
}

bool IsScreenControl(OperandType type)
{
    return type == OperandType::Screen || type == OperandType::Osd;
}

// ".property[:index[-index]]", which the resource type must accept.
bool ReadProperty(CParsedToken& token, int& p)
{
    token.PropertyId = Vocabulary::FindProperty(token.GetWord(p++).Str());
    if (token.PropertyId == PropertyId::None)
        return false;
    token.HasProperty = true;
    if (token.GetWord(p) == ":") {
        token.HasPropertyIndex = true;
        ++p;
        if (!ReadPropertyIndexes(token, p))
            return false;
    }
    if (IsScreenControl(token.Type) && token.PropertyId == PropertyId::Text)
        token.PropertyId = PropertyId::ScreenText;
    return Vocabulary::AcceptsProperty(token.Type, token.PropertyId, token.HasPropertyIndex);
}

// type:index[-index][.property[:index[-index]]]; words after these are ignored.
Verdict ClassifyReference(const CString& word, CParsedToken& token)
{
    token.Text = word;
    token.SplitWords();
    token.Type = Vocabulary::FindResourceType(TrimWhiteSpace(token.GetWord(0).Str()));
    if (token.Type == OperandType::None || token.GetWord(1) != ":")
        return Verdict::Refused;
    int p = 2;
    if (!ReadReferenceIndexes(token, p))
        return Verdict::Refused;
    if (token.GetWord(p) == "." && !ReadProperty(token, ++p))
        return Verdict::Refused;
    return OperandEncoding::IndexesFit(token) ? Verdict::Classified : Verdict::Refused;
}

// The tests in the language's order; the first that applies decides.
Verdict ClassifyTrimmedWord(const CString& word, CParsedToken& token)
{
    using Test = Verdict (*)(const CString&, CParsedToken&);
    static constexpr Test kTests[] = {
        ClassifyInteger, ClassifyDecimal,  ClassifyPercentage, ClassifyTime,
        ClassifyString,  ClassifyOperator, ClassifyReference,
    };
    if (Vocabulary::FindCommandKeyword(word.Str()) != CommandOpcode::NotKeyword)
        return Verdict::Refused;
    const Verdict fixed = ClassifyFixedWord(word.Str(), token);
    if (fixed != Verdict::NextTest)
        return fixed;
    for (const Test test : kTests) {
        const Verdict verdict = test(word, token);
        if (verdict != Verdict::NextTest)
            return verdict;
    }
    return Verdict::Refused;
}

} // namespace

bool ClassifyOperandWord(const CString& word, CParsedToken& token)
{
    // Every classification starts from a new token, scratch words included.
    token = CParsedToken();
    token.Words.RemoveAll();
    // Most words come trimmed: those are not copied.
    const std::string_view kept = TrimWhiteSpace(word.Str());
    CString copy;
    if (kept.size() != word.Str().size())
        copy = CString(kept);
    const CString& trimmed = kept.size() != word.Str().size() ? copy : word;
    token.Text = trimmed;
    if (ClassifyTrimmedWord(trimmed, token) != Verdict::Classified)
        return false;
    OperandEncoding::Encode(token);
    return true;
}
