#include "editor/TaskClipboard.h"

#include "document/Command.h"
#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileReader.h"
#include "document/SourceFileWriter.h"
#include "document/xml/OXXmlParser.h"
#include "editor/ClipboardXml.h"
#include "editor/RegistrySettings.h"
#include "framework/app/WinApp.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kTasksElement[] = "Tasks";
constexpr char kCommandsElement[] = "Commands";
constexpr char kLineEnd[] = "\r\n";

struct AccessName
{
    TaskAccess Access;
    const char* Name;
};
constexpr AccessName kAccessNames[] = {{TaskAccess::ReadOnly, "ReadOnly"},
                                       {TaskAccess::ReadWrite, "ReadWrite"}};
constexpr char kAnyAccessName[] = "Any";

const char* AccessText(TaskAccess access)
{
    for (const AccessName& entry : kAccessNames)
        if (entry.Access == access)
            return entry.Name;
    return kAnyAccessName;
}

TaskAccess AccessFromText(const CString& text)
{
    for (const AccessName& entry : kAccessNames)
        if (text.CompareNoCase(entry.Name) == 0)
            return entry.Access;
    return TaskAccess::Any;
}

void AppendLine(std::string& xml, const std::string& line)
{
    xml += line;
    xml += kLineEnd;
}

std::string Attribute(const char* name, const CString& value)
{
    return std::string(name) + "=\"" + CSourceFileWriter::EscapeAttribute(value).Str() + "\" ";
}

// The task's start line. Copied tasks carry their access; nested ones only
// when they are protected, so that their protection travels with them.
std::string TaskStartLine(const CTask& task, bool copied)
{
    std::string line = "<Task " + Attribute("Name", task.Name);
    if (copied || task.IsProtected())
        line += Attribute("Access", AccessText(task.Access));
    if (task.IsProtected() && task.GetCommandCount() == 0)
        line += Attribute(kProtectionKeyAttribute, task.EncodeProtectionKey());
    return line + "Expanded=\"" + (task.Expanded ? "true" : "false") + "\">";
}

CString StoredText(const CTask& task, const CString& text)
{
    return task.IsProtected() ? task.EncodeProtectedText(text) : text;
}

// Everything of a task before its children's blocks.
void AppendTaskOpening(std::string& xml, const CTask& task, bool copied)
{
    AppendLine(xml, TaskStartLine(task, copied));
    AppendLine(xml, "<Commands>");
    for (int i = 0; i < task.GetCommandCount(); ++i) {
        const CCommand* command = task.GetCommandAt(i);
        CCommandClipboard::AppendCommandXml(xml, StoredText(task, command->Time.OriginalText),
                                            StoredText(task, command->Command.OriginalText),
                                            command->Remarked);
    }
    AppendLine(xml, "</Commands>");
    AppendLine(xml, "<Tasks>");
}

void AppendTaskClosing(std::string& xml)
{
    AppendLine(xml, "</Tasks>");
    AppendLine(xml, "</Task>");
}

// The block of top and its subtree, in pre-order, without recursion.
void AppendTaskTree(std::string& xml, const CTask& top)
{
    const CTask* task = &top;
    AppendTaskOpening(xml, *task, true);
    for (;;) {
        if (task->FirstChild != nullptr) {
            task = task->FirstChild;
            AppendTaskOpening(xml, *task, false);
            continue;
        }
        for (;;) {
            AppendTaskClosing(xml);
            if (task == &top)
                return;
            if (task->NextSibling != nullptr) {
                task = task->NextSibling;
                AppendTaskOpening(xml, *task, false);
                break;
            }
            task = task->Parent;
        }
    }
}

bool IsInside(const CTask* task, const CTask* ancestor)
{
    for (; task != nullptr; task = task->Parent)
        if (task == ancestor)
            return true;
    return false;
}

bool IsInsideAny(const CTask* task, const std::vector<const CTask*>& tasks)
{
    for (const CTask* ancestor : tasks)
        if (IsInside(task, ancestor))
            return true;
    return false;
}

bool IsLocked(const CTask& task)
{
    return !CCommandClipboard::IsEditable(task);
}

