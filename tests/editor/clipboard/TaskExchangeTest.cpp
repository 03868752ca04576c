/*
 * Drives task export and import without a window: a fake file dialog supplies the path and a host
 * that records message boxes stands in for the user. Tests set FakeDialog::Path before a call
 * opens the dialog, then check the returned result, the resulting show and the texts in
 * Host.Messages. Export and import meet in one file in the temp folder, which is deleted before
 * and after each test. The dialog's state is static and outlives a test, while the host is
 * installed afresh for each.
 */
#include "ClipboardTestSupport.h"

#include "document/DocumentHost.h"
#include "editor/TaskExchange.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <windows.h>

namespace {

// Records the messages and answers the documents-folder question.
class ExchangeHost : public DocumentHost
{
public:
    std::vector<std::string> Messages;

    int ShowMessageBox(CQuivaneDoc&, const CString& text, const CString& caption, UINT) override
    {
        // Caption and text become one string, such as "Import Tasks: Tasks Imported
        // Successfully!", so one comparison covers both.
        Messages.push_back(caption.Str() + ": " + text.Str());
        // Any question put to the user counts as answered with OK, so a test never blocks on a
        // box.
        return IDOK;
    }
    CString GetDocumentsFolder(CQuivaneDoc&) override { return "C:\\Documents"; }
};

// The dialog stand-in: remembers the request and answers with Path (empty: cancel).
struct FakeDialog
{
    // Static because Choose is handed over as a plain function and has no object to keep state in.
    static inline TaskFileDialogRequest Request;
    static inline std::string Path;
    static inline int Calls = 0;

    static BOOL Choose(const TaskFileDialogRequest& request, CWnd*, CString& path)
    {
        Request = request;
        ++Calls;
        path = Path.c_str();
        return !Path.empty();
    }
};

class TaskExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The replaced host is kept so that TearDown can put it back.
        Previous = DocumentHost::Install(&Host);
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        // GetTempPath ends its result with a backslash, so the name is appended directly.
        File = std::string(folder) + "hclip-exchange-test.qvs";
        ::DeleteFileA(File.c_str());
        // Only the count starts again; Path keeps the value of the previous test, so a test sets
        // or clears it before relying on the answer.
        FakeDialog::Calls = 0;
    }
    void TearDown() override
    {
        // Host is a member of the fixture and dies with it, so it must be uninstalled here, before
        // that.
        DocumentHost::Install(Previous);
        ::DeleteFileA(File.c_str());
    }

    ExchangeHost Host;
    DocumentHost* Previous = nullptr;
    std::string File;
};

TEST_F(TaskExchangeTest, TheDialogsAskAsTheMenuSays)
{
    CQuivaneDoc document;
    const TaskFileDialogRequest exportRequest = CTaskExchange::MakeExportRequest(document);
    EXPECT_FALSE(exportRequest.Open);
    EXPECT_EQ("Export Tasks", exportRequest.Title.Str());
    EXPECT_EQ("Export.qvs", exportRequest.FileName.Str());
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), exportRequest.Flags);
    EXPECT_EQ("C:\\Documents", exportRequest.InitialFolder.Str());

    const TaskFileDialogRequest importRequest = CTaskExchange::MakeImportRequest(document);
    EXPECT_TRUE(importRequest.Open);
    EXPECT_EQ("Import Tasks", importRequest.Title.Str());
    EXPECT_TRUE(importRequest.FileName.IsEmpty());
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST),
              importRequest.Flags);
    EXPECT_EQ("Quivane Source Files (*.qvs)|*.qvs|All Files (*.*)|*.*||",
              importRequest.Filter.Str());
}

