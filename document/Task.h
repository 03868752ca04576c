// CTask: one node of a show's task tree. It owns its ordered commands and,
// through FirstChild, its whole subtree; the document links and unlinks tasks.
#pragma once

#include "framework/core/Array.h"
#include "framework/core/Map.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CCommand;

// Access level of a task; tasks above Any are protected: their passphrase
// digest is set and their texts leave memory only as protected texts.
enum class TaskAccess : int
{
    Any = 0,
    ReadOnly = 1,
    ReadWrite = 2,
};

// What stands for the commands of a hidden task wherever the program shows or
// writes a task in clear: the first line of the command list's notice.
inline constexpr char kHiddenCommandsNotice[] =
    "Only authorized users may view and edit this task.";

inline constexpr char kNewTaskName[] = "New Task";
// The time text of a command inserted by the command list: tasks begin at frame 1.
inline constexpr char kInsertedCommandTime[] = "00:00:00:01";
// SelectedRow and SelectedColumn when nothing is selected.
inline constexpr int kNoSelection = -1;
// ServerState when the show server has reported nothing.
inline constexpr int kNoServerState = -1;
// The task-element attribute that keeps the scrambled digest of a protected
// task without commands, whose digest no command text can carry.
inline constexpr char kProtectionKeyAttribute[] = "ProtectionKey";

// A show file holds a task name between double quotes, or between
// apostrophes when it holds a double quote, exactly as it is: a name holding
// both quote characters cannot be stored, and is refused where names are
// entered (rename, paste, import) with kUnstorableTaskNameMessage.
BOOL IsStorableTaskName(const CString& name);
inline constexpr char kUnstorableTaskNameMessage[] =
    "A task name may hold double quotes or apostrophes, but not both: a show file cannot store "
    "the name \"%s\".";
// The build takes a task name of at most this many bytes; a longer one fails
// every check of the show, so a rename refuses it.
inline constexpr int kMaxTaskNameBytes = 255;
inline constexpr char kTaskNameTooLongMessage[] =
    "A task name may be at most 255 bytes long; the name typed has %d bytes.";
// Why a rename must refuse the name (one of the messages above, filled in);
// empty when the show can use it.
CString TaskNameRefusal(const CString& name);

class CTask
{
public:
    CTask() = default;
    // Deletes the subtree below the task (without recursion, so any depth is
    // safe) and then the commands. The task itself must already be unlinked.
    ~CTask();
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // The command list; positions are 0-based.
    int GetCommandCount() const { return static_cast<int>(Commands.GetSize()); }
    // Null when the position is out of range.
    CCommand* GetCommandAt(int position) const;
    CCommand* GetLastCommand() const;
    // The first command for null; null after the last or for a foreign command.
    CCommand* GetNextCommand(const CCommand* command) const;
    // Null for the first command or a foreign one.
    CCommand* GetPrevCommand(const CCommand* command) const;
    // TRUE with the position of the command; FALSE leaves position untouched.
    BOOL IndexOfCommand(const CCommand* command, int& position) const;
    BOOL ContainsCommand(const CCommand* command) const;
    // A new command with the default texts, at the end.
    CCommand* AppendCommand();
    // A new command at "00:00:00:01" with an empty text, after the given one
    // (at the front for null); null and no change for a foreign command.
    CCommand* InsertCommandAfter(const CCommand* command);
    // Deletes the command; FALSE for null or a foreign command.
    BOOL RemoveCommand(CCommand* command);
    void RemoveAllCommands();
    void RebuildCommandIndex();
    int GetState() const { return ServerState; }
    BOOL IsProtected() const { return static_cast<int>(Access) > 0; }
    // A ReadWrite task keeps its commands out of sight until its passphrase
    // was entered in this session: every view, listing, export and message
    // that would show them in clear shows kHiddenCommandsNotice instead.
    BOOL AreCommandsHidden() const { return Access == TaskAccess::ReadWrite && !Unlocked; }

    // Protection. The protected text of text for this task's name and digest.
    CString EncodeProtectedText(const CString& text) const;
    // The scrambled digest alone, as kProtectionKeyAttribute stores it.
    CString EncodeProtectionKey() const;
    // Reads the key part of text (of the first command's time text when text
    // is empty) into PassphraseDigest. TRUE when a digest was read; FALSE
    // leaves PassphraseDigest as it was, as does a text without a key.
    BOOL DecodeProtectionKey(int& keyLength, const CString& text);
    // The task's name followed by the plain text, restoring PassphraseDigest
    // from the key part; the empty text, digest unchanged, when text holds no
    // key or is malformed.
    CString DecodeProtectedText(const CString& text);
    // The plain text alone: DecodeProtectedText without the first
    // GetLength(Name) characters. FALSE (and an empty text) when the text is
    // malformed; a text without a key reads as the empty text.
    BOOL DecodePlainText(const CString& text, CString& plainText);

    // Names this task for the life of the program, unlike its address, which
    // a task created after this one is deleted may take over; never 0.
    const std::uint64_t Serial = NextSerial();

    CString Name = kNewTaskName;
    // Owned, in execution and display order.
    CTypedPtrArray<CPtrArray, CCommand*> Commands;
    // Position of each command in Commands, kept up to date per change: an
    // append adds one entry, an insertion or removal renumbers what follows.
    CMap<const CCommand*, const CCommand*, int, int> CommandIndex;
    CTask* Parent = nullptr;
    CTask* PrevSibling = nullptr;
    CTask* NextSibling = nullptr;
    CTask* FirstChild = nullptr;
    // Expanded in the task tree; stored.
    BOOL Expanded = FALSE;
    // Shown selected after the task tree is rebuilt; never stored.
    BOOL Selected = FALSE;
    // The passphrase was entered since the task was loaded; never stored.
    BOOL Unlocked = FALSE;
    TaskAccess Access = TaskAccess::Any;
    // MD5 of the passphrase as 32 lowercase hexadecimal digits; empty when unprotected.
    CString PassphraseDigest;
    int SelectedRow = kNoSelection;
    // 0 to 3 (none, time, command, label) or kNoSelection.
    int SelectedColumn = kNoSelection;
    // Written by the server session's receive thread for the tasks it
    // monitors, while the UI thread draws them.
    std::atomic<int> ServerState{kNoServerState};
    std::atomic<BOOL> Running{FALSE};

private:
    static std::uint64_t NextSerial();
    void DeleteSubtree();
    CCommand* InsertNewCommand(int position);
    void RenumberCommandsFrom(int position);
};

// Frees a top-level chain of tasks (and their subtrees) that was never linked
// into a show, such as what a reader returns.
void DeleteTaskChain(CTask* first);

// The first task, among first, its siblings and all their subtrees, for
// which found(task) holds; null when there is none. Walked without
// recursion, so any depth is safe; found returning true also ends a walk
// that must stop early.
template <typename Found> const CTask* FindTask(const CTask* first, Found&& found)
{
    std::vector<const CTask*> pending;
    for (const CTask* task = first; task != nullptr; task = task->NextSibling)
        pending.push_back(task);
    while (!pending.empty()) {
        const CTask* task = pending.back();
        pending.pop_back();
        if (found(task))
            return task;
        for (const CTask* child = task->FirstChild; child != nullptr; child = child->NextSibling)
            pending.push_back(child);
    }
    return nullptr;
}
