/*
 * Saves a show, or a selection of its tasks, as XML source text. WriteSourceXml gets the document
 * ready and hands it to CSourceFileWriter, whose Save runs WriteAll as the body of
 * WriteThroughTemporaryFile. The element methods put out their lines in file order through Line,
 * which gathers them in Pending and passes larger pieces to the file operations. The steps on the
 * file have a fixed order: open, write, flush, close, check, replace. A failure travels up as
 * FALSE, with its reason in the last error.
 */
#include "document/SourceFileWriter.h"

#include "document/Command.h"
#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"
#include "document/xml/BlobText.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/HeldFile.h"
#include "framework/core/MemFile.h"
#include "framework/threads/SingleLock.h"

#include <windows.h>

#include <string>

namespace {

constexpr int kIndentStep = 3;
// Three steps of kIndentStep: the entries of Options, Aliases and Tasks stand one step inside
// those elements, which are at 6. Change the two constants together.
constexpr int kEntryIndent = 9;
constexpr UINT kArchiveBufferSize = 4096;
constexpr UINT kMemoryFileGrowth = 4096;
constexpr char kLineBreak[] = "\r\n";

// The names of the Access values that are written as themselves.
const char* AccessName(TaskAccess access)
{
    switch (access) {
    case TaskAccess::ReadOnly:
        return "ReadOnly";
    case TaskAccess::ReadWrite:
        return "ReadWrite";
    // Any other value, even one outside the enumeration, is written as "Any".
    default:
        return "Any";
    }
}

// count must not be negative: the cast would turn it into a huge length.
CString Spaces(int count)
{
    return CString(std::string(static_cast<std::size_t>(count), ' '));
}

// Older readers take an attribute value exactly as written, up to the quote
// that opened it: a value goes between double quotes as it is, or between
// apostrophes when it holds a double quote. A value holding both (refused
// where names are entered) keeps its apostrophes and has its double quotes
// written as "&quot;", so that the file still parses.
CString Attribute(const char* name, const CString& value)
{
    const std::string& text = value.Str();
    // Most names hold no double quote and take this form. A name such as 12" disc falls through to
    // the apostrophes below.
    if (text.find('"') == std::string::npos)
        return CString(" ") + name + "=\"" + value + "\"";
    if (text.find('\'') == std::string::npos)
        return CString(" ") + name + "='" + value + "'";
    // Reached with both kinds of quote present: 5'6" is written as 5'6&quot; between double
    // quotes.
    std::string quoted;
    for (const char c : text)
        quoted += c == '"' ? std::string("&quot;") : std::string(1, c);
    return CString(" ") + name + "=\"" + CString(quoted) + "\"";
}

} // namespace

DiskFileOperations::~DiskFileOperations()
{
    // Covers a save that ends without reaching its own Close, for instance through an exception;
    // after a normal save there is no handle left and this does nothing.
    Close();
}

