#include "SourceFileSupport.h"

#include "document/Command.h"
#include "document/Task.h"
#include "framework/core/Archive.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>

// Gives the source-file tests a host that answers in place of a frame, a folder for each test,
// builders for tasks and commands, and a comparison of two shows. SetUp installs the host before
// it creates the document, and TearDown drops the document before it takes the host out again.
// ExpectSameShow walks both task trees in step and hands each pair to ExpectSameTask, which does
// the same with the commands.
IMPLEMENT_SERIAL(TestDockState, CObject, 1)
IMPLEMENT_SERIAL(OtherSerialObject, CObject, 1)

void TestDockState::Serialize(CArchive& archive)
{
    // The archive holds bare values without names, so both branches must go through the fields in
    // the same order.
    if (archive.IsStoring())
        archive << Bars << Width << Name;
    else
        archive >> Bars >> Width >> Name;
}

void OtherSerialObject::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        archive << Value;
    else
        archive >> Value;
}

// Hands out a copy, so FrameState stays here and one test can save the same show many times. An
// empty FrameState fails both casts and gives null.
std::unique_ptr<CObject> LayoutHost::GetFrameDockState(CQuivaneDoc&)
{
    if (auto* state = dynamic_cast<TestDockState*>(FrameState.get())) {
        auto copy = std::make_unique<TestDockState>();
        copy->Bars = state->Bars;
        copy->Width = state->Width;
        copy->Name = state->Name;
        return copy;
    }
    if (auto* other = dynamic_cast<OtherSerialObject*>(FrameState.get())) {
        auto copy = std::make_unique<OtherSerialObject>();
        copy->Value = other->Value;
        return copy;
    }
    return nullptr;
}

const CRuntimeClass* LayoutHost::GetDockStateClass()
{
    return RUNTIME_CLASS(TestDockState);
}

void LayoutHost::ShowFileMessage(CQuivaneDoc&, const CString& text)
{
    Messages.push_back(text.Str());
}

BOOL LayoutHost::AskFileQuestion(CQuivaneDoc&, const CString& text)
{
    Questions.push_back(text.Str());
    return Answer;
}

void SourceFileFixture::SetUp()
{
    DocumentHost::Install(&Host);
    Document = NewDocument();
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps test programs that run side by side apart. GetTempPathA ends its
    // path with a backslash, so none is added.
    Folder = std::string(temporary) + "qvs-" + std::to_string(GetCurrentProcessId()) + "-" +
             info->name();
    CreateDirectoryA(Folder.c_str(), nullptr);
}

