// The document's reader of outdated binary source files.
#include "compiler/MappedFile.h"
#include "document/BinarySourceReader.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "framework/app/MessageBox.h"

int CQuivaneDoc::ReadBinarySource(const CString& path, CString* failure)
{
    if (failure != nullptr)
        failure->Empty();
    CMappedFile file;
    if (!file.Open(path, TRUE)) {
        AfxMessageBox(kBinarySourceOpenMessage, MB_OK);
        return 0;
    }
    CBinarySourceReader reader(file.GetPointer(0), file.GetSize());
    CTask* first = nullptr;
    const BOOL read = reader.Read(first);
    file.Close();
    if (!read) {
        if (failure != nullptr)
            failure->Format("%s is not a readable show source: %s.", path.GetString(),
                            reader.GetError().GetString());
        return 0;
    }
    // The tasks the show already holds stay; the file's come after them.
    if (CTask* last = GetLastTopLevelTask(); last != nullptr && first != nullptr) {
        last->NextSibling = first;
        first->PrevSibling = last;
    } else if (first != nullptr) {
        FirstTask = first;
    }
    return 1;
}
