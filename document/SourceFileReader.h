// CSourceFileReader: reads a ".qvs" XML source file into a show document,
// and the two helpers the file commands use to recognise and walk one.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

class COXXmlElement;
class COXXmlNode;
class COXXmlParser;
class CCommand;
class CQuivaneDoc;
class CTask;

// A window placement record is applied only when the option holds all of it.
inline constexpr int kWindowPlacementBytes = 44;
// Option blob texts this long or longer are ignored.
inline constexpr int kMaxBlobTextLength = 1025;
// Versions up to this one began tasks at frame 0.
inline constexpr double kFrameZeroVersion = 2.0;
// Files of this version hold aliases that are derived again from the commands.
inline constexpr double kDerivedAliasesVersion = 2.2;
// Fields of "FrameDockSizes" and "SplitterSizes" count with this many characters.
inline constexpr int kSizeFieldCharacters = 5;

inline constexpr char kCannotParseMessage[] = "Could not parse source file!";
inline constexpr char kNoShowNodeMessage[] = "Invalid Source File.\nCould not find Show node.";
inline constexpr char kNoTasksNodeMessage[] = "Invalid Source File.\nCould not find Tasks node.";
inline constexpr char kTaskWithoutNameMessage[] = "Invalid Source File.\nFirst task has no name";
inline constexpr char kTaskNameNotTextMessage[] =
    "Invalid Source File.\nFirst task name is not a string";
// "%s" is the task's name.
inline constexpr char kProtectedWithoutKeyFormat[] =
    "Task \"%s\" is marked protected, but the file holds no passphrase key for it.\nIt has "
    "been opened unprotected; protect it again before you save if it should stay protected.";
inline constexpr char kAddOneFrameQuestion[] =
    "Warning:  This script was written prior to version 1.0 Build 492 of Quivane.  Since Build "
    "492, 00:00:00:00 is not a valid time index, as tasks now begin with a time index of "
    "00:00:00:01.  \n\nFor your convenience, would you like Quivane to automatically add one "
    "frame to every command time?";

// TRUE when the file parses completely and its document element is
// "QuivaneSourceFile" (any letter case); FALSE for a missing file too.
BOOL IsXmlSourceFile(const CString& path);
// The same, with the parser's last error ("message (line L, column C)") in
// parseError when the file does not parse.
BOOL IsXmlSourceFile(const CString& path, CString& parseError);
// The parse of a source file, ready for CSourceFileReader::Read; null when
// IsXmlSourceFile would be FALSE, with the parser's error in parseError.
std::unique_ptr<COXXmlParser> ParseSourceFile(const CString& path, CString& parseError);
// TRUE when the bytes start like XML: an optional UTF-8 byte-order mark and
// white space, then "<".
BOOL StartsLikeXml(const char* bytes, std::size_t length);
// The first child of parent after child (after none for null) named exactly name.
COXXmlNode* FindNextElement(COXXmlElement* parent, COXXmlNode* child, const char* name);

class CSourceFileReader
{
public:
    // Reads the options and aliases into the document and the tasks into a
    // new tree at root: the document's FirstTask for a load, a root of the
    // caller's own for an import. The caller owns the tasks root held before,
    // and what a failed read left at root.
    CSourceFileReader(CQuivaneDoc& document, CTask*& root);
    BOOL Read(const CString& path);
    // Reads from a parse of ParseSourceFile.
    BOOL Read(COXXmlParser& parsed);
    // After a read: the file's aliases are to be derived from its commands
    // (version 2.2, or no "Aliases"), which the caller does once the tasks
    // are in the show.
    BOOL DerivesAliases() const { return DeriveAliases; }
    // After a read that failed: the reader's message (one of the texts above).
    const CString& Failure() const { return FailureMessage; }

    // The text of an element: its CDATA sections and text runs joined.
    static CString ElementText(const COXXmlElement* element);
    // An attribute value of the task clipboard with its entities turned back.
    static CString DecodeAttribute(const CString& value);
    static CString UndoBlobEntities(const CString& text);

private:
    BOOL Fail(const char* message);
    void ReadVersion(COXXmlElement& root);
    void ReadAliases(COXXmlElement* aliases);
    void ReadOptions(COXXmlElement* options);
    void ReadOption(const CString& name, const COXXmlElement& option);
    void ReadDockState(const CString& value);
    void ReadWindowPlacement(const CString& value);
    BOOL ReadTasks(COXXmlElement& tasks);
    CTask* ReadTask(COXXmlElement& element, CTask* parent, CTask* previous);
    void ReadCommands(CTask& task, COXXmlElement& element);
    // A command and the elements that store its time and command texts.
    struct StoredLine
    {
        CCommand* Command;
        const COXXmlElement* Time;
        const COXXmlElement* Text;
    };
    std::vector<StoredLine> AppendCommands(CTask& task, COXXmlElement& element);
    BOOL FindProtectionKey(CTask& task, const std::vector<StoredLine>& lines) const;
    void OpenUnprotected(CTask& task);
    CString ReadText(CTask& task, const COXXmlElement* element, BOOL& present) const;
    CString AddOneFrame(const CString& time) const;

    CQuivaneDoc& Document;
    CTask*& Root;
    BOOL DeriveAliases = FALSE;
    BOOL AddOneFrameMode = FALSE;
    BOOL Failed = FALSE;
    CString FailureMessage;
};