// Any locked task in the subtree of top.
bool HasLockedTask(const CTask& top)
{
    for (const CTask* task = &top; task != nullptr;) {
        if (IsLocked(*task))
            return true;
        if (task->FirstChild != nullptr) {
            task = task->FirstChild;
            continue;
        }
        while (task != &top && task->NextSibling == nullptr)
            task = task->Parent;
        task = task == &top ? nullptr : task->NextSibling;
    }
    return false;
}

CTask* LastChild(const CTask& task)
{
    CTask* child = task.FirstChild;
    while (child != nullptr && child->NextSibling != nullptr)
        child = child->NextSibling;
    return child;
}

// Where the first pasted task goes: its parent and the sibling it follows.
void FirstPlace(CTask* target, int mode, CTask*& parent, CTask*& after)
{
    parent = nullptr;
    after = nullptr;
    if (target == nullptr)
        return;
    switch (mode) {
    case kPasteTasksBefore:
        parent = target->Parent;
        after = target->PrevSibling;
        break;
    case kPasteTasksAfter:
        parent = target->Parent;
        after = target;
        break;
    case kPasteTasksAsLastChild:
        parent = target;
        after = LastChild(*target);
        break;
    default:
        parent = target;
        after = target->FirstChild;
        break;
    }
}

// Deletes the pasted tasks again when a paste could not finish.
class CreatedTasks
{
public:
    explicit CreatedTasks(CQuivaneDoc& document) : Document(document) {}
    ~CreatedTasks()
    {
        if (Kept)
            return;
        for (auto task = Tasks.rbegin(); task != Tasks.rend(); ++task)
            Document.DeleteTaskSubtree(*task);
    }
    CreatedTasks(const CreatedTasks&) = delete;
    CreatedTasks& operator=(const CreatedTasks&) = delete;
    CQuivaneDoc& Document;
    std::vector<CTask*> Tasks;
    bool Kept = false;
};

// The first name among the tasks and their children that a show file could
// not store; null when every name can be stored.
const CString* FirstUnstorableName(const std::vector<ClipboardTask>& tasks)
{
    for (const ClipboardTask& task : tasks) {
        if (!IsStorableTaskName(task.Name))
            return &task.Name;
        if (const CString* name = FirstUnstorableName(task.Children))
            return name;
    }
    return nullptr;
}

// Levels of the tasks and their children: 1 for tasks without children.
int ClipboardDepth(const std::vector<ClipboardTask>& tasks)
{
    int deepest = 0;
    for (const ClipboardTask& task : tasks)
        deepest = std::max(deepest, 1 + ClipboardDepth(task.Children));
    return deepest;
}

void SelectOnly(CQuivaneDoc& document, CTask* selected)
{
    for (CTask* task = document.GetFirstTask(); task != nullptr; task = document.GetNextTask(task))
        task->Selected = task == selected;
}

// The caller has checked that none of them is locked and marked the show.
void DeleteSubtrees(CQuivaneDoc& document, const std::vector<const CTask*>& tops)
{
    for (const CTask* task : tops)
        document.DeleteTaskSubtree(const_cast<CTask*>(task));
}

// The last pasted task becomes the only selected one, then the views hear of the paste.
ClipboardStatus ShowPasted(CQuivaneDoc& document, CTask* last, CTask** lastPasted)
{
    if (last != nullptr)
        SelectOnly(document, last);
    if (lastPasted != nullptr)
        *lastPasted = last;
    document.UpdateAllViews(nullptr, kHintSelection);
    return ClipboardStatus::Done;
}

} // namespace

UINT CTaskClipboard::GetFormat()
{
    return ::RegisterClipboardFormatA(kTaskClipboardFormatName);
}

std::vector<const CTask*> CTaskClipboard::TopLevelTasks(const std::vector<TaskClipboardItem>& items)
{
    std::vector<const CTask*> tasks;
    std::set<const CTask*> selected;
    for (const TaskClipboardItem& item : items)
        selected.insert(item.Task);
    std::set<const CTask*> taken;
    for (const TaskClipboardItem& item : items) {
        if (item.Task == nullptr || !taken.insert(item.Task).second)
            continue;
        bool covered = false;
        for (const CTask* up = item.Task->Parent; up != nullptr && !covered; up = up->Parent)
            covered = selected.count(up) != 0;
        if (!covered)
            tasks.push_back(item.Task);
    }
    return tasks;
}

