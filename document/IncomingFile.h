// What a file that comes in (File/Open, the command line, the recent files,
// Import Tasks) holds when it is no show source, and the one message that
// says, naming the file, why it was not read (docs/file-commands.md).
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <string_view>

enum class FileContentKind
{
    Empty,        // zero bytes
    Blank,        // white space only
    CompiledShow, // a ".qvd" show image, whatever its extension
    Utf16Text,    // a text editor's "Unicode" save
    Other,        // perhaps an outdated binary source: its reader decides
};

// The bytes of a file that is not an XML source; whole is FALSE when they are
// only the start of a longer file.
FileContentKind RecogniseFileContent(std::string_view bytes, bool whole);

// Why a file of that kind is not read, naming the file; empty for Other.
CString NotASourceText(FileContentKind kind, const CString& path);

// "%s" is the path: a file that opens, is not XML and does not read as the
// outdated binary format either.
inline constexpr char kUnrecognisedFileFormat[] =
    "\"%s\" is not a show source: it is neither a Quivane source file (XML text) nor a show "
    "in the outdated binary format.";
inline constexpr char kEmptyFileFormat[] = "\"%s\" is empty (0 bytes): it is not a show source.";
inline constexpr char kBlankFileFormat[] =
    "\"%s\" holds nothing but blanks: it is not a show source.";
inline constexpr char kCompiledShowFormat[] =
    "\"%s\" is a compiled show image, not a show source. Open the show's source file (.qvs) "
    "instead.";
inline constexpr char kUtf16FileFormat[] =
    "\"%s\" is saved as UTF-16 (Unicode) text, which Quivane does not read. Open it in a text "
    "editor, save it as ANSI or UTF-8, and open it again.";
// A source that parses as XML but whose document element is not a show's.
inline constexpr char kNotAShowDocumentFormat[] =
    "\"%s\" is XML, but not a show source: it holds no QuivaneSourceFile element.";

// A failure of an incoming file: the reader's own first words (the Part's
// texts, empty when there are none) and the cause, which names the file.
struct IncomingFileFailure
{
    CString Lead;
    CString Cause;
    // The one message: the route's lead (an import's) in place of the
    // reader's when given, then the cause.
    CString Text(const char* routeLead = nullptr) const;
};

// "%s" is the path and then what the reader said of it.
inline constexpr char kReaderFailureFormat[] = "\"%s\": %s";
IncomingFileFailure ReaderFailure(const char* lead, const CString& path, const CString& detail);

// A path that the system could not reach because its name holds characters
// outside the code page the program works in (they arrive as "?").
BOOL IsUnreachableName(const CString& path, DWORD error);
inline constexpr char kUnreachableNameNote[] =
    "The path holds characters outside the system's code page, which Quivane cannot reach "
    "(they show as \"?\"). Move or rename the file or folder to a name in plain letters and "
    "open it again.";

// TRUE when the text holds bytes beyond ASCII and every one of them belongs
// to a well-formed UTF-8 sequence: a name written in UTF-8, which the
// program, working in the system's code page, shows garbled.
bool IsUtf8BeyondAscii(std::string_view text);
