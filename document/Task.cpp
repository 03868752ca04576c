/*
 * Implements a node of the task tree, which owns its descendants and its commands. The commands
 * stand in order in an array, and CommandIndex maps each command's pointer to its position;
 * methods that insert or remove keep the two in step, so that finding a neighbour needs no search.
 * Deletion of a subtree works with a cursor instead of recursion. The protection methods pass the
 * digest and name to the free functions of the same names and take over the digest that a
 * successful decode yields.
 */
#include "document/Task.h"

#include "document/Command.h"
#include "document/ProtectedText.h"

#include <atomic>
#include <memory>

BOOL IsStorableTaskName(const CString& name)
{
    const std::string& text = name.Str();
    // One kind of quote may occur, as the file writer then puts the name between the other kind:
    // 12" is accepted, 5'6" is not.
    return text.find('"') == std::string::npos || text.find('\'') == std::string::npos;
}

// An empty result means the name is accepted. The quotes are tested first, so a name that breaks
// both rules gets the message about them.
CString TaskNameRefusal(const CString& name)
{
    CString message;
    if (!IsStorableTaskName(name))
        message.Format(kUnstorableTaskNameMessage, name.GetString());
    else if (name.GetLength() > kMaxTaskNameBytes)
        message.Format(kTaskNameTooLongMessage, name.GetLength());
    return message;
}

std::uint64_t CTask::NextSerial()
{
    static std::atomic<std::uint64_t> last{0};
    // The atomic increment gives concurrent callers different numbers, beginning with 1.
    return ++last;
}

CTask::~CTask()
{
    // The task does not unlink itself from its parent or siblings; whoever deletes it must have
    // done that.
    DeleteSubtree();
    RemoveAllCommands();
}

// Deletes the descendants from the last in pre-order to the first, which is
// the last child first at every level, with a cursor instead of recursion: a
// task tree may be deeper than the stack. The links of each child chain are
// set afresh on the way down, so the way back up follows only links checked here.
void CTask::DeleteSubtree()
{
    // With children A and B, where B has a child C, the order of deletion is C, B, A.
    CTask* cursor = this;
    for (;;) {
        if (cursor->FirstChild != nullptr) {
            CTask* child = cursor->FirstChild;
            child->Parent = cursor;
            child->PrevSibling = nullptr;
            for (; child->NextSibling != nullptr; child = child->NextSibling) {
                child->NextSibling->Parent = cursor;
                child->NextSibling->PrevSibling = child;
            }
            cursor = child;
            continue;
        }
        // Reached once no child is left. The test also keeps the siblings and parent of this task
        // out of the walk.
        if (cursor == this)
            return;
        CTask* leaf = cursor;
        if (leaf->PrevSibling != nullptr) {
            cursor = leaf->PrevSibling;
            // Cuts the link to the leaf before it is deleted, so the chain now ends at the sibling
            // before it.
            cursor->NextSibling = nullptr;
        } else {
            cursor = leaf->Parent;
            cursor->FirstChild = nullptr;
        }
        // The leaf has no children any more, so the DeleteSubtree in its destructor returns at
        // once and the calls do not nest deeper.
        delete leaf;
    }
}

CCommand* CTask::GetCommandAt(int position) const
{
    // The neighbour methods rely on this range test: they pass -1 before the first command or for
    // an empty task, and the count after the last, and get null.
    if (position < 0 || position >= GetCommandCount())
        return nullptr;
    return Commands.GetAt(position);
}

CCommand* CTask::GetLastCommand() const
{
    return GetCommandAt(GetCommandCount() - 1);
}

CCommand* CTask::GetNextCommand(const CCommand* command) const
{
    // Null starts a forward walk at the first command; GetPrevCommand has no such start and
    // returns null for it.
    if (command == nullptr)
        return GetCommandAt(0);
    int position = 0;
    if (!CommandIndex.Lookup(command, position))
        return nullptr;
    return GetCommandAt(position + 1);
}

CCommand* CTask::GetPrevCommand(const CCommand* command) const
{
    int position = 0;
    if (command == nullptr || !CommandIndex.Lookup(command, position))
        return nullptr;
    return GetCommandAt(position - 1);
}

BOOL CTask::IndexOfCommand(const CCommand* command, int& position) const
{
    return command != nullptr && CommandIndex.Lookup(command, position);
}

BOOL CTask::ContainsCommand(const CCommand* command) const
{
    int position = 0;
    return command != nullptr && IndexOfCommand(command, position);
}