BOOL DiskFileOperations::Open(const CString& path)
{
    // An object can be used for several files in turn; a handle still held from the file before
    // would be lost when Handle is overwritten.
    CloseHandleIfOpen();
    HANDLE file =
        OpenFileWhenReleased(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    // Handle is set only after a successful open, so null is the single sign for "no file open"
    // that the other methods test.
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    Handle = file;
    return TRUE;
}

BOOL DiskFileOperations::Write(const char* data, std::size_t length)
{
    while (length > 0) {
        // WriteFile takes a 32-bit count while length may be 64 bits wide, so a piece is at most 1
        // GiB: 2.5 GiB goes out as 1, 1 and 0.5 GiB.
        const DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        DWORD written = 0;
        // A short write counts as a failure too. The system may give no error for it, in which
        // case FailureReason supplies ERROR_WRITE_FAULT.
        if (Handle == nullptr || !WriteFile(Handle, data, chunk, &written, nullptr) ||
            written != chunk)
            return FALSE;
        data += chunk;
        length -= chunk;
    }
    return TRUE;
}

BOOL DiskFileOperations::Flush()
{
    return Handle != nullptr && FlushFileBuffers(Handle);
}

BOOL DiskFileOperations::Close()
{
    return CloseHandleIfOpen();
}

BOOL DiskFileOperations::CloseHandleIfOpen()
{
    // With nothing open this is a success, so closing twice does no harm.
    if (Handle == nullptr)
        return TRUE;
    const BOOL closed = CloseHandle(Handle);
    // The handle is forgotten even when CloseHandle fails, so that the destructor does not try to
    // close it a second time.
    Handle = nullptr;
    return closed;
}

BOOL DiskFileOperations::Replace(const CString& source, const CString& target)
{
    return ReplaceFileWhenReleased(source, target);
}

void DiskFileOperations::Remove(const CString& path)
{
    DeleteFileA(path);
}

// The writer keeps references to document and operations and bare pointers to the tasks, so all of
// them must outlive it, and the task tree must not change during Save.
CSourceFileWriter::CSourceFileWriter(CQuivaneDoc& document, SourceFileOperations& operations,
                                     std::vector<const CTask*> tops)
    : Document(document), Operations(operations), Tops(std::move(tops))
{
}

namespace {

// The reason a step failed; each step starts with none, as a step that
// succeeds may leave one (creating over a file says it already exists).
DWORD FailureReason()
{
    const DWORD error = ::GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
}

// Runs one step of the save with the last error cleared beforehand. error is written only when the
// step fails, so a later step that succeeds keeps the reason of an earlier one that did not.
template <typename Step> BOOL RunStep(const Step& step, DWORD& error)
{
    ::SetLastError(ERROR_SUCCESS);
    if (step())
        return TRUE;
    // Read at once, before another system call can replace the last error.
    error = FailureReason();
    return FALSE;
}

} // namespace

BOOL WriteThroughTemporaryFile(SourceFileOperations& operations, const CString& path,
                               const std::function<BOOL()>& writeBody,
                               const std::function<BOOL(const CString&)>& check)
{
    const CString temporary = path + kSaveTemporarySuffix;
    DWORD error = ERROR_SUCCESS;
    // When the open fails there is nothing to close or remove, so this path skips the cleanup at
    // the end.
    if (!RunStep([&] { return operations.Open(temporary); }, error)) {
        ::SetLastError(error);
        return FALSE;
    }
    // The flush is part of the written step: data that cannot reach the disk must fail the save
    // before the old file is replaced.
    BOOL written = RunStep([&] { return writeBody() && operations.Flush(); }, error);
    // Close stands before "&& written" so that it runs after a failed body as well; the other way
    // round the file would stay open and could not be removed below.
    written = RunStep([&] { return operations.Close(); }, error) && written;
    // The check opens the temporary file by its path and so needs it closed. Replace comes last:
    // until then path still holds the old file.
    if (written && RunStep([&] { return check(temporary); }, error) &&
        RunStep([&] { return operations.Replace(temporary, path); }, error))
        return TRUE;
    // Removing the file may change the last error itself, so the saved reason is set again
    // afterwards.
    operations.Remove(temporary);
    ::SetLastError(error);
    return FALSE;
}

BOOL CSourceFileWriter::Save(const CString& path)
{
    // The check parses the finished file and looks at its document element; it does not compare
    // the content with the show.
    return WriteThroughTemporaryFile(
        Operations, path, [this] { return WriteAll(); },
        [](const CString& written) { return IsXmlSourceFile(written); });
}

BOOL CSourceFileWriter::WriteAll()
{
    // The chain stops at the first part that fails. The closing WritePending sends what has not
    // filled a chunk; without it a show below the chunk size would leave an empty file.
    return Line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") &&
           Line(CString("<QuivaneSourceFile version=\"") + kSourceFileVersion + "\">") &&
           Line(kIndentStep, "<Show>") && WriteOptions() && WriteAliases() && WriteTasks() &&
           Line(kIndentStep, "</Show>") && Line("</QuivaneSourceFile>") && WritePending();
}

// Lines are gathered into chunks: under Wine every write is a server call.
BOOL CSourceFileWriter::Line(const CString& text)
{
    Pending += text.Str();
    Pending += kLineBreak;
    // The size is tested after the line is added, so a piece ends with a whole line and may be
    // larger than the chunk size: 65530 bytes pending and a line of 10 with its CR LF go out as
    // 65542.
    return Pending.size() < Operations.WriteChunkSize() || WritePending();
}

BOOL CSourceFileWriter::WritePending()
{
    const BOOL written = Pending.empty() || Operations.Write(Pending.data(), Pending.size());
    // Cleared after a failure too: the piece is not tried again, as FALSE ends the save.
    Pending.clear();
    return written;
}

BOOL CSourceFileWriter::Line(int indent, const CString& text)
{
    return Line(Spaces(indent) + text);
}

BOOL CSourceFileWriter::WriteOptions()
{
    if (!Line(2 * kIndentStep, "<Options>"))
        return FALSE;
    // Empty settings get no element at all, here and for the address and port below.
    if (!Document.LocalMediaStorage.IsEmpty() &&
        !WriteOption("LocalMediaStorage", Document.LocalMediaStorage))
        return FALSE;
    // GetNext returns the entry and moves position on, so the addresses are written from head to
    // tail, one element of the same name for each.
    for (POSITION position = Document.DyrnetIPAddressMRU.GetHeadPosition(); position != nullptr;)
        if (!WriteOption("DyrnetIPAddressMRU", Document.DyrnetIPAddressMRU.GetNext(position)))
            return FALSE;
    if (!Document.DyrnetIPAddress.IsEmpty() &&
        !WriteOption("DyrnetIPAddress", Document.DyrnetIPAddress))
        return FALSE;
    if (!Document.DyrnetPort.IsEmpty() && !WriteOption("DyrnetPort", Document.DyrnetPort))
        return FALSE;
    if (!WriteDockStateOption())
        return FALSE;
    // The sizes start as zero, so a value the host does not fill in is written as 0. The format
    // below lists twelve numbers by hand and has to follow a change of kFrameDockSizeCount.
    int dockSizes[kFrameDockSizeCount] = {};
    Document.Host().GetFrameDockSizes(Document, dockSizes);
    CString text;
    text.Format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", dockSizes[0], dockSizes[1], dockSizes[2],
                dockSizes[3], dockSizes[4], dockSizes[5], dockSizes[6], dockSizes[7], dockSizes[8],
                dockSizes[9], dockSizes[10], dockSizes[11]);
    if (!WriteOption("FrameDockSizes", text))
        return FALSE;
    // The host gets the document's own array to fill, so the values written are also the ones the
    // document holds after the save.
    Document.Host().GetSplitterSizes(Document, Document.SplitterSizes);
    const int* splitter = Document.SplitterSizes;
    text.Format("%d,%d,%d,%d", splitter[0], splitter[1], splitter[2], splitter[3]);
    if (!WriteOption("SplitterSizes", text))
        return FALSE;
    WINDOWPLACEMENT placement = {};
    // Windows expects length to be set before a placement is asked for. The structure takes 44
    // bytes (12 for three UINTs, 16 for two points, 16 for a rectangle), the size the reader
    // requires.
    placement.length = sizeof(placement);
    if (Document.Host().GetFrameWindowPlacement(Document, placement) &&
        !WriteBlobOption("FrameWndPlacement", reinterpret_cast<const BYTE*>(&placement),
                         sizeof(placement)))
        return FALSE;
    return Line(2 * kIndentStep, "</Options>");
}