void SourceFileFixture::TearDown()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((Folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // The search also returns the two dot entries; DeleteFileA fails on them and the loop goes
        // on.
        do
            DeleteFileA((Folder + "\\" + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        // An open search would keep the folder in use, and RemoveDirectoryA needs it free and
        // empty.
        FindClose(search);
    }
    RemoveDirectoryA(Folder.c_str());
    Document.reset();
    DocumentHost::Install(nullptr);
}

std::unique_ptr<CQuivaneDoc> SourceFileFixture::NewDocument() const
{
    auto document = std::make_unique<CQuivaneDoc>();
    // The unique_ptr owns the document, so the document must not delete itself as well.
    document->m_bAutoDelete = FALSE;
    return document;
}

CString SourceFileFixture::PathOf(const char* name) const
{
    return CString((Folder + "\\" + name).c_str());
}

CTask* AddTask(CQuivaneDoc& document, CTask* parent, const char* name)
{
    // This ends at the final sibling, or stays null when there is none: after A and B a new task
    // follows B, and in an empty show InsertTask gets null.
    CTask* last = parent != nullptr ? parent->FirstChild : document.FirstTask;
    while (last != nullptr && last->NextSibling != nullptr)
        last = last->NextSibling;
    CTask* task = document.InsertTask(parent, last);
    task->Name = name;
    return task;
}

CCommand* AddCommand(CTask& task, const char* time, const char* text)
{
    CCommand* command = task.AppendCommand();
    command->Time.SetText(time);
    command->Command.SetText(text);
    return command;
}

std::string ReadWholeFile(const CString& path)
{
    // Binary mode keeps each carriage return, which a byte-for-byte comparison needs. A file that
    // cannot be opened gives an empty string.
    std::ifstream file(path.Str(), std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteWholeFile(const CString& path, const std::string& contents)
{
    // The stream closes on return, so the file is complete for whoever opens it next.
    std::ofstream file(path.Str(), std::ios::binary | std::ios::trunc);
    file << contents;
}

std::string SourceText(const std::string& options, const std::string& tasks, const char* version)
{
    return std::string("<?xml version=\"1.0\"?>\r\n<QuivaneSourceFile version=\"") + version +
           "\">\r\n<Show>\r\n<Options>\r\n" + options +
           "</Options>\r\n<Aliases>\r\n</Aliases>\r\n<Tasks>\r\n" + tasks +
           "</Tasks>\r\n</Show>\r\n</QuivaneSourceFile>\r\n";
}

namespace {

std::vector<std::string> AliasTexts(CQuivaneDoc& document)
{
    std::vector<std::string> texts;
    for (POSITION position = document.Aliases.GetHeadPosition(); position != nullptr;) {
        const CAliasEntry& alias = document.Aliases.GetNext(position);
        texts.push_back(alias.Name.Str() + "=" + alias.Root.Str());
    }
    return texts;
}

std::vector<std::string> ListTexts(const CStringList& list)
{
    std::vector<std::string> texts;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        texts.push_back(list.GetNext(position).Str());
    return texts;
}

void ExpectSameCommand(const CCommand& expected, const CCommand& actual)
{
    EXPECT_EQ(expected.Time.OriginalText.Str(), actual.Time.OriginalText.Str());
    EXPECT_EQ(expected.Command.OriginalText.Str(), actual.Command.OriginalText.Str());
    EXPECT_EQ(expected.Remarked, actual.Remarked);
    EXPECT_EQ(expected.Visible, actual.Visible);
    // A hidden line never keeps its collapsed mark.
    EXPECT_EQ(expected.Visible && expected.CollapsedLabel, actual.CollapsedLabel);
    EXPECT_EQ(expected.ExpandedDetails, actual.ExpandedDetails);
}

void ExpectSameTask(const CTask& expected, const CTask& actual)
{
    SCOPED_TRACE("task " + expected.Name.Str());
    EXPECT_EQ(expected.Name.Str(), actual.Name.Str());
    EXPECT_EQ(expected.Expanded, actual.Expanded);
    EXPECT_EQ(expected.Access, actual.Access);
    EXPECT_EQ(expected.PassphraseDigest.Str(), actual.PassphraseDigest.Str());
    // Nodes of two trees have different addresses, so the links are compared only for being null
    // or not.
    EXPECT_EQ(expected.Parent == nullptr, actual.Parent == nullptr);
    EXPECT_EQ(expected.FirstChild == nullptr, actual.FirstChild == nullptr);
    EXPECT_EQ(expected.NextSibling == nullptr, actual.NextSibling == nullptr);
    // With EXPECT the loop would go on and ask a shorter task for commands it does not have.
    ASSERT_EQ(expected.GetCommandCount(), actual.GetCommandCount());
    for (int index = 0; index < expected.GetCommandCount(); ++index) {
        SCOPED_TRACE("command " + std::to_string(index));
        ExpectSameCommand(*expected.GetCommandAt(index), *actual.GetCommandAt(index));
    }
}

} // namespace

// The dock state and the Valid flags are not compared here; a test that cares checks them itself.
void ExpectSameShow(CQuivaneDoc& expected, CQuivaneDoc& actual)
{
    EXPECT_EQ(AliasTexts(expected), AliasTexts(actual));
    EXPECT_EQ(expected.LocalMediaStorage.Str(), actual.LocalMediaStorage.Str());
    EXPECT_EQ(ListTexts(expected.DyrnetIPAddressMRU), ListTexts(actual.DyrnetIPAddressMRU));
    EXPECT_EQ(expected.DyrnetIPAddress.Str(), actual.DyrnetIPAddress.Str());
    EXPECT_EQ(expected.DyrnetPort.Str(), actual.DyrnetPort.Str());
    EXPECT_EQ(0, std::memcmp(expected.FrameDockSizes, actual.FrameDockSizes,
                             sizeof(expected.FrameDockSizes)));
    EXPECT_EQ(0, std::memcmp(expected.SplitterSizes, actual.SplitterSizes,
                             sizeof(expected.SplitterSizes)));
    EXPECT_EQ(0, std::memcmp(&expected.FrameWndPlacement, &actual.FrameWndPlacement,
                             sizeof(expected.FrameWndPlacement)));
    const CTask* left = expected.FirstTask;
    const CTask* right = actual.FirstTask;
    for (; left != nullptr && right != nullptr;
         left = expected.GetNextTask(left), right = actual.GetNextTask(right))
        ExpectSameTask(*left, *right);
    // The loop stops when either walk ends, so both pointers are null only if both walks ended
    // together.
    EXPECT_EQ(left == nullptr, right == nullptr) << "the shows have different numbers of tasks";
}
