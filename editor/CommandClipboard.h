// CCommandClipboard: the command list's copy, cut and paste of commands
// through the clipboard, as plain text for other programs and as the XML text
// "CF_QVCMDS" that a paste reads back. The command list supplies the task,
// its highlighted commands and the place of the paste; rows, highlights and
// the cell editor stay the view's.
#pragma once

#include "editor/ClipboardText.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <vector>

class CCommand;
class COXXmlElement;
class CQuivaneDoc;
class CTask;

inline constexpr char kCommandClipboardFormatName[] = "CF_QVCMDS";
inline constexpr char kNoTaskForPasteMessage[] =
    "You must select a task into which you wish to paste commands.";
// "PasteCommands" (editor/RegistrySettings.h) 1 pastes below the current
// row, anything else above it.
inline constexpr int kPasteCommandsBelow = 1;
// A command whose text as typed begins so (in any letter case) is a label line.
inline constexpr char kLabelPrefix[] = "label ";

// One command as the clipboard carries it, texts in clear.
struct ClipboardCommand
{
    CString Time;
    CString Text;
    BOOL Remarked = FALSE;
};

class CCommandClipboard
{
public:
    // The registered format "CF_QVCMDS"; 0 when it cannot be registered.
    static UINT GetFormat();
    static BOOL IsLabelLine(const CCommand& command);
    // A label's lines are the non-label commands after it up to the next
    // label line. Collapsing it hides all of them, expanding it shows them;
    // no other label's lines change. A command that arrives among the lines
    // of a collapsed label (a paste, an insert) is shown and stays shown:
    // the label hides, and carries, exactly the lines that are hidden.
    static void SetLabelCollapsed(CTask& task, CCommand& label, BOOL collapsed);
    // Shows the hidden lines after the line, up to the next label line: a
    // collapsed label that goes (deleted, or no label line any more) gives
    // back the lines it hid, and a new label line starts expanded. TRUE when
    // a line was hidden.
    static BOOL ShowHiddenAfter(CTask& task, const CCommand& line);
    // A line whose text an edit or a replace changed: a collapsed label that
    // is no label line any more loses its mark and shows the lines it hid;
    // an expanded label line shows the hidden lines after it (the lines of
    // the collapsed label it now divides from). TRUE when it changed anything.
    static BOOL ShowLinesUncoveredByEdit(CTask& task, CCommand& command);

    // The commands a copy takes, in task order: the highlighted ones, each
    // collapsed label with the hidden lines after it up to the next label
    // line or the end of the task. A shown line there goes only when it is
    // highlighted itself. Commands of another task are skipped.
    static std::vector<const CCommand*>
    CollectCommands(const CTask& task, const std::vector<const CCommand*>& highlighted);
    // CF_TEXT: time, TAB, command, CR LF per command.
    static CString BuildText(const std::vector<const CCommand*>& commands);
    // "CF_QVCMDS": the XML text, CR LF after every line.
    static CString BuildXml(const std::vector<const CCommand*>& commands);
    // One command's XML lines (shared with the task clipboard), texts as given.
    static void AppendCommandXml(std::string& xml, const CString& time, const CString& text,
                                 BOOL remarked);

    // Copy: both formats on the clipboard in one opening. CannotOpen when the
    // clipboard cannot be opened or emptied (nothing then changes), Refused
    // when it did not take both texts (it is then left empty).
    static ClipboardStatus Copy(HWND owner, const CTask& task,
                                const std::vector<const CCommand*>& highlighted);
    // Cut: the copy, then the highlighted commands (and the commands their
    // collapsed labels hide) are removed from the task. A locked task is
    // copied but keeps its commands (Locked); a failed copy removes nothing
    // and returns its status.
    // removed receives the addresses of the commands deleted, so the view can
    // drop their rows; they are only compared, never used.
    static ClipboardStatus Cut(HWND owner, CQuivaneDoc& document, CTask& task,
                               const std::vector<const CCommand*>& highlighted,
                               std::vector<const CCommand*>& removed);

    // Reads "CF_QVCMDS" text completely; on any failure commands is empty.
    static ClipboardStatus ParseXml(const char* text, std::vector<ClipboardCommand>& commands);
    // Reads one command element; FALSE when its "TimeString" or
    // "CommandString" is missing.
    static BOOL ReadCommandElement(COXXmlElement& element, ClipboardCommand& command);

    // The position in the task where a paste at the current row begins:
    // the command shown in that row (null for the add row), moved one down
    // when "PasteCommands" is 1 and the row holds a command.
    static int InsertionPosition(const CTask& task, const CCommand* rowCommand, int pasteMode);
    // "Settings\General" "PasteCommands" of the application (0 without one).
    static int ReadPasteMode();

    // Inserts the commands, in order, from position on (clamped to the
    // task's commands), marking the show modified; all or nothing.
    static std::vector<CCommand*> InsertCommands(CQuivaneDoc& document, CTask& task, int position,
                                                 const std::vector<ClipboardCommand>& commands);
    // Paste: reads and checks the whole clipboard text before the task is
    // touched, then inserts. Done with the new commands in pasted; every other
    // status leaves the show unchanged. Without a task in the show: NoTarget
    // (the view shows kNoTaskForPasteMessage); into a locked task: Locked.
    static ClipboardStatus Paste(HWND owner, CQuivaneDoc& document, CTask* task, int position,
                                 std::vector<CCommand*>& pasted,
                                 std::size_t maxBytes = kMaxClipboardTextBytes);
    // TRUE when the task may be changed: unprotected, or unlocked.
    static BOOL IsEditable(const CTask& task);
};