CString CTaskClipboard::BuildNamesText(const std::vector<TaskClipboardItem>& items)
{
    std::string text;
    for (const TaskClipboardItem& item : items)
        text += item.Label.Str() + kLineEnd;
    return CString(text);
}

CString CTaskClipboard::BuildXml(const std::vector<const CTask*>& tasks)
{
    std::string xml;
    AppendLine(xml, "<Tasks>");
    for (const CTask* task : tasks)
        AppendTaskTree(xml, *task);
    xml += "</Tasks>";
    return CString(xml);
}

ClipboardStatus CTaskClipboard::Copy(HWND owner, const std::vector<TaskClipboardItem>& items)
{
    std::vector<ClipboardText> texts{{CF_TEXT, BuildNamesText(items).Str()}};
    bool everyItemHasATask = true;
    for (const TaskClipboardItem& item : items)
        everyItemHasATask = everyItemHasATask && item.Task != nullptr;
    const UINT format = GetFormat();
    if (everyItemHasATask && format != 0)
        texts.push_back({format, BuildXml(TopLevelTasks(items)).Str()});
    return PutClipboardTexts(owner, texts);
}

BOOL CTaskClipboard::CanDelete(const std::vector<const CTask*>& tasks)
{
    for (const CTask* task : tasks)
        if (task != nullptr && HasLockedTask(*task))
            return FALSE;
    return TRUE;
}

ClipboardStatus CTaskClipboard::DeleteTasks(CQuivaneDoc& document,
                                            const std::vector<const CTask*>& tasks)
{
    std::vector<TaskClipboardItem> items;
    for (const CTask* task : tasks)
        if (document.ContainsTask(task))
            items.push_back({task->Name, task});
    const std::vector<const CTask*> tops = TopLevelTasks(items);
    if (!CanDelete(tops))
        return ClipboardStatus::Locked;
    if (tops.empty())
        return ClipboardStatus::Done;
    // Marked before the first task goes, so that a deletion ended half way
    // cannot leave the show unmarked.
    document.MarkModified(TRUE, TRUE);
    DeleteSubtrees(document, tops);
    document.UpdateAllViews(nullptr, kHintSelection);
    return ClipboardStatus::Done;
}

ClipboardStatus CTaskClipboard::Cut(HWND owner, CQuivaneDoc& document,
                                    const std::vector<TaskClipboardItem>& items)
{
    const ClipboardStatus copied = Copy(owner, items);
    if (copied != ClipboardStatus::Done)
        return copied;
    return DeleteTasks(document, TopLevelTasks(items));
}

BOOL CTaskClipboard::ReadTaskCommands(COXXmlElement& element, ClipboardTask& task)
{
    COXXmlElement* commands = ClipboardXml::ChildElement(element, kCommandsElement);
    if (commands == nullptr)
        return TRUE;
    for (COXXmlElement* line : ClipboardXml::ChildElements(*commands)) {
        ClipboardCommand command;
        if (!CCommandClipboard::ReadCommandElement(*line, command))
            return FALSE;
        task.Commands.push_back(command);
    }
    return TRUE;
}

// The texts of a protected task leave memory scrambled; they must all read
// back, and together with the key they must give the task its digest, or
// the task could never be unlocked (nor, being protected, deleted).
BOOL CTaskClipboard::DecodeProtectedTexts(COXXmlElement& element, ClipboardTask& task)
{
    CTask scratch;
    scratch.Name = task.Name;
    CString key;
    int keyLength = 0;
    if (ClipboardXml::AttributeText(element, kProtectionKeyAttribute, key))
        scratch.DecodeProtectionKey(keyLength, CSourceFileReader::DecodeAttribute(key));
    for (ClipboardCommand& command : task.Commands) {
        if (!scratch.DecodePlainText(CString(command.Time), command.Time) ||
            !scratch.DecodePlainText(CString(command.Text), command.Text))
            return FALSE;
    }
    task.PassphraseDigest = scratch.PassphraseDigest;
    return !task.PassphraseDigest.IsEmpty();
}

