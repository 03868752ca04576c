// CSourceFileWriter: writes a show as ".qvs" XML source text, one element or
// text run per CR LF line, through a small file seam so that every step of
// the save can be made to fail in a test.
#pragma once

#include <functional>

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <cstddef>
#include <string>
#include <vector>

class CCommand;
class CQuivaneDoc;
class CTask;

inline constexpr char kSourceFileVersion[] = "2.21";
// The temporary file a save writes before it replaces the show's file.
inline constexpr char kSaveTemporarySuffix[] = ".saving";
// A dock-state archive larger than this is not stored.
inline constexpr int kMaxDockStateBytes = 512;
// Blob texts of the options fit in this many characters.
inline constexpr int kBlobTextCapacity = 1024;

// The writer hands the file its lines in pieces of about this size.
inline constexpr std::size_t kWriteChunkBytes = 65536;

// The file operations of a save; each reports failure by returning FALSE.
class SourceFileOperations
{
public:
    virtual ~SourceFileOperations() = default;
    // The writer gathers lines until it has this many bytes to write.
    virtual std::size_t WriteChunkSize() const { return kWriteChunkBytes; }
    // Creates or truncates the file for writing.
    virtual BOOL Open(const CString& path) = 0;
    virtual BOOL Write(const char* data, std::size_t length) = 0;
    // Writes everything through to the disk.
    virtual BOOL Flush() = 0;
    virtual BOOL Close() = 0;
    // Replaces target with source in one step.
    virtual BOOL Replace(const CString& source, const CString& target) = 0;
    virtual void Remove(const CString& path) = 0;
};

// The operations on the real file system.
class DiskFileOperations : public SourceFileOperations
{
public:
    ~DiskFileOperations() override;
    BOOL Open(const CString& path) override;
    BOOL Write(const char* data, std::size_t length) override;
    BOOL Flush() override;
    BOOL Close() override;
    BOOL Replace(const CString& source, const CString& target) override;
    void Remove(const CString& path) override;

private:
    BOOL CloseHandleIfOpen();
    void* Handle = nullptr;
};

// The one safe write of every file a show writes (the show, an export, its
// text): the body goes to a temporary file beside path, which replaces path
// once it is complete and passes the check. On FALSE path is as it was, no
// temporary file is left, and the last error is the reason (a write fault
// where the system gave none).
BOOL WriteThroughTemporaryFile(SourceFileOperations& operations, const CString& path,
                               const std::function<BOOL()>& writeBody,
                               const std::function<BOOL(const CString&)>& check);

class CSourceFileWriter
{
public:
    // The file's top-level tasks are tops, each with its subtree: the show's
    // top-level tasks for a save, the selected ones for an export.
    CSourceFileWriter(CQuivaneDoc& document, SourceFileOperations& operations,
                      std::vector<const CTask*> tops);

    // Writes the show to a temporary file beside path, checks that it reads
    // back and then replaces path; on FALSE path is as it was.
    BOOL Save(const CString& path);

    // Text forms the readers undo: an attribute value with entities (the
    // task clipboard's own form; files hold names as they are), a CDATA
    // section split where the text holds "]]>", a blob with the five
    // replacements of the option values.
    static CString EscapeAttribute(const CString& value);
    static CString CDataSection(const CString& text);
    static CString ReplaceBlobEntities(const CString& text);

private:
    BOOL WriteAll();
    BOOL Line(const CString& text);
    BOOL WritePending();
    BOOL Line(int indent, const CString& text);
    BOOL WriteOptions();
    BOOL WriteOption(const char* name, const CString& value);
    BOOL WriteDockStateOption();
    BOOL WriteBlobOption(const char* name, const BYTE* data, int length);
    BOOL WriteAliases();
    BOOL WriteTasks();
    BOOL WriteSubtree(const CTask& top);
    BOOL WriteTask(const CTask& task, int indent);
    BOOL WriteCommand(const CTask& task, const CCommand& command, int indent);
    CString StoredText(const CTask& task, const CString& text) const;

    CQuivaneDoc& Document;
    SourceFileOperations& Operations;
    const std::vector<const CTask*> Tops;
    std::string Pending;
};
