#include "document/xml/OXXmlParser.h"

#include "document/xml/XmlCharacterClass.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#if defined(_WIN32)
#include <share.h>
#endif

using namespace XmlCharacterClass;

namespace {

struct ErrorText
{
    std::int32_t Code;
    const char* Text;
};

constexpr ErrorText kErrorTexts[] = {
    {COXXmlParser::ErrorNullBuffer, "NULL buffer passed in"},
    {COXXmlParser::ErrorEndOfBuffer, "Unexpected end of buffer"},
    {COXXmlParser::ErrorOutOfMemory, "Out of memory"},
    {COXXmlParser::ErrorNoToken, "Unable to retrieve a token"},
    {COXXmlParser::ErrorIllegalCharacter, "Illegal characters encountered in token"},
    {COXXmlParser::ErrorUnexpectedToken, "Unexpected token type"},
    {COXXmlParser::ErrorMissingEndTag, "Missing end tag"},
    {COXXmlParser::ErrorBadEntity, "Bad entity string"},
    {COXXmlParser::ErrorBadInteger, "Bad integer value"},
    {COXXmlParser::ErrorMissingEndBracket, "Missing end bracket in tag"},
    {COXXmlParser::ErrorUnexpectedEndTag, "Unexpected end tag"},
};
constexpr const char* kUnknownErrorText = "Unknown Error";

// The messages of the error reports, printf formats with the code each is reported with.
using Message = COXXmlParser::ErrorMessage;
constexpr Message kNullBuffer = {COXXmlParser::ErrorNullBuffer, "NULL buffer supplied."};
constexpr Message kEndSearchingTagName = {COXXmlParser::ErrorEndOfBuffer,
                                          "Unexpected end of buffer while searching for tag name."};
constexpr Message kEndInName = {COXXmlParser::ErrorEndOfBuffer,
                                "Unexpected end of buffer while parsing name."};
constexpr Message kEndInAttributes = {COXXmlParser::ErrorEndOfBuffer,
                                      "Unexpected end of buffer while parsing attributes of '%s'."};
constexpr Message kEndInString = {COXXmlParser::ErrorEndOfBuffer,
                                  "Unexpected end of buffer while parsing string."};
constexpr Message kEndInInteger = {COXXmlParser::ErrorEndOfBuffer,
                                   "Unexpected end of buffer while parsing integer."};
constexpr Message kEndInCData = {COXXmlParser::ErrorEndOfBuffer,
                                 "Unexpected end of buffer while parsing CDATA."};
constexpr Message kEndInDocumentType = {COXXmlParser::ErrorEndOfBuffer,
                                        "Unexpected end of buffer while parsing DOCTYPE entry."};
constexpr Message kEndInMarkup = {COXXmlParser::ErrorEndOfBuffer,
                                  "Unexpected end of buffer while parsing markup."};
constexpr Message kEndInProcessingInstruction = {
    COXXmlParser::ErrorEndOfBuffer,
    "Unexpected end of buffer while parsing processing instruction."};
constexpr Message kEndInComment = {COXXmlParser::ErrorEndOfBuffer,
                                   "Unexpected end of buffer while parsing comment."};
constexpr Message kOutOfMemory = {COXXmlParser::ErrorOutOfMemory, "Out of memory."};
constexpr Message kFileTooLarge = {COXXmlParser::ErrorOutOfMemory,
                                   "Out of memory: the file of %lld bytes is too large to read."};
constexpr Message kEndInAttribute = {COXXmlParser::ErrorNoToken,
                                     "Error while parsing attribute (element %s, name %s)."};
constexpr Message kEndInEndTag = {COXXmlParser::ErrorNoToken,
                                  "Unexpected end of buffer while parsing endtag."};
constexpr Message kNoEndTagBracket = {COXXmlParser::ErrorNoToken,
                                      "Missing end bracket while parsing end tag '%s'."};
constexpr Message kIllegalNameCharacter = {
    COXXmlParser::ErrorIllegalCharacter, "Illegal character (%c) encountered while parsing name."};
constexpr Message kNulInFile = {COXXmlParser::ErrorIllegalCharacter,
                                "Illegal character (NUL) encountered at offset %lld of the file."};
constexpr Message kUnexpectedToken = {COXXmlParser::ErrorUnexpectedToken, "Unexpected token."};
constexpr Message kNoTagName = {COXXmlParser::ErrorUnexpectedToken,
                                "Expecting tag name - none found."};
constexpr Message kUnexpectedAttributeToken = {
    COXXmlParser::ErrorUnexpectedToken,
    "Unexpected token while parsing attribute (element %s, name %s)."};
constexpr Message kNoEndTagName = {COXXmlParser::ErrorUnexpectedToken, "Missing end tag name."};
constexpr Message kNestedTooDeeply = {COXXmlParser::ErrorUnexpectedToken,
                                      "Element '%s' is nested more than %d levels deep."};
constexpr Message kMissingEndTag = {COXXmlParser::ErrorMissingEndTag, "Missing end tag '%s'."};
constexpr Message kWrongEndTag = {COXXmlParser::ErrorMissingEndTag,
                                  "Expecting end tag '%s'. Found end tag '%s' instead."};
constexpr Message kMissingSemicolon = {COXXmlParser::ErrorBadEntity,
                                       "Missing ';' on character entity '&%s'."};
constexpr Message kBadEntity = {COXXmlParser::ErrorBadEntity,
                                "Bad character entity '&%s;' encountered."};
constexpr Message kEntityBudgetExceeded = {COXXmlParser::ErrorBadEntity,
                                           "Entity expansion limit exceeded at '&%s;'."};
constexpr Message kNoStartTagBracket = {COXXmlParser::ErrorMissingEndBracket,
                                        "Closing bracket for start tag '%s' not found."};
constexpr Message kUnexpectedEndTag = {COXXmlParser::ErrorUnexpectedEndTag,
                                       "Unexpected end tag '%s'."};

// The tokens, longest first where one begins another; anything else is a name or text.
struct TokenPattern
{
    const char* Text;
    std::size_t Length;
    std::int32_t Token;
};

constexpr TokenPattern kTokenPatterns[] = {
    {"<?", 2, COXXmlParser::TokenProcessingInstructionStart},
    {"</", 2, COXXmlParser::TokenEndTagStart},
    {"<!--", 4, COXXmlParser::TokenCommentStart},
    {"<!", 2, COXXmlParser::TokenMarkupStart},
    {"<", 1, COXXmlParser::TokenStartTag},
    {">", 1, COXXmlParser::TokenTagEnd},
    {"/>", 2, COXXmlParser::TokenEmptyElementEnd},
    {"-->", 3, COXXmlParser::TokenCommentEnd},
    {"=", 1, COXXmlParser::TokenEquals},
    {"\"", 1, COXXmlParser::TokenQuotationMark},
    {"'", 1, COXXmlParser::TokenApostrophe},
};

// How many characters the token's pattern has.
std::ptrdiff_t TokenLength(std::int32_t token)
{
    for (const TokenPattern& pattern : kTokenPatterns)
        if (pattern.Token == token)
            return static_cast<std::ptrdiff_t>(pattern.Length);
    return 0;
}

struct PredefinedEntity
{
    const char* Name;
    const char* Value;
};

constexpr PredefinedEntity kPredefinedEntities[] = {
    {"gt", ">"}, {"lt", "<"}, {"amp", "&"}, {"apos", "'"}, {"quot", "\""},
};

constexpr char kRootName[] = "[Root]";
constexpr std::int32_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
constexpr char kCDataStart[] = "[CDATA[";
constexpr char kDocumentTypeStart[] = "DOCTYPE";
constexpr char kEntityDeclarationStart[] = "!ENTITY ";

// What the internal subset holds besides declarations, after its "<": read
// to the terminator and dropped.
struct SubsetSkip
{
    const char* Start;
    const char* Terminator;
};
constexpr SubsetSkip kSubsetSkips[] = {{"!--", "-->"}, {"?", "?>"}};

std::int32_t TextLength(const char* text)
{
    return static_cast<std::int32_t>(std::strlen(text));
}

// The first c in [p, end), or null. Eight bytes at a time: the C runtime's own search is a byte
// loop on some platforms, and the parser spends much of its time looking for the next quote,
// bracket or NUL.
const char* FindByte(const char* p, const char* end, char c)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    for (; end - p >= 8; p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        word ^= pattern;
        // A set high bit marks a zero byte; the lowest one is always a true match.
        const std::uint64_t zeros = (word - kOnes) & ~word & kHighBits;
        if (zeros != 0)
            return p + (std::countr_zero(zeros) >> 3);
    }
    for (; p < end; ++p) {
        if (*p == c)
            return p;
    }
    return nullptr;
}