// name goes into the attribute as it is and must be free of quotes and markup; value may hold
// anything, as it stands in a CDATA section.
BOOL CSourceFileWriter::WriteOption(const char* name, const CString& value)
{
    return Line(kEntryIndent,
                CString("<Option Name=\"") + name + "\">" + CDataSection(value) + "</Option>");
}

// The frame's dock state goes through the framework's archive; one that does
// not archive, or archives to more than the option holds, is left out.
BOOL CSourceFileWriter::WriteDockStateOption()
{
    std::unique_ptr<CObject> state = Document.Host().GetFrameDockState(Document);
    // A frame without a dock state is no error: the option is left out and the save goes on.
    if (!state)
        return TRUE;
    CMemFile file(kMemoryFileGrowth);
    try {
        CArchive archive(&file, CArchive::store, kArchiveBufferSize);
        archive.WriteObject(state.get());
        // Closing inside the try block lets a failure to write out the archive's buffer be caught
        // too, and makes the file's length final before it is read below.
        archive.Close();
    } catch (CException* error) {
        // The exception is caught by pointer, so the handler has to release it.
        error->Delete();
        return TRUE;
    }
    const auto length = static_cast<int>(file.GetLength());
    // This test must stay before the read below, which fills a fixed buffer of kMaxDockStateBytes;
    // a state of exactly that size still fits.
    if (length > kMaxDockStateBytes)
        return TRUE;
    BYTE bytes[kMaxDockStateBytes] = {};
    file.SeekToBegin();
    file.Read(bytes, static_cast<UINT>(length));
    return WriteBlobOption("FrameDockState", bytes, length);
}

