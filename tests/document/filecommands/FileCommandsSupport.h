// A show document whose file writes can be made to fail, a host that
// answers the file commands' boxes and dialogs from a script and records
// them in order, and a fixture with a private folder for the show's files.
#pragma once

#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileWriter.h"
#include "tests/document/sourcefile/SourceFileSupport.h"
#include "tests/support/binarysource/BinarySourceBuilder.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The step of a write that fails.
enum class FailingStep
{
    None,
    Open,
    Write,
    Flush,
    Close,
    Replace,
};

class FailingFileOperations : public DiskFileOperations
{
public:
    explicit FailingFileOperations(FailingStep step) : m_step(step) {}
    BOOL Open(const CString& path) override;
    BOOL Write(const char* data, std::size_t length) override;
    BOOL Flush() override;
    BOOL Close() override;
    BOOL Replace(const CString& source, const CString& target) override;

private:
    FailingStep m_step;
};

class TestDocument : public CQuivaneDoc
{
public:
    // The step at which every following write of the show fails.
    FailingStep FailAt = FailingStep::None;
    // TRUE when the message map of the show document itself holds the entry
    // that routes the command.
    BOOL RoutesHere(UINT command);

protected:
    std::unique_ptr<SourceFileOperations> CreateFileOperations() override;
};

// A wave curve as the host sees it.
class TestWaveCurve : public CObject
{
public:
    TestWaveCurve(const char* fileName, BOOL modified) : FileName(fileName), Modified(modified) {}
    CString FileName;
    BOOL Modified = FALSE;
    BOOL SaveSucceeds = TRUE;
    int Saves = 0;
};

class FileCommandHost : public LayoutHost
{
public:
    // What the document showed and asked, in order: message boxes as
    // "[caption|buttons|icon] text", the readers' messages as "reader: text",
    // "save as", "local media", and the layout applied at load.
    std::vector<std::string> Events;
    // Answers of the next message boxes; without one a question gets No.
    std::deque<int> Answers;
    // Answers of the next Save As dialogs: a path, or none for Cancel.
    std::deque<std::optional<std::string>> SaveAsAnswers;
    std::vector<SaveAsDialogRequest> SaveAsRequests;
    CString DocumentsFolder;
    std::optional<std::string> LocalMediaAnswer;
    std::string LocalMediaShown;
    int CellEditsEnded = 0;
    // Set by a test: every open edit is refused, as a name the file cannot store is.
    BOOL RefusesCellEdit = FALSE;

    int ShowMessageBox(CQuivaneDoc& document, const CString& text, const CString& caption,
                       UINT type) override;
    void ShowFileMessage(CQuivaneDoc& document, const CString& text) override;
    BOOL AskSaveAsPath(CQuivaneDoc& document, const SaveAsDialogRequest& request,
                       CString& path) override;
    CString GetDocumentsFolder(CQuivaneDoc& document) override;
    BOOL AskLocalMediaStorage(CQuivaneDoc& document, CString& folder) override;
    BOOL EndCellEdit(CQuivaneDoc& document) override;
    BOOL IsWaveCurveModified(CObject& curve) override;
    CString GetWaveCurveFileName(CObject& curve) override;
    BOOL SaveWaveCurve(CQuivaneDoc& document, CObject& curve) override;
    void SetWaveCurveUnmodified(CObject& curve) override;
    void ApplyDockLayout(CQuivaneDoc& document, const CObject& dockState,
                         const int* sizes) override;
    void ApplySplitterSizes(CQuivaneDoc& document, const int* sizes) override;
    void ApplyFrameWindowPlacement(CQuivaneDoc& document,
                                   const WINDOWPLACEMENT& placement) override;

    // The events so far, which are then forgotten.
    std::vector<std::string> TakeEvents();
};

// How a message box of the document reads in FileCommandHost::Events.
std::string Box(const char* caption, const char* buttons, const char* icon,
                const std::string& text);
std::string ErrorBox(const char* caption, const std::string& text);

class FileCommandsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TestDocument> NewDocument() const;
    CString PathOf(const std::string& name) const;
    // A show A (A1 A2) B C with commands, saved at path as its source file.
    void FillShow(CQuivaneDoc& document) const;
    // The show's tasks in pre-order, children indented with dots.
    static std::string Outline(const CQuivaneDoc& document);
    // Gives the document a path and title as an open would, unmodified, with
    // the file's stamp as read.
    void OpenAt(CQuivaneDoc& document, const CString& path) const;

    FileCommandHost Host;
    std::unique_ptr<TestDocument> Document;
    std::string Folder;
};

inline std::string Text(const CString& text)
{
    return text.Str();
}

// A task of an outdated binary source file.
FixtureTask BinaryTask(const char* name, std::vector<FixtureTask> children = {},
                       std::vector<FixtureCommand> commands = {});

BOOL FileExists(const CString& path);
// Opens the file as another program that lets nobody else in would.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const CString& path);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    bool IsHeld() const;

private:
    void* m_handle;
};