// True when the zero-terminated text at p begins with the length characters of pattern.
bool StartsWith(const char* p, const char* pattern, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (p[i] != pattern[i])
            return false;
    }
    return true;
}

} // namespace

COXXmlParser::COXXmlParser()
{
    for (const PredefinedEntity& entity : kPredefinedEntities)
        Entities.SetAt(entity.Name, entity.Value);
    Root.SetText(kRootName);
}

COXXmlParser::~COXXmlParser()
{
    // The nodes live in Arena, which goes before Root does.
    Carried = CarriedItem{};
    Root.RemoveAll();
}

void COXXmlParser::Reset()
{
    Token = TokenNone;
    Carried = CarriedItem{};
    Root.RemoveAll();
    // The next tree reuses the memory; the parser's destruction frees it.
    Arena.Recycle();
    Buffer = nullptr;
    Cursor = nullptr;
    End = nullptr;
    CountedTo = nullptr;
    Line = 0;
    Column = 0;
}

const char* COXXmlParser::GetErrorText(std::int32_t code) const
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.Code == code)
            return entry.Text;
    }
    return kUnknownErrorText;
}

int COXXmlParser::Initialize()
{
    Cursor = Buffer;
    CountedTo = Buffer;
    Line = 1;
    Column = 1;
    Root.SetText(kRootName);
    Root.Parent = nullptr;
    return 1;
}