BOOL CTaskClipboard::ReadChildTasks(COXXmlElement& element, ClipboardTask& task)
{
    COXXmlElement* children = ClipboardXml::ChildElement(element, kTasksElement);
    if (children == nullptr)
        return TRUE;
    for (COXXmlElement* childElement : ClipboardXml::ChildElements(*children)) {
        task.Children.emplace_back();
        if (!ReadTaskElement(*childElement, task.Children.back()))
            return FALSE;
    }
    return TRUE;
}

// Depth is bounded by the parser's nesting limit.
BOOL CTaskClipboard::ReadTaskElement(COXXmlElement& element, ClipboardTask& task)
{
    CString text;
    if (!ClipboardXml::AttributeText(element, "Name", text))
        return FALSE;
    task.Name = CSourceFileReader::DecodeAttribute(text);
    if (ClipboardXml::AttributeText(element, "Access", text))
        task.Access = AccessFromText(text);
    if (!ReadTaskCommands(element, task))
        return FALSE;
    if (static_cast<int>(task.Access) > 0 && !DecodeProtectedTexts(element, task))
        return FALSE;
    return ReadChildTasks(element, task);
}

ClipboardStatus CTaskClipboard::ParseXml(const char* text, std::vector<ClipboardTask>& tasks)
{
    tasks.clear();
    COXXmlParser parser;
    if (text == nullptr || !parser.ParseBuffer(text))
        return ClipboardStatus::Malformed;
    COXXmlElement* list = ClipboardXml::ChildElement(parser.Root, kTasksElement);
    if (list == nullptr)
        return ClipboardStatus::Malformed;
    for (COXXmlElement* element : ClipboardXml::ChildElements(*list)) {
        tasks.emplace_back();
        if (!ReadTaskElement(*element, tasks.back())) {
            tasks.clear();
            return ClipboardStatus::Malformed;
        }
    }
    return ClipboardStatus::Done;
}

int CTaskClipboard::ReadPasteMode()
{
    CWinApp* app = AfxGetApp();
    const RegistryValue& value = registry::kPasteTasks;
    return app == nullptr
               ? value.Default
               : static_cast<int>(app->GetProfileInt(value.Section, value.Entry, value.Default));
}

// The task's name, protection and commands, then its children, each created
// as the last child (the depth is that of the parsed text).
void CTaskClipboard::FillTask(CQuivaneDoc& document, CTask& task, const ClipboardTask& source)
{
    task.Name = source.Name;
    task.Access = source.Access;
    task.PassphraseDigest = source.PassphraseDigest;
    CCommand* previous = nullptr;
    for (const ClipboardCommand& line : source.Commands) {
        CCommand* command = task.InsertCommandAfter(previous);
        command->Time.SetText(line.Time);
        command->Command.SetText(line.Text);
        command->Remarked = line.Remarked;
        previous = command;
    }
    CTask* child = nullptr;
    for (const ClipboardTask& childSource : source.Children) {
        task.Expanded = TRUE;
        child = document.InsertTask(&task, child);
        FillTask(document, *child, childSource);
    }
}

CTask* CTaskClipboard::InsertTasks(CQuivaneDoc& document, CTask* target, int mode,
                                   const std::vector<ClipboardTask>& tasks)
{
    if (tasks.empty() || (target != nullptr && !document.ContainsTask(target)))
        return nullptr;
    CreatedTasks created(document);
    created.Tasks.reserve(tasks.size()); // so that recording a linked task cannot throw
    CTask* parent = nullptr;
    CTask* after = nullptr;
    FirstPlace(target, mode, parent, after);
    for (const ClipboardTask& source : tasks) {
        CTask* task = document.InsertTask(parent, after);
        created.Tasks.push_back(task);
        FillTask(document, *task, source);
        parent = task->Parent;
        after = task;
    }
    if (target != nullptr)
        target->Expanded = TRUE;
    created.Kept = true;
    return created.Tasks.back();
}

