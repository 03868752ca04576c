// CMappedFile: a whole existing file mapped into memory for byte access. The
// build reads the compiled show back with it; the reader of outdated source
// files walks a file with it. In read-write mode a request near or past the
// end of the file grows the file first. The file is opened without sharing.
#pragma once

#include "framework/core/Types.h"

class CMappedFile
{
public:
    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // FALSE when the object is already open or the file cannot be opened and
    // mapped (an empty file cannot be mapped); a failure holds nothing open.
    BOOL Open(const char* path, BOOL readOnly);
    // The address of the byte at offset, null while closed. The caller checks
    // offsets against GetSize. In read-write mode, when offset + 4 reaches the
    // file's size the file grows to offset + 4 bytes (zeros) and is mapped anew,
    // which moves the view: earlier pointers are then invalid. A growth that
    // fails closes the object and gives null.
    BYTE* GetPointer(unsigned offset);
    // GetPointer(offset) for its growth, then the byte at offset; null when that fails.
    BYTE* Reserve(unsigned offset);
    // The file's size (low 32 bits); 0 while closed.
    unsigned GetSize() const;
    void Close();

private:
    BOOL MapWholeFile();
    BOOL Grow(unsigned newSize);
    void Release();

    BYTE* m_view = nullptr;
    DWORD m_desiredAccess = 0;
    DWORD m_protection = 0;
    DWORD m_viewAccess = 0;
    HANDLE m_file = nullptr;
    HANDLE m_mapping = nullptr;
    int m_readOnly = 1;
};