int COXXmlParser::Finish()
{
    return 1;
}

int COXXmlParser::ParseBuffer(const char* text)
{
    if (text == nullptr) {
        Report(kNullBuffer);
        return 0;
    }
    return ParseWholeText(text, std::strlen(text));
}

int COXXmlParser::ParseWholeText(const char* text, std::size_t length)
{
    Reset();
    Buffer = text;
    Initialize();
    End = text + length;
    EntityBudget = kEntityExpansionAllowance + static_cast<std::int64_t>(length);
    const int result = ParseTopLevel();
    Finish();
    // The position of a failure stays readable once the text is gone.
    if (result == 0)
        CountPosition();
    Carried = CarriedItem{};
    // The text belongs to the caller and may go as soon as the parse returns.
    Buffer = nullptr;
    Cursor = nullptr;
    End = nullptr;
    CountedTo = nullptr;
    Scratch.Empty();
    return result;
}

// The content of the document itself; running out of memory fails the parse like any other
// error, and the nodes already attached stay in the tree.
int COXXmlParser::ParseTopLevel()
{
    try {
        return ParseContent(&Root, 0);
    } catch (const std::bad_alloc&) {
        Report(kOutOfMemory);
        return 0;
    }
}

XmlNodePointer<COXXmlElement> COXXmlParser::MakeElement()
{
    return MakeNode<COXXmlElement>(static_cast<std::pmr::memory_resource*>(&Arena));
}

void COXXmlParser::StoreText(COXXmlString& text, const char* characters, std::size_t length)
{
    if (length == 0) {
        text.Empty();
        return;
    }
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 1))
        throw std::bad_alloc();
    text.Borrow(Arena.CopyText(characters, length), static_cast<std::int32_t>(length));
}

