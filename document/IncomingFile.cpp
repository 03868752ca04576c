// Recognising a file that is no show source by its bytes, and the text that
// says why it was not read.
#include "document/IncomingFile.h"

#include "compiler/ShowImage.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";
constexpr std::size_t kTableCountOffset = 8;
constexpr std::size_t kFormatWordOffset = 4;
constexpr DWORD kShowImageTableCount = 3;

// Copies the four bytes in the machine's own byte order, so offset need not be aligned. There is
// no bounds check: the caller must know that offset + 4 bytes exist.
DWORD WordAt(std::string_view bytes, std::size_t offset)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

// The build's header, and the checksum over the rest of the file: a show
// image renamed ".qvs" is still one, and no outdated source passes this.
bool IsShowImage(std::string_view bytes, bool whole)
{
    // The checksum covers the file to its end, so the start of a longer file can't be judged and
    // never counts as an image.
    if (!whole || bytes.size() < kShowImageHeaderSize || bytes.size() > kShowImageCapacity)
        return false;
    if (WordAt(bytes, kFormatWordOffset) != kShowImageFormatWord ||
        WordAt(bytes, kTableCountOffset) != kShowImageTableCount)
        return false;
    // The sum starts at offset 4 because the first word holds the stored sum itself. Bytes are
    // added as unsigned, since a signed 0xFF would subtract 1; overflow wraps at 32 bits.
    DWORD sum = 0;
    for (std::size_t i = kFormatWordOffset; i < bytes.size(); ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum == WordAt(bytes, 0);
}

// A byte-order mark, or "<" as a 16-bit character in either byte order.
bool IsUtf16Text(std::string_view bytes)
{
    if (bytes.size() < 2)
        return false;
    const std::string_view head = bytes.substr(0, 2);
    // The explicit length 2 keeps the NUL: built from the bare literals, the views would end at
    // it, leaving "<" and an empty view.
    return head == "\xFF\xFE" || head == "\xFE\xFF" || head == std::string_view("<\0", 2) ||
           head == std::string_view("\0<", 2);
}

struct KindText
{
    FileContentKind Kind;
    const char* Format;
};

constexpr KindText kKindTexts[] = {
    {FileContentKind::Empty, kEmptyFileFormat},
    {FileContentKind::Blank, kBlankFileFormat},
    {FileContentKind::CompiledShow, kCompiledShowFormat},
    {FileContentKind::Utf16Text, kUtf16FileFormat},
};

} // namespace

FileContentKind RecogniseFileContent(std::string_view bytes, bool whole)
{
    if (bytes.empty() && whole)
        return FileContentKind::Empty;
    // An empty view also finds no non-blank, so the Empty test has to come first. A partial read
    // that is all blanks is not Blank, as text may follow.
    if (whole && bytes.find_first_not_of(kBlanks) == std::string_view::npos)
        return FileContentKind::Blank;
    if (IsUtf16Text(bytes))
        return FileContentKind::Utf16Text;
    if (IsShowImage(bytes, whole))
        return FileContentKind::CompiledShow;
    return FileContentKind::Other;
}

CString NotASourceText(FileContentKind kind, const CString& path)
{
    CString text;
    // Other has no entry in the table, so its text stays empty.
    for (const KindText& entry : kKindTexts)
        if (entry.Kind == kind)
            text.Format(entry.Format, path.GetString());
    return text;
}

CString IncomingFileFailure::Text(const char* routeLead) const
{
    // Only a null routeLead falls back to Lead; an empty string replaces it and leaves the cause
    // alone.
    const CString lead = routeLead != nullptr ? CString(routeLead) : Lead;
    return lead.IsEmpty() ? Cause : lead + "\n\n" + Cause;
}

IncomingFileFailure ReaderFailure(const char* lead, const CString& path, const CString& detail)
{
    IncomingFileFailure failure;
    failure.Lead = lead;
    failure.Cause.Format(kReaderFailureFormat, path.GetString(), detail.GetString());
    return failure;
}

BOOL IsUnreachableName(const CString& path, DWORD error)
{
    return error == ERROR_INVALID_NAME && path.Find('?') >= 0;
}

namespace {

// The length of the UTF-8 sequence that starts with lead, 0 for no lead byte.
std::size_t SequenceLength(unsigned char lead)
{
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so
    // neither counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

bool IsUtf8BeyondAscii(std::string_view text)
{
    bool beyondAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(lead);
        // A sequence cut off by the end fails the whole text: a lone 0xE9 announces 3 bytes, and 0
        // + 3 > 1. The bytes C3 A9 pass, moving i from 0 to 2.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!IsContinuation(text[i + k]))
                return false;
        beyondAscii = true;
        i += length;
    }
    // Still false for empty or purely ASCII text.
    return beyondAscii;
}