// Tasks placed deeper than a show file can hold would make the show unsavable:
// such a paste or move is refused before anything changes, saying why.
BOOL CTaskClipboard::RefuseTooDeep(CQuivaneDoc& document, CTask* target, int mode,
                                   const std::vector<ClipboardTask>& tasks)
{
    CTask* parent = nullptr;
    CTask* after = nullptr;
    FirstPlace(target, mode == kPasteTasksFromSettings ? ReadPasteMode() : mode, parent, after);
    const CString message = TasksTooDeepText(TaskLevel(parent) + ClipboardDepth(tasks));
    if (message.IsEmpty())
        return FALSE;
    document.Host().ShowMessageBox(document, message, "Quivane", MB_OK | MB_ICONSTOP);
    return TRUE;
}

ClipboardStatus CTaskClipboard::InsertAndSelect(CQuivaneDoc& document, CTask* target, int mode,
                                                const std::vector<ClipboardTask>& tasks,
                                                CTask** lastPasted)
{
    if (target != nullptr && !document.ContainsTask(target))
        return ClipboardStatus::NoTarget;
    if (mode == kPasteTasksFromSettings)
        mode = ReadPasteMode();
    return ShowPasted(document, InsertTasks(document, target, mode, tasks), lastPasted);
}

ClipboardStatus CTaskClipboard::Paste(HWND owner, CQuivaneDoc& document, CTask* target, int mode,
                                      CTask** lastPasted, std::size_t maxBytes)
{
    if (lastPasted != nullptr)
        *lastPasted = nullptr;
    const UINT format = GetFormat();
    if (format == 0)
        return ClipboardStatus::NoData;
    if (!IsClipboardTextAvailable(format))
        return IsClipboardTextAvailable(CCommandClipboard::GetFormat()) ? ClipboardStatus::Commands
                                                                        : ClipboardStatus::NoData;
    std::string text;
    ClipboardStatus status = ReadClipboardText(owner, format, text, maxBytes);
    if (status != ClipboardStatus::Done)
        return status;
    std::vector<ClipboardTask> tasks;
    status = ParseXml(text.c_str(), tasks);
    if (status != ClipboardStatus::Done)
        return status;
    if (const CString* name = FirstUnstorableName(tasks)) {
        CString message;
        message.Format(kUnstorableTaskNameMessage, name->GetString());
        document.Host().ShowMessageBox(document, message, "Quivane", MB_OK | MB_ICONSTOP);
        return ClipboardStatus::Reported;
    }
    if (target != nullptr && !document.ContainsTask(target))
        return ClipboardStatus::NoTarget;
    if (RefuseTooDeep(document, target, mode, tasks))
        return ClipboardStatus::Reported;
    return InsertAndSelect(document, target, mode, tasks, lastPasted);
}

// The moved tasks are read back from the text put on the clipboard and
// placed at the target before any original goes, and the views hear of the
// move only once it is whole: a view that fails to show it loses no task,
// and a move that could not place them deletes nothing. Before, after or as
// the last child, a copy placed next to an original that then goes ends
// where a paste after the delete would put it. Nor does the paste depend on
// the clipboard keeping what was put there.
ClipboardStatus CTaskClipboard::MoveTasks(HWND owner, CQuivaneDoc& document,
                                          const std::vector<TaskClipboardItem>& items,
                                          CTask* target, int mode, BOOL copyOnly,
                                          CTask** lastPasted)
{
    if (lastPasted != nullptr)
        *lastPasted = nullptr;
    const std::vector<const CTask*> moved = TopLevelTasks(items);
    if (target != nullptr && (!document.ContainsTask(target) || IsInsideAny(target, moved)))
        return ClipboardStatus::NoTarget;
    std::vector<ClipboardTask> tasks;
    const ClipboardStatus status = ParseXml(BuildXml(moved), tasks);
    if (status != ClipboardStatus::Done)
        return status;
    if (RefuseTooDeep(document, target, mode, tasks))
        return ClipboardStatus::Reported;
    Copy(owner, items);
    if (!copyOnly && !CanDelete(moved))
        return ClipboardStatus::Locked;
    if (tasks.empty())
        return ClipboardStatus::Done;
    if (mode == kPasteTasksFromSettings)
        mode = ReadPasteMode();
    // Marked before anything changes, as every edit of the tasks is.
    document.MarkModified(TRUE, TRUE);
    CTask* last = InsertTasks(document, target, mode, tasks);
    if (last != nullptr && !copyOnly)
        DeleteSubtrees(document, moved);
    return ShowPasted(document, last, lastPasted);
}
