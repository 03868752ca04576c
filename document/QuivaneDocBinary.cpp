// The document's reader of outdated binary source files.
#include "compiler/MappedFile.h"
#include "document/BinarySourceReader.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "framework/app/MessageBox.h"

// Reads an outdated binary show source and adds its tasks to the show. The file is first mapped
// and parsed into a task list of its own; only a read that succeeded is then linked in, behind the
// last top-level task. A file that cannot be opened or parsed leaves the show's list as it was.
BinarySourceResult CQuivaneDoc::ReadBinarySourceTasks(const CString& path, CTask*& first,
                                                      CString& failure)
{
    first = nullptr;
    failure.Empty();
    CMappedFile file;
    if (!file.Open(path, TRUE))
        return BinarySourceResult::CannotOpen;
    CBinarySourceReader reader(file.GetPointer(0), file.GetSize());
    const BOOL read = reader.Read(first);
    // The reader was given a pointer into this mapping, so after the close only its error text may
    // be used.
    file.Close();
    if (!read) {
        failure.Format("%s is not a readable show source: %s.", path.GetString(),
                       reader.GetError().GetString());
        return BinarySourceResult::NotASource;
    }
    return BinarySourceResult::Read;
}

int CQuivaneDoc::ReadBinarySource(const CString& path, CString* failure)
{
    CTask* first = nullptr;
    CString reason;
    const BinarySourceResult result = ReadBinarySourceTasks(path, first, reason);
    // Text comes only from a failed parse; a file that cannot be opened leaves this empty and
    // shows the message box instead.
    if (failure != nullptr)
        *failure = reason;
    if (result == BinarySourceResult::CannotOpen)
        AfxMessageBox(kBinarySourceOpenMessage, MB_OK);
    if (result != BinarySourceResult::Read)
        return 0;
    // The tasks the show already holds stay; the file's come after them.
    TasksRelinked();
    // With A and B at top level and X first in the file, B and X are joined, and X's own siblings
    // follow. A null first changes no link and still returns 1.
    if (CTask* last = GetLastTopLevelTask(); last != nullptr && first != nullptr) {
        last->NextSibling = first;
        first->PrevSibling = last;
    } else if (first != nullptr) {
        FirstTask = first;
    }
    return 1;
}