CCommand* CTask::AppendCommand()
{
    auto command = std::make_unique<CCommand>();
    command->Task = this;
    const int position = static_cast<int>(Commands.Add(command.get()));
    // Ownership passes to the array only after Add has succeeded; if Add throws, the unique_ptr
    // still frees the command.
    CCommand* appended = command.release();
    CommandIndex.SetAt(appended, position);
    return appended;
}

CCommand* CTask::InsertCommandAfter(const CCommand* command)
{
    // Null inserts at the front, while a command of another task inserts nothing and gives null.
    if (command == nullptr)
        return InsertNewCommand(0);
    int position = 0;
    if (!IndexOfCommand(command, position))
        return nullptr;
    return InsertNewCommand(position + 1);
}

CCommand* CTask::InsertNewCommand(int position)
{
    auto command = std::make_unique<CCommand>();
    command->Task = this;
    command->Time.SetText(kInsertedCommandTime);
    command->Command.SetText("");
    Commands.InsertAt(position, command.get());
    CCommand* inserted = command.release();
    CommandIndex.SetAt(inserted, position);
    // The new command has its entry already; those behind it moved up by one, so after an insert
    // at 2 the old 2 and 3 become 3 and 4.
    RenumberCommandsFrom(position + 1);
    return inserted;
}

BOOL CTask::RemoveCommand(CCommand* command)
{
    int position = 0;
    if (command == nullptr || !IndexOfCommand(command, position))
        return FALSE;
    Commands.RemoveAt(position);
    // The entry goes before the command is deleted, so the index holds no pointer to freed memory.
    // After TRUE the caller's pointer is no longer valid.
    CommandIndex.RemoveKey(command);
    delete command;
    RenumberCommandsFrom(position);
    return TRUE;
}

void CTask::RemoveAllCommands()
{
    for (int i = 0; i < GetCommandCount(); ++i)
        delete Commands.GetAt(i);
    Commands.RemoveAll();
    // The array is empty by now, so this just clears the index.
    RebuildCommandIndex();
}

void CTask::RebuildCommandIndex()
{
    CommandIndex.RemoveAll();
    RenumberCommandsFrom(0);
}

// The commands from position on moved: only their entries change.
void CTask::RenumberCommandsFrom(int position)
{
    for (int i = position; i < GetCommandCount(); ++i)
        CommandIndex.SetAt(Commands.GetAt(i), i);
}

CString CTask::EncodeProtectedText(const CString& text) const
{
    return ::EncodeProtectedText(PassphraseDigest, Name, text);
}

CString CTask::EncodeProtectionKey() const
{
    return ::EncodeProtectionKey(PassphraseDigest);
}

BOOL CTask::DecodeProtectionKey(int& keyLength, const CString& text)
{
    keyLength = 0;
    const CCommand* first = GetCommandAt(0);
    // The key comes from text if there is one, else from the time text of the first command; with
    // neither there is nothing to decode.
    if (text.IsEmpty() && first == nullptr)
        return FALSE;
    CString digest;
    const CString& source = text.IsEmpty() ? first->Time.OriginalText : text;
    if (::DecodeProtectionKey(source, keyLength, digest) != ProtectedTextStatus::Decoded)
        return FALSE;
    // Set only after a successful decode, so a failed one leaves the digest as it was.
    PassphraseDigest = digest;
    return TRUE;
}

CString CTask::DecodeProtectedText(const CString& text)
{
    CString digest;
    CString nameAndText;
    if (::DecodeProtectedText(text, digest, nameAndText) != ProtectedTextStatus::Decoded)
        return CString();
    PassphraseDigest = digest;
    return nameAndText;
}

BOOL CTask::DecodePlainText(const CString& text, CString& plainText)
{
    CString digest;
    CString nameAndText;
    const ProtectedTextStatus status = ::DecodeProtectedText(text, digest, nameAndText);
    plainText.Empty();
    if (status == ProtectedTextStatus::Decoded) {
        PassphraseDigest = digest;
        // The decoded string is the name followed by the text, and the name is cut off by length:
        // with Name "Intro", "IntroGO" gives "GO". Name must therefore be set before this is
        // called.
        plainText = nameAndText.Mid(Name.GetLength());
    }
    // FALSE is kept for malformed text; any other status but Decoded gives TRUE with plainText
    // empty.
    return status != ProtectedTextStatus::Malformed;
}

void DeleteTaskChain(CTask* first)
{
    while (first != nullptr) {
        CTask* next = first->NextSibling;
        // Both links between the task and the next are cut before the delete, so neither side
        // keeps a pointer to the other. A parent's FirstChild is not touched and is left to the
        // caller.
        first->NextSibling = nullptr;
        if (next != nullptr)
            next->PrevSibling = nullptr;
        delete first;
        first = next;
    }
}
