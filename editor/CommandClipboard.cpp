/*
 * Copies, cuts and pastes the commands of a task, as plain text for other programs and as XML that
 * keeps the remarked state. A copy collects the highlighted commands in task order, builds both
 * texts and puts them on the clipboard together; a cut does the same and then removes those
 * commands. A paste reads and parses the XML completely before it looks at the task, so bad data
 * changes nothing. Collapsed labels run through all of this: the lines they hide travel with them,
 * and lines that lose their collapsed label are shown again.
 */
#include "editor/CommandClipboard.h"

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileWriter.h"
#include "document/Task.h"
#include "document/xml/OXXmlParser.h"
#include "editor/ClipboardXml.h"
#include "editor/RegistrySettings.h"
#include "framework/app/WinApp.h"
#include "language/Vocabulary.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kCommandsElement[] = "Commands";
constexpr char kLineEnd[] = "\r\n";

void AppendLine(std::string& xml, const std::string& line)
{
    xml += line;
    xml += kLineEnd;
}

// The non-label commands after the label, up to the next label line or the
// end of the task: the lines its collapse box shows and hides.
template <typename Visit> void ForEachInSpan(const CTask& task, const CCommand& label, Visit visit)
{
    // The next command is asked for after the visit, so a visitor may change a command but must
    // not remove it from the task.
    for (CCommand* next = task.GetNextCommand(&label);
         next != nullptr && !CCommandClipboard::IsLabelLine(*next);
         next = task.GetNextCommand(next))
        visit(*next);
}

// Removes the inserted commands again when an insertion could not finish.
class InsertedCommands
{
public:
    explicit InsertedCommands(CTask& task) : Task(task) {}
    // Runs with Kept still false when an exception leaves InsertCommands early; the task then has
    // its former commands again.
    ~InsertedCommands()
    {
        if (Kept)
            return;
        for (CCommand* command : Commands)
            Task.RemoveCommand(command);
    }
    InsertedCommands(const InsertedCommands&) = delete;
    InsertedCommands& operator=(const InsertedCommands&) = delete;
    CTask& Task;
    std::vector<CCommand*> Commands;
    bool Kept = false;
};

} // namespace

UINT CCommandClipboard::GetFormat()
{
    return ::RegisterClipboardFormatA(kCommandClipboardFormatName);
}

BOOL CCommandClipboard::IsLabelLine(const CCommand& command)
{
    const CString& text = command.Command.OriginalText;
    // sizeof counts the terminating zero, hence the subtraction. This holds only while
    // kLabelPrefix is an array, not a pointer.
    const int length = static_cast<int>(sizeof(kLabelPrefix) - 1);
    return text.GetLength() >= length && text.Left(length).CompareNoCase(kLabelPrefix) == 0;
}

void CCommandClipboard::SetLabelCollapsed(CTask& task, CCommand& label, BOOL collapsed)
{
    label.CollapsedLabel = collapsed;
    ForEachInSpan(task, label, [collapsed](CCommand& command) { command.Visible = !collapsed; });
}

BOOL CCommandClipboard::ShowHiddenAfter(CTask& task, const CCommand& line)
{
    BOOL shown = FALSE;
    // The line need not be a label: the span runs from any command to the next label line. The
    // result tells whether at least one command was hidden.
    ForEachInSpan(task, line, [&shown](CCommand& command) {
        shown |= !command.Visible;
        command.Visible = TRUE;
    });
    return shown;
}

BOOL CCommandClipboard::ShowLinesUncoveredByEdit(CTask& task, CCommand& command)
{
    // Two edits can uncover lines. A collapsed label whose text is no longer a label loses its
    // flag and shows its lines, as they would have no box left to open them. A line that has
    // become a label while not collapsed shows the hidden lines after it, which now belong to it.
    // A label that stays collapsed keeps its lines hidden.
    if (!IsLabelLine(command)) {
        if (!command.CollapsedLabel)
            return FALSE;
        command.CollapsedLabel = FALSE;
        ShowHiddenAfter(task, command);
        return TRUE;
    }
    return !command.CollapsedLabel && ShowHiddenAfter(task, command);
}