BOOL CSourceFileWriter::WriteBlobOption(const char* name, const BYTE* data, int length)
{
    char text[kBlobTextCapacity] = {};
    // A blob that cannot be encoded into the buffer is left out, and TRUE lets the rest of the
    // show be saved.
    if (EncodeBlobText(data, length, text, kBlobTextCapacity) != 0)
        return TRUE;
    // The parser leaves entities inside a CDATA section alone, so the reader turns these back
    // itself with UndoBlobEntities.
    return WriteOption(name, ReplaceBlobEntities(CString(text)));
}

BOOL CSourceFileWriter::WriteAliases()
{
    if (!Line(2 * kIndentStep, "<Aliases>"))
        return FALSE;
    // What a protected task's alias line defines would stand here in clear;
    // the reader and the build find it again from the task.
    const CAliasList protectedNames = Document.ProtectedLineAliasNames();
    // Held until the method returns, because alias below refers to the entry in the list itself. A
    // line that fills the chunk is therefore written to the file under the lock.
    CSingleLock lock(&Document.AliasesLock, TRUE);
    for (POSITION position = Document.Aliases.GetHeadPosition(); position != nullptr;) {
        const CAliasEntry& alias = Document.Aliases.GetNext(position);
        if (!Document.IsAliasStoredInClear(alias, protectedNames))
            continue;
        if (!Line(kEntryIndent, "<Alias>") ||
            !Line(kEntryIndent + kIndentStep, "<Name>" + CDataSection(alias.Name) + "</Name>") ||
            !Line(kEntryIndent + kIndentStep, "<Root>" + CDataSection(alias.Root) + "</Root>") ||
            !Line(kEntryIndent, "</Alias>"))
            return FALSE;
    }
    return Line(2 * kIndentStep, "</Aliases>");
}

BOOL CSourceFileWriter::WriteTasks()
{
    if (!Line(2 * kIndentStep, "<Tasks>"))
        return FALSE;
    for (const CTask* top : Tops)
        if (!WriteSubtree(*top))
            return FALSE;
    return Line(2 * kIndentStep, "</Tasks>");
}

// Pre-order without recursion, so a deep tree cannot exhaust the stack. The
// walk never leaves top's subtree: an exported task's parent and siblings
// stay out of the file.
BOOL CSourceFileWriter::WriteSubtree(const CTask& top)
{
    // For a top A with children B and C, where B has a child D, the start tags come at indents 9
    // (A), 12 (B) and 15 (D). D and B are then closed at 15 and 12, C is opened and closed at 12,
    // and A is closed at 9.
    int indent = kEntryIndent;
    const CTask* task = &top;
    while (task != nullptr) {
        if (!WriteTask(*task, indent))
            return FALSE;
        // A task with children gets its end tag later, when the climb below comes back to it.
        if (task->FirstChild != nullptr) {
            task = task->FirstChild;
            indent += kIndentStep;
            continue;
        }
        if (!Line(indent, "</Task>"))
            return FALSE;
        // Climbs past each last sibling, closing the parent it reaches. The comparison with top
        // comes first, so top's own sibling is never followed.
        while (task != &top && task->NextSibling == nullptr) {
            task = task->Parent;
            indent -= kIndentStep;
            if (!Line(indent, "</Task>"))
                return FALSE;
        }
        task = task == &top ? nullptr : task->NextSibling;
    }
    return TRUE;
}

// The task's start tag and its commands; the children and the end tag follow.
BOOL CSourceFileWriter::WriteTask(const CTask& task, int indent)
{
    CString start = "<Task" + Attribute("Name", task.Name) +
                    Attribute("Expanded", task.Expanded ? "true" : "false") +
                    Attribute("Access", AccessName(task.Access));
    // The reader can take the key from the first command's encoded time text. A task without
    // commands has no such text, so its key goes into an attribute.
    if (task.IsProtected() && task.GetCommandCount() == 0)
        start += Attribute(kProtectionKeyAttribute, task.EncodeProtectionKey());
    if (!Line(indent, start + ">") || !Line(indent + kIndentStep, "<Commands>"))
        return FALSE;
    for (int index = 0; index < task.GetCommandCount(); ++index)
        if (!WriteCommand(task, *task.GetCommandAt(index), indent + 2 * kIndentStep))
            return FALSE;
    return Line(indent + kIndentStep, "</Commands>");
}