TEST_F(TaskExchangeTest, ExportedTasksComeBackUnderTheClickedTask)
{
    CQuivaneDoc source;
    CTask* first = AddTask(source, nullptr, nullptr, "First", {{"00:00:00:01", "A"}});
    // A sibling after First, with Inner as its child. Only this task is exported below: Inner must
    // come along and First must stay behind.
    CTask* second = AddTask(source, nullptr, first, "Second", {{"00:00:00:02", "B"}});
    AddTask(source, second, nullptr, "Inner");
    FakeDialog::Path = File;

    ASSERT_TRUE(CTaskExchange::ExportTasks(source, {second}, nullptr, FakeDialog::Choose));

    CQuivaneDoc target;
    CTask* holder = AddTask(target, nullptr, nullptr, "Holder");
    ASSERT_TRUE(CTaskExchange::ImportTasks(target, holder, nullptr, FakeDialog::Choose));
    EXPECT_EQ("Holder [0 ]\n  Second [0 ] {00:00:00:02|B}\n    Inner [0 ]\n", DescribeShow(target));
    EXPECT_EQ((std::vector<std::string>{"Export Tasks: Tasks Exported Successfully!",
                                        "Import Tasks: Tasks Imported Successfully!"}),
              Host.Messages);
}

// The end message says when nothing came, and names what the show already had.
TEST_F(TaskExchangeTest, TheImportsEndMessageSaysWhatCame)
{
    CQuivaneDoc empty;
    CQuivaneDoc source;
    AddTask(source, nullptr, nullptr, "Intro");
    struct Case
    {
        const char* Name;
        // A reference, so the documents must outlive the table; both are declared before it.
        CQuivaneDoc& Exported;
        std::string Message;
    };
    const Case cases[] = {
        {"a file without tasks", empty,
         "Import Tasks: No tasks were imported: the file holds no tasks."},
        {"a task the show has", source,
         "Import Tasks: Tasks Imported Successfully!\n\nThe show already had tasks of these "
         "names, and now holds each twice: \"Intro\"."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        ASSERT_TRUE(test.Exported.WriteSourceXml(File.c_str()));
        // A fresh target with its own "Intro" in each round: the empty file cannot clash with it,
        // the second file does.
        CQuivaneDoc target;
        AddTask(target, nullptr, nullptr, "Intro");
        FakeDialog::Path = File;
        Host.Messages.clear();
        // Import reports success for a file without tasks too; only the message tells the two
        // outcomes apart.
        ASSERT_TRUE(CTaskExchange::ImportTasks(target, nullptr, nullptr, FakeDialog::Choose));
        EXPECT_EQ(std::vector<std::string>{test.Message}, Host.Messages);
    }
}

TEST_F(TaskExchangeTest, NothingHappensWithoutATaskOrAFile)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Only");
    const std::string before = DescribeShow(document);

    // No selected task: no dialog at all.
    EXPECT_FALSE(CTaskExchange::ExportTasks(document, {}, nullptr, FakeDialog::Choose));
    // A refused export and a cancelled one both return false; the count shows that here the dialog
    // was never reached.
    EXPECT_EQ(0, FakeDialog::Calls);
    // Cancelled dialogs.
    FakeDialog::Path.clear();
    EXPECT_FALSE(CTaskExchange::ExportTasks(document, {task}, nullptr, FakeDialog::Choose));
    EXPECT_FALSE(CTaskExchange::ImportTasks(document, task, nullptr, FakeDialog::Choose));
    // A file that is no show: the document's own message, no success.
    FakeDialog::Path = File;
    // The file has to exist, so that the import fails on its contents and not on a missing file.
    std::FILE* junk = std::fopen(File.c_str(), "wb");
    ASSERT_NE(nullptr, junk);
    std::fputs("<not a show", junk);
    std::fclose(junk);
    EXPECT_FALSE(CTaskExchange::ImportTasks(document, task, nullptr, FakeDialog::Choose));

    EXPECT_EQ(before, DescribeShow(document));
    // The wording of the failure message is left open; only a report of success is ruled out.
    for (const std::string& message : Host.Messages)
        EXPECT_EQ(std::string::npos, message.find("Successfully")) << message;
}

} // namespace