std::vector<const CCommand*>
CCommandClipboard::CollectCommands(const CTask& task,
                                   const std::vector<const CCommand*>& highlighted)
{
    const std::set<const CCommand*> wanted(highlighted.begin(), highlighted.end());
    std::vector<const CCommand*> collected;
    // In task order, each command once; a shown command inside a collapsed
    // label's lines goes only when it is highlighted itself.
    BOOL carried = FALSE;
    for (int i = 0; i < task.GetCommandCount(); ++i) {
        const CCommand* command = task.GetCommandAt(i);
        const BOOL highlightedItself = wanted.count(command) != 0;
        const BOOL label = IsLabelLine(*command);
        // Set anew at each label line, so one label's state does not reach the next label's lines.
        // If a highlighted collapsed label is followed by hidden A and B and shown C, the label, A
        // and B are collected and C is not, unless it is highlighted too.
        if (label)
            carried = highlightedItself && command->CollapsedLabel;
        if (highlightedItself || (carried && !label && !command->Visible))
            collected.push_back(command);
    }
    return collected;
}

CString CCommandClipboard::BuildText(const std::vector<const CCommand*>& commands)
{
    std::string text;
    for (const CCommand* command : commands) {
        // Time and command are separated by a tab. The remarked state is not part of this text;
        // only the XML carries it.
        text += command->Time.OriginalText.Str() + "\t" + command->Command.OriginalText.Str();
        text += kLineEnd;
    }
    return CString(text);
}

void CCommandClipboard::AppendCommandXml(std::string& xml, const CString& time, const CString& text,
                                         BOOL remarked)
{
    // ReadCommandElement looks for the names written here, so both must change together. The
    // attribute is left out for a command that is not remarked, which reads back as FALSE. The
    // line ends between elements do no harm, since the reader visits child elements only.
    AppendLine(xml, remarked ? "<Command Remarked=\"true\">" : "<Command>");
    AppendLine(xml, "<TimeString>" + CSourceFileWriter::CDataSection(time).Str() + "</TimeString>");
    AppendLine(xml, "<CommandString>" + CSourceFileWriter::CDataSection(text).Str() +
                        "</CommandString>");
    AppendLine(xml, "</Command>");
}

CString CCommandClipboard::BuildXml(const std::vector<const CCommand*>& commands)
{
    std::string xml;
    AppendLine(xml, "<Commands>");
    for (const CCommand* command : commands)
        AppendCommandXml(xml, command->Time.OriginalText, command->Command.OriginalText,
                         command->Remarked);
    AppendLine(xml, "</Commands>");
    return CString(xml);
}

ClipboardStatus CCommandClipboard::Copy(HWND owner, const CTask& task,
                                        const std::vector<const CCommand*>& highlighted)
{
    const UINT format = GetFormat();
    if (format == 0)
        return ClipboardStatus::Refused;
    const std::vector<const CCommand*> commands = CollectCommands(task, highlighted);
    return PutClipboardTexts(
        owner, {{CF_TEXT, BuildText(commands).Str()}, {format, BuildXml(commands).Str()}});
}

ClipboardStatus CCommandClipboard::Cut(HWND owner, CQuivaneDoc& document, CTask& task,
                                       const std::vector<const CCommand*>& highlighted,
                                       std::vector<const CCommand*>& removed)
{
    removed.clear();
    // The copy comes before the protection test: on a protected task the commands reach the
    // clipboard, Locked is returned and nothing is removed.
    const ClipboardStatus copied = Copy(owner, task, highlighted);
    if (copied != ClipboardStatus::Done)
        return copied;
    if (!IsEditable(task))
        return ClipboardStatus::Locked;
    // Collected before any removal, because the choice depends on the labels and hidden lines that
    // are still in place.
    const std::vector<const CCommand*> commands = CollectCommands(task, highlighted);
    // Marked before the first command goes, so that a cut ended half way
    // (memory running out, say) cannot leave the show unmarked.
    if (!commands.empty())
        document.MarkModified(TRUE, TRUE);
    std::set<const CCommand*> seen;
    for (const CCommand* command : commands) {
        if (!seen.insert(command).second)
            continue;
        // Copied because the text is needed after the command has left the task. The pointers in
        // removed likewise name commands that are no longer part of it.
        const CString line = command->Command.OriginalText;
        removed.push_back(command);
        task.RemoveCommand(const_cast<CCommand*>(command));
        // A cut alias line takes its alias with it, the keyword in any case.
        if (Vocabulary::StartsAliasLine(line.Str()))
            document.RemoveAliasFromLine(line);
    }
    return ClipboardStatus::Done;
}

BOOL CCommandClipboard::ReadCommandElement(COXXmlElement& element, ClipboardCommand& command)
{
    COXXmlElement* time = ClipboardXml::ChildElement(element, "TimeString");
    COXXmlElement* text = ClipboardXml::ChildElement(element, "CommandString");
    // Both texts are required, while Remarked is optional. The command is filled only after this
    // test, so a failure leaves it as it was.
    if (time == nullptr || text == nullptr)
        return FALSE;
    command.Time = ClipboardXml::Text(*time);
    command.Text = ClipboardXml::Text(*text);
    command.Remarked = ClipboardXml::IsTrueText(element, "Remarked");
    return TRUE;
}