BOOL CSourceFileWriter::WriteCommand(const CTask& task, const CCommand& command, int indent)
{
    // The element name tells the reader whether the two texts inside are encoded; it has to agree
    // with what StoredText does for the same task.
    const CString element = task.IsProtected() ? "SecureCommand" : "Command";
    CString start = "<" + element;
    if (command.Remarked)
        start += Attribute("Remarked", "true");
    // Flags are written only where they differ from a plain, visible command. CollapsedLabel is
    // looked at for visible commands only, so a hidden one does not keep it in the file.
    if (!command.Visible)
        start += Attribute("Visible", "false");
    else if (command.CollapsedLabel)
        start += Attribute("CollapsedLabel", "true");
    if (command.ExpandedDetails)
        start += Attribute("ExpandedDetails", "true");
    const int inner = indent + kIndentStep;
    // Both texts are stored as OriginalText and in CDATA sections, so quotes, "<" and "&" in a
    // command need no escaping.
    return Line(indent, start + ">") &&
           Line(inner, "<TimeString>" + CDataSection(StoredText(task, command.Time.OriginalText)) +
                           "</TimeString>") &&
           Line(inner, "<CommandString>" +
                           CDataSection(StoredText(task, command.Command.OriginalText)) +
                           "</CommandString>") &&
           Line(indent, "</" + element + ">");
}

CString CSourceFileWriter::StoredText(const CTask& task, const CString& text) const
{
    return task.IsProtected() ? task.EncodeProtectedText(text) : text;
}

CString CSourceFileWriter::EscapeAttribute(const CString& value)
{
    // Built in a single pass, so the "&" of an entity just added is not escaped again: a<b&c
    // becomes a&lt;b&amp;c.
    std::string escaped;
    for (const char c : value.Str()) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return CString(escaped);
}

// A CDATA section ends at the first "]]>": such a text is cut after its "]]"
// and goes on in the next section, which the reader joins.
CString CSourceFileWriter::CDataSection(const CString& text)
{
    const std::string& source = text.Str();
    std::string sections = "<![CDATA[";
    std::size_t start = 0;
    for (std::size_t end = source.find("]]>"); end != std::string::npos;
         end = source.find("]]>", start)) {
        // In a]]>b the match is at 1: the first section gets "a]]", start becomes 3 and the next
        // section begins with ">b". No section then holds the full end mark, and the search goes
        // on behind the cut.
        sections += source.substr(start, end + 2 - start) + "]]><![CDATA[";
        start = end + 2;
    }
    return CString(sections + source.substr(start) + "]]>");
}

CString CSourceFileWriter::ReplaceBlobEntities(const CString& text)
{
    // One pass, as in EscapeAttribute. The table must match what
    // CSourceFileReader::UndoBlobEntities turns back.
    std::string replaced;
    for (const char c : text.Str()) {
        switch (c) {
        case '&':
            replaced += "&amp;";
            break;
        case '<':
            replaced += "&lt;";
            break;
        case '>':
            replaced += "&gt;";
            break;
        case ',':
            replaced += "&apos;";
            break;
        case '"':
            replaced += "&quot;";
            break;
        default:
            replaced += c;
        }
    }
    return CString(replaced);
}

BOOL CQuivaneDoc::WriteSourceXml(const CString& path)
{
    DiskFileOperations operations;
    return WriteSourceXml(path, operations);
}

// The aliases of a show never built are derived first, so that the file holds them.
BOOL CQuivaneDoc::WriteSourceXml(const CString& path, SourceFileOperations& operations)
{
    return WriteSourceXml(path, operations, SiblingChain(FirstTask));
}

BOOL CQuivaneDoc::WriteSourceXml(const CString& path, SourceFileOperations& operations,
                                 const std::vector<const CTask*>& tops)
{
    // The lock covers just the look at the list and is released before PrecompileCommands runs.
    BOOL noAliases = FALSE;
    {
        CSingleLock lock(&AliasesLock, TRUE);
        noAliases = Aliases.IsEmpty();
    }
    // An empty list alone is no reason to derive: a show already precompiled may simply have no
    // aliases.
    if (!Precompiled && noAliases)
        PrecompileCommands();
    // Has to come before the save, since WriteTask takes the Expanded attribute from the tasks.
    Host().StoreExpandedStates(*this);
    return CSourceFileWriter(*this, operations, tops).Save(path);
}