namespace {

std::FILE* OpenForReading(const char* path)
{
#if defined(_WIN32)
    return _fsopen(path, "rb", _SH_DENYRW);
#else
    return std::fopen(path, "rb");
#endif
}

std::int64_t FileSize(std::FILE* file)
{
#if defined(_WIN32)
    if (_fseeki64(file, 0, SEEK_END) != 0)
        return -1;
    const std::int64_t size = _ftelli64(file);
    return _fseeki64(file, 0, SEEK_SET) == 0 ? size : -1;
#else
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const std::int64_t size = ftello(file);
    return fseeko(file, 0, SEEK_SET) == 0 ? size : -1;
#endif
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

int COXXmlParser::ParseFile(const char* path)
{
    if (path == nullptr)
        return 0;
    const std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
    if (!file)
        return 0;
    const std::int64_t size = FileSize(file.get());
    if (size < 0)
        return 0;
    if (size > kMaxFileSize) {
        Report(kFileTooLarge, static_cast<long long>(size));
        return 0;
    }
    const std::unique_ptr<char[]> block(
        new (std::nothrow) char[static_cast<std::size_t>(size) + 1]);
    if (!block) {
        Report(kFileTooLarge, static_cast<long long>(size));
        return 0;
    }
    const std::size_t length = static_cast<std::size_t>(size);
    if (std::fread(block.get(), 1, length, file.get()) != length)
        return 0;
    block[length] = '\0';
    // The parse would end at a NUL byte and silently drop the rest of the file.
    if (const char* nul = FindByte(block.get(), block.get() + length, '\0')) {
        Report(kNulInFile, static_cast<long long>(nul - block.get()));
        return 0;
    }
    return ParseWholeText(block.get(), length);
}

// ---- Reading characters ----

// Counts lines and columns from where the last count stopped to the cursor, as if every
// character had been stepped over: both forms of line break count once.
void COXXmlParser::CountPosition() const
{
    if (Buffer == nullptr || Cursor == nullptr || CountedTo == nullptr)
        return;
    if (Cursor < CountedTo) {
        CountedTo = Buffer;
        Line = 1;
        Column = 1;
    }
    for (const char* p = CountedTo; p < Cursor; ++p) {
        const char c = *p;
        if (c == '\n' && p > Buffer && p[-1] == '\r')
            continue;
        // Line and column stop at their largest value in texts of more than 2 GB.
        if (c == '\r' || c == '\n') {
            Line += Line < kMaxPosition ? 1 : 0;
            Column = 0;
        } else {
            Column += Column < kMaxPosition ? 1 : 0;
        }
    }
    CountedTo = Cursor;
}

// The character at the cursor as it is delivered: both forms of line break read as a line feed.
char COXXmlParser::Peek() const
{
    const char c = *Cursor;
    return c == '\r' ? '\n' : c;
}

bool COXXmlParser::LooksAt(const char* text) const
{
    return std::strncmp(Cursor, text, std::strlen(text)) == 0;
}

// Delivers the character at the cursor and moves past it; at the end of the text, NUL.
char COXXmlParser::Step()
{
    const char c = *Cursor;
    if (c == '\0')
        return c;
    ++Cursor;
    if (c != '\r')
        return c;
    if (*Cursor == '\n')
        ++Cursor;
    return '\n';
}

void COXXmlParser::Advance(std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        Step();
}

// Moves back by one character, never before the start of the text.
void COXXmlParser::StepBack()
{
    if (Cursor == Buffer)
        return;
    --Cursor;
    if (*Cursor == '\n' && Cursor > Buffer && Cursor[-1] == '\r')
        --Cursor;
}

void COXXmlParser::SkipSpace()
{
    while (IsSpace(*Cursor))
        ++Cursor;
}

// token: skips white space, then reads one of kTokenPatterns or leaves a name or text unread.
bool COXXmlParser::ReadToken()
{
    SkipSpace();
    if (*Cursor == '\0') {
        Token = TokenNone;
        return false;
    }
    for (const TokenPattern& pattern : kTokenPatterns) {
        if (pattern.Text[0] == *Cursor && StartsWith(Cursor, pattern.Text, pattern.Length)) {
            // No token holds a line break, so its characters are passed over as they are.
            Cursor += pattern.Length;
            Token = pattern.Token;
            return true;
        }
    }
    Token = TokenNameOrText;
    return true;
}

// ---- Elements ----

// content: { element | end-tag | processing-instruction | comment | markup | text }
int COXXmlParser::ParseContent(COXXmlElement* element, std::int32_t depth)
{
    bool ended = false;
    for (;;) {
        int result = 0;
        if (Carried.Element || Carried.HasEndTag)
            result = TakeCarried(element, depth, ended);
        else if (ReadToken())
            result = ParseContentToken(element, depth, ended);
        else
            break;
        if (!result)
            return 0;
        if (ended)
            return 1;
    }
    if (depth == 0 || ClosesElement(element->Text.GetString(), nullptr, 0))
        return 1;
    Report(kMissingEndTag, element->Text.GetString());
    return 0;
}

int COXXmlParser::ParseContentToken(COXXmlElement* element, std::int32_t depth, bool& ended)
{
    switch (Token) {
    case TokenStartTag:
        return ParseChildElement(element, depth, ended);
    case TokenEndTagStart:
        return ParseClosingTag(element, depth, ended);
    case TokenProcessingInstructionStart:
        return ParseChildNode(element, ParseProcessingInstruction());
    case TokenCommentStart:
        return ParseChildNode(element, ParseComment());
    case TokenMarkupStart:
        return ParseChildNode(element, ParseMarkup());
    case TokenEquals:
    case TokenQuotationMark:
    case TokenApostrophe:
    case TokenTagEnd:
    case TokenEmptyElementEnd:
    case TokenCommentEnd:
        // The characters were read as a token but are the first ones of the text ("> 5" is
        // well-formed content). No token holds a line break, so the cursor moves back bytewise.
        Cursor -= TokenLength(Token);
        return ParseChildNode(element, ParseText());
    case TokenNameOrText:
        return ParseChildNode(element, ParseText());
    default:
        Report(kUnexpectedToken);
        return 0;
    }
}

int COXXmlParser::ParseChildNode(COXXmlElement* element, XmlNodePointer<COXXmlNode> node)
{
    if (!node)
        return 0;
    AddChildNode(element, std::move(node));
    return 1;
}

// element: start-tag ( "/>" | ">" content end-tag )
int COXXmlParser::ParseChildElement(COXXmlElement* element, std::int32_t depth, bool& ended)
{
    bool empty = false;
    XmlNodePointer<COXXmlElement> child = ParseStartTag(element, empty);
    if (!child)
        return 0;
    return PlaceElement(element, depth, std::move(child), empty, ended);
}

// The element just started goes under element, unless a hook ends element first or rejects it.
int COXXmlParser::PlaceElement(COXXmlElement* element, std::int32_t depth,
                               XmlNodePointer<COXXmlElement> child, bool empty, bool& ended)
{
    if (depth > 0 && ClosesElement(element->Text.GetString(), child->Text.GetString(), 1)) {
        Carried.Element = std::move(child);
        Carried.Empty = empty;
        ended = true;
        return 1;
    }
    child->Parent = element;
    const bool rejected = RejectElement(child.get(), empty ? 1 : 0) != 0;
    if (!empty) {
        // Each level of nesting takes a level of recursion.
        if (depth >= kMaxNestingDepth) {
            Report(kNestedTooDeeply, child->Text.GetString(), static_cast<int>(kMaxNestingDepth));
            return 0;
        }
        if (!ParseContent(child.get(), depth + 1))
            return 0;
    }
    if (!rejected)
        AddChildNode(element, std::move(child));
    return 1;
}

// The end tag that closes element, or at the top level one that is reported and skipped.
int COXXmlParser::ParseClosingTag(COXXmlElement* element, std::int32_t depth, bool& ended)
{
    COXXmlString name;
    if (!ParseEndTag(name))
        return 0;
    if (IgnoreEndTag(name.GetString()))
        return 1;
    return CloseWith(element, depth, name, ended);
}

int COXXmlParser::CloseWith(COXXmlElement* element, std::int32_t depth, const COXXmlString& name,
                            bool& ended)
{
    if (depth == 0) {
        Report(kUnexpectedEndTag, name.GetString());
        return 1;
    }
    if (element->Text.Compare(name.GetString(), false) == 0) {
        ended = true;
        return 1;
    }
    if (ClosesElement(element->Text.GetString(), name.GetString(), 0)) {
        Carried.EndTag = name;
        Carried.HasEndTag = true;
        ended = true;
        return 1;
    }
    Report(kWrongEndTag, element->Text.GetString(), name.GetString());
    return StrictEndTags ? 0 : 1;
}

// What a child element handed over on ending: read here as if it had just been read.
int COXXmlParser::TakeCarried(COXXmlElement* element, std::int32_t depth, bool& ended)
{
    if (Carried.Element) {
        XmlNodePointer<COXXmlElement> child = std::move(Carried.Element);
        return PlaceElement(element, depth, std::move(child), Carried.Empty, ended);
    }
    const COXXmlString name = std::move(Carried.EndTag);
    Carried.HasEndTag = false;
    return CloseWith(element, depth, name, ended);
}

// start-tag: "<" name attributes ( ">" | "/>" )
XmlNodePointer<COXXmlElement> COXXmlParser::ParseStartTag(COXXmlElement* parent, bool& empty)
{
    if (!ReadToken()) {
        Report(kEndSearchingTagName);
        return nullptr;
    }
    if (Token != TokenNameOrText) {
        Report(kNoTagName);
        return nullptr;
    }
    XmlNodePointer<COXXmlElement> element = MakeElement();
    element->Parent = parent;
    if (!ReadName(element->Text) || !ParseAttributes(element.get()))
        return nullptr;
    if (Token != TokenTagEnd && Token != TokenEmptyElementEnd) {
        Report(kNoStartTagBracket, element->Text.GetString());
        return nullptr;
    }
    empty = Token == TokenEmptyElementEnd;
    return element;
}

int COXXmlParser::ClosesElement(const char*, const char*, int)
{
    return 0;
}

int COXXmlParser::RejectElement(COXXmlElement*, int)
{
    return 0;
}

int COXXmlParser::IgnoreEndTag(const char*)
{
    return 0;
}

// end-tag: "</" name ">"
int COXXmlParser::ParseEndTag(COXXmlString& name)
{
    if (!ReadToken()) {
        Report(kEndInEndTag);
        return 0;
    }
    if (Token != TokenNameOrText) {
        Report(kNoEndTagName);
        return 0;
    }
    if (!ReadName(name))
        return 0;
    if (!ReadToken() || Token != TokenTagEnd) {
        Report(kNoEndTagBracket, name.GetString());
        return 0;
    }
    return 1;
}

void COXXmlParser::AddChildNode(COXXmlElement* element, XmlNodePointer<COXXmlNode> node)
{
    if (!node)
        return;
    node->Parent = element;
    element->Children.push_back(node.get());
    node.release();
}

// name: { letter | digit | ":" | "_" | "-" }, followed by ">", "/", "=" or white space.
int COXXmlParser::ReadName(COXXmlString& name)
{
    const char* start = Cursor;
    while (IsNameCharacter(*Cursor))
        ++Cursor;
    const auto length = static_cast<std::size_t>(Cursor - start);
    if (length == 0)
        name.Empty();
    else
        name.Borrow(Arena.Intern(start, length), static_cast<std::int32_t>(length));
    const char next = Peek();
    if (next == '\0') {
        Report(kEndInName);
        return 0;
    }
    if (next == '>' || next == '/' || next == '=' || IsSpace(next))
        return 1;
    Report(kIllegalNameCharacter, next);
    return 0;
}

// ---- Attributes ----

// attributes: { name "=" value }; the token after the last one stays in Token.
int COXXmlParser::ParseAttributes(COXXmlElement* element)
{
    for (;;) {
        if (!ReadToken()) {
            Report(kEndInAttributes, element->Text.GetString());
            return 0;
        }
        if (Token != TokenNameOrText)
            return 1;
        if (!ParseAttribute(element))
            return 0;
    }
}

int COXXmlParser::ParseAttribute(COXXmlElement* element)
{
    XmlNodePointer<COXXmlAttribute> attribute = MakeNode<COXXmlAttribute>();
    if (!ReadName(attribute->Text))
        return 0;
    if (!ReadToken()) {
        Report(kEndInAttribute, element->Text.GetString(), attribute->Text.GetString());
        return 0;
    }
    if (Token != TokenEquals) {
        Report(kUnexpectedAttributeToken, element->Text.GetString(), attribute->Text.GetString());
        return 0;
    }
    if (!ReadAttributeValue(element, *attribute))
        return 0;
    attribute->Parent = element;
    element->Attributes.push_back(attribute.get());
    attribute.release();
    return 1;
}

// value: quoted-string | integer
int COXXmlParser::ReadAttributeValue(COXXmlElement* element, COXXmlAttribute& attribute)
{
    if (!ReadToken()) {
        Report(kEndInAttribute, element->Text.GetString(), attribute.Text.GetString());
        return 0;
    }
    switch (Token) {
    case TokenQuotationMark:
    case TokenApostrophe:
        attribute.ValueKind = COXXmlAttribute::KindString;
        return ReadQuoted(Token == TokenQuotationMark ? '"' : '\'', attribute.StringValue);
    case TokenNameOrText:
        attribute.ValueKind = COXXmlAttribute::KindInteger;
        return ReadInteger(attribute.IntValue);
    default:
        Report(kUnexpectedAttributeToken, element->Text.GetString(), attribute.Text.GetString());
        return 0;
    }
}

// quoted-string: every character up to the same quote, taken as written.
int COXXmlParser::ReadQuoted(char quote, COXXmlString& value)
{
    const char* start = Cursor;
    const char* found = FindByte(Cursor, End, quote);
    if (found == nullptr) {
        Cursor = End;
        Report(kEndInString);
        return 0;
    }
    Cursor = found;
    StoreLines(value, start, Cursor);
    ++Cursor;
    return 1;
}

void COXXmlParser::StoreLines(COXXmlString& text, const char* start, const char* stop)
{
    const auto length = static_cast<std::size_t>(stop - start);
    if (FindByte(start, stop, '\r') == nullptr) {
        StoreText(text, start, length);
        return;
    }
    Scratch.Clear();
    for (const char* p = start; p < stop; ++p) {
        if (*p != '\r')
            Scratch.Append(*p);
        else if (p + 1 == stop || p[1] != '\n')
            Scratch.Append('\n');
    }
    StoreText(text, Scratch.GetString(), static_cast<std::size_t>(Scratch.GetLength()));
}

// integer: [ "-" | "+" ] { digit }; values beyond 32 bits are held at the nearest limit.
int COXXmlParser::ReadInteger(std::int32_t& value)
{
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    const bool negative = *Cursor == '-';
    if (*Cursor == '-' || *Cursor == '+')
        ++Cursor;
    std::int64_t magnitude = 0;
    while (IsDigit(*Cursor)) {
        magnitude = std::min(kLimit, magnitude * 10 + (*Cursor - '0'));
        ++Cursor;
    }
    if (*Cursor == '\0') {
        Report(kEndInInteger);
        return 0;
    }
    const std::int64_t signedValue = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    value = static_cast<std::int32_t>(signedValue);
    return 1;
}

// ---- Text and entities ----

// text: characters up to the next "<", entity references decoded, trimmed at both ends.
XmlNodePointer<COXXmlNode> COXXmlParser::ParseText()
{
    XmlNodePointer<COXXmlNode> node = MakeNode<COXXmlNode>(COXXmlNode::TypeText);
    if (ParsePlainText(*node))
        return node;
    Scratch.Clear();
    while (*Cursor != '<' && *Cursor != '\0') {
        const char c = Step();
        if (c != '&')
            Scratch.Append(c);
        else if (!AppendEntityReference(Scratch))
            return nullptr;
    }
    Scratch.Trim();
    StoreText(node->Text, Scratch.GetString(), static_cast<std::size_t>(Scratch.GetLength()));
    return node;
}

// A text without references and line breaks is stored as it stands, trimmed; false, with the
// cursor unmoved, for any other.
bool COXXmlParser::ParsePlainText(COXXmlNode& node)
{
    const char* stop = Cursor;
    while (*stop != '<' && *stop != '\0' && *stop != '&' && *stop != '\r')
        ++stop;
    if (*stop == '&' || *stop == '\r')
        return false;
    const char* first = Cursor;
    const char* last = stop;
    while (first < last && IsSpace(*first))
        ++first;
    while (last > first && IsSpace(last[-1]))
        --last;
    StoreText(node.Text, first, static_cast<std::size_t>(last - first));
    Cursor = stop;
    return true;
}

// reference: "&" name ";". A reference that cannot be decoded is reported and kept as written.
int COXXmlParser::AppendEntityReference(COXXmlString& text)
{
    COXXmlString name;
    while (*Cursor != ';' && *Cursor != '<' && *Cursor != '\0' && !IsSpace(*Cursor))
        name.Append(Step());
    if (*Cursor != ';') {
        Report(kMissingSemicolon, name.GetString());
        text.Append('&');
        text.Append(name);
        return 1;
    }
    Step();
    const char* value = DecodeEntity(name.GetString());
    if (value == nullptr) {
        Report(kBadEntity, name.GetString());
        text.Append('&');
        text.Append(name);
        text.Append(';');
        return 1;
    }
    // Declared entities can be long and referenced many times: bound what they produce.
    const auto length = static_cast<std::int64_t>(std::strlen(value));
    if (length > EntityBudget) {
        Report(kEntityBudgetExceeded, name.GetString());
        return 0;
    }
    EntityBudget -= length;
    text.Append(value);
    return 1;
}

const char* COXXmlParser::DecodeEntity(const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (name[0] == '#')
        return DecodeCharacterReference(name + 1);
    const char* value = nullptr;
    return Entities.Lookup(name, value) ? value : nullptr;
}

// "#x" hexadecimal digits or "#" decimal digits: the character with the number's low 8 bits.
const char* COXXmlParser::DecodeCharacterReference(const char* digits)
{
    const bool hexadecimal = digits[0] == 'x' || digits[0] == 'X';
    if (hexadecimal)
        ++digits;
    if (*digits == '\0')
        return nullptr;
    std::uint32_t code = 0;
    for (const char* p = digits; *p != '\0'; ++p) {
        if (hexadecimal ? !IsHexDigit(*p) : !IsDigit(*p))
            return nullptr;
        code = hexadecimal ? code * 16 + HexValue(*p)
                           : code * 10 + static_cast<std::uint32_t>(*p - '0');
    }
    CharacterValue[0] = static_cast<char>(code & 0xFF);
    CharacterValue[1] = '\0';
    return CharacterValue;
}

// ---- Declarations, comments, processing instructions ----

// Reads every character up to terminator, which is consumed and not kept.
int COXXmlParser::ReadUntil(const char* terminator, COXXmlString& text)
{
    const char* start = Cursor;
    const auto length = std::strlen(terminator);
    for (const char* p = Cursor;; ++p) {
        p = FindByte(p, End, terminator[0]);
        if (p == nullptr) {
            Cursor = End;
            return 0;
        }
        if (StartsWith(p, terminator, length)) {
            Cursor = p;
            StoreLines(text, start, p);
            Cursor = p + length;
            return 1;
        }
    }
}

XmlNodePointer<COXXmlNode> COXXmlParser::ReadNode(std::int32_t type, const char* terminator,
                                                  const ErrorMessage& endMessage)
{
    XmlNodePointer<COXXmlNode> node = MakeNode<COXXmlNode>(type);
    if (ReadUntil(terminator, node->Text))
        return node;
    Report(endMessage);
    return nullptr;
}

// processing-instruction: "<?" characters "?>"
XmlNodePointer<COXXmlNode> COXXmlParser::ParseProcessingInstruction()
{
    return ReadNode(COXXmlNode::TypeProcessingInstruction, "?>", kEndInProcessingInstruction);
}

// comment: "<!--" characters "-->"
XmlNodePointer<COXXmlNode> COXXmlParser::ParseComment()
{
    return ReadNode(COXXmlNode::TypeComment, "-->", kEndInComment);
}

// markup: "<!" ( "[CDATA[" characters "]]>" | "DOCTYPE" ... ">" | characters ">" )
XmlNodePointer<COXXmlNode> COXXmlParser::ParseMarkup()
{
    if (LooksAt(kCDataStart)) {
        Advance(TextLength(kCDataStart));
        return ReadNode(COXXmlNode::TypeCData, "]]>", kEndInCData);
    }
    if (LooksAt(kDocumentTypeStart))
        return ParseDocumentType();
    return ReadNode(COXXmlNode::TypeMarkup, ">", kEndInMarkup);
}

// doctype: "DOCTYPE" characters [ "[" { declaration } "]" characters ] ">"; the node keeps the
// characters outside the brackets. A quoted system or public literal may hold ">" or "[".
XmlNodePointer<COXXmlNode> COXXmlParser::ParseDocumentType()
{
    XmlNodePointer<COXXmlNode> node = MakeNode<COXXmlNode>(COXXmlNode::TypeMarkup);
    for (;;) {
        const char c = Peek();
        if (c == '\0' || ((c == '"' || c == '\'') && !CopyLiteral(node->Text))) {
            Report(kEndInDocumentType);
            return nullptr;
        }
        if (c == '"' || c == '\'')
            continue;
        if (c == '>') {
            Step();
            return node;
        }
        if (c == '[') {
            Step();
            if (!ParseInternalSubset())
                return nullptr;
            continue;
        }
        node->Text.Append(Step());
    }
}

// The declarations between "[" and "]"; the "]" is left unread.
int COXXmlParser::ParseInternalSubset()
{
    COXXmlString declaration;
    for (;;) {
        const char c = Step();
        if (c == '\0') {
            Report(kEndInDocumentType);
            return 0;
        }
        if (c == ']') {
            StepBack();
            return 1;
        }
        if (c != '<')
            continue;
        declaration.Empty();
        // A comment or processing instruction is no declaration: a quote in
        // its text opens no literal, so it ends at its own terminator.
        const char* terminator = SubsetSkipTerminator();
        if (terminator != nullptr ? !ReadUntil(terminator, declaration)
                                  : !ReadDeclaration(declaration)) {
            Report(kEndInDocumentType);
            return 0;
        }
        if (terminator == nullptr && !AddEntityDeclaration(declaration))
            return 0;
    }
}

// After the "<" of the internal subset: the terminator of a comment or a
// processing instruction, whose start is read; null before a declaration.
const char* COXXmlParser::SubsetSkipTerminator()
{
    for (const SubsetSkip& skip : kSubsetSkips) {
        if (LooksAt(skip.Start)) {
            Advance(TextLength(skip.Start));
            return skip.Terminator;
        }
    }
    return nullptr;
}

// literal: quote characters quote; copied with its quotes. 0 when the text ends inside it.
int COXXmlParser::CopyLiteral(COXXmlString& text)
{
    const char quote = Step();
    text.Append(quote);
    for (;;) {
        const char c = Step();
        if (c == '\0')
            return 0;
        text.Append(c);
        if (c == quote)
            return 1;
    }
}

// declaration: characters ">", where a quoted literal may hold ">"; the ">" is read, not kept.
int COXXmlParser::ReadDeclaration(COXXmlString& text)
{
    const char* start = Cursor;
    char quote = '\0';
    for (const char* p = Cursor; p < End && *p != '\0'; ++p) {
        if (quote != '\0') {
            quote = *p == quote ? '\0' : quote;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '>') {
            Cursor = p;
            StoreLines(text, start, p);
            Cursor = p + 1;
            return 1;
        }
    }
    Cursor = End;
    return 0;
}

// "!ENTITY " name spaces value: the name runs to the first space, the value from the next
// character that is no space or tab to the following space; quotation marks stay in it.
int COXXmlParser::AddEntityDeclaration(const COXXmlString& declaration)
{
    const std::int32_t prefixLength = TextLength(kEntityDeclarationStart);
    COXXmlString prefix;
    prefix.Assign(declaration.GetString(), prefixLength);
    if (declaration.GetLength() <= prefixLength ||
        prefix.Compare(kEntityDeclarationStart, false) != 0)
        return 1;
    // The prefix ends with the first space of the declaration.
    const char* name = std::strchr(declaration.GetString(), ' ') + 1;
    const char* nameEnd = name + std::strcspn(name, " ");
    const char* value = nameEnd + std::strspn(nameEnd, " \t");
    const char* valueEnd = value + std::strcspn(value, " ");
    COXXmlString entityName;
    COXXmlString entityValue;
    entityName.Assign(name, static_cast<std::int32_t>(nameEnd - name));
    entityValue.Assign(value, static_cast<std::int32_t>(valueEnd - value));
    if (Entities.SetAt(entityName.GetString(), entityValue.GetString()))
        return 1;
    Report(kOutOfMemory);
    return 0;
}

// ---- Error reports ----

void COXXmlParser::Report(std::int32_t code, const char* format, ...)
{
    CountPosition();
    char message[kMessageSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    if (ErrorHandler != nullptr)
        ErrorHandler(code, message, Line, Column, ErrorContext);
    else
        OnError(code, message, Line, Column, ErrorContext);
}

int COXXmlParser::OnError(std::int32_t, const char*, std::int32_t, std::int32_t, void*)
{
    return 0;
}