ClipboardStatus CCommandClipboard::ParseXml(const char* text,
                                            std::vector<ClipboardCommand>& commands)
{
    commands.clear();
    COXXmlParser parser;
    if (text == nullptr || !parser.ParseBuffer(text))
        return ClipboardStatus::Malformed;
    COXXmlElement* list = ClipboardXml::ChildElement(parser.Root, kCommandsElement);
    if (list == nullptr)
        return ClipboardStatus::Malformed;
    // The children's own names are not checked; having both texts is what makes one a command.
    for (COXXmlElement* element : ClipboardXml::ChildElements(*list)) {
        ClipboardCommand command;
        if (!ReadCommandElement(*element, command)) {
            // All or nothing: if the second of three elements lacks its TimeString, the first is
            // dropped as well.
            commands.clear();
            return ClipboardStatus::Malformed;
        }
        commands.push_back(command);
    }
    return ClipboardStatus::Done;
}

int CCommandClipboard::InsertionPosition(const CTask& task, const CCommand* rowCommand,
                                         int pasteMode)
{
    int position = task.GetCommandCount();
    // The count is asked for again on failure, as the lookup may have written to position. In a
    // task of five commands, the row at index 2 gives 3 for pasting below and 2 otherwise; without
    // a row the result is 5.
    if (rowCommand == nullptr || !task.IndexOfCommand(rowCommand, position))
        return task.GetCommandCount();
    return pasteMode == kPasteCommandsBelow ? position + 1 : position;
}

int CCommandClipboard::ReadPasteMode()
{
    CWinApp* app = AfxGetApp();
    const RegistryValue& value = registry::kPasteCommands;
    return app == nullptr
               ? value.Default
               : static_cast<int>(app->GetProfileInt(value.Section, value.Entry, value.Default));
}

BOOL CCommandClipboard::IsEditable(const CTask& task)
{
    return !task.IsProtected() || task.Unlocked;
}

std::vector<CCommand*>
CCommandClipboard::InsertCommands(CQuivaneDoc& document, CTask& task, int position,
                                  const std::vector<ClipboardCommand>& commands)
{
    InsertedCommands inserted(task);
    inserted.Commands.reserve(commands.size()); // so that recording a command cannot throw
    // The new commands follow the one before position: position 2 starts from index 1, and 9 in a
    // task of five is clamped to 5 and starts from index 4. Position 0 asks for index -1, which
    // has to stand for the front of the task.
    CCommand* previous = task.GetCommandAt(std::clamp(position, 0, task.GetCommandCount()) - 1);
    for (const ClipboardCommand& source : commands) {
        CCommand* command = task.InsertCommandAfter(previous);
        // Recorded before its texts are set, so that a command whose SetText throws is taken out
        // again too.
        inserted.Commands.push_back(command);
        command->Time.SetText(source.Time);
        command->Command.SetText(source.Text);
        command->Remarked = source.Remarked;
        previous = command;
    }
    // From here on the commands stay, even if a later step throws.
    inserted.Kept = true;
    if (!commands.empty())
        document.MarkModified(TRUE, TRUE);
    // A label line pasted between the lines a collapsed label hides starts
    // expanded: the hidden lines after it are now its own and are shown.
    for (CCommand* command : inserted.Commands)
        if (IsLabelLine(*command))
            ShowHiddenAfter(task, *command);
    return inserted.Commands;
}

ClipboardStatus CCommandClipboard::Paste(HWND owner, CQuivaneDoc& document, CTask* task,
                                         int position, std::vector<CCommand*>& pasted,
                                         std::size_t maxBytes)
{
    pasted.clear();
    const UINT format = GetFormat();
    if (format == 0)
        return ClipboardStatus::NoData;
    std::string text;
    ClipboardStatus status = ReadClipboardText(owner, format, text, maxBytes);
    if (status != ClipboardStatus::Done)
        return status;
    std::vector<ClipboardCommand> commands;
    // The clipboard is already closed here, so parsing and inserting do not keep other programs
    // from it.
    status = ParseXml(text.c_str(), commands);
    if (status != ClipboardStatus::Done)
        return status;
    // The pointer is looked up in the document before its first use, so a task that is not part of
    // this document is refused.
    if (task == nullptr || !document.ContainsTask(task))
        return ClipboardStatus::NoTarget;
    if (!IsEditable(*task))
        return ClipboardStatus::Locked;
    pasted = InsertCommands(document, *task, position, commands);
    return ClipboardStatus::Done;
}
