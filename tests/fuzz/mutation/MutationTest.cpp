// The readers that only the Windows build reaches, fed damaged inputs: every
// file of a reader's folder under tests/data/fuzz as it stands (seeds and
// regression files), then a bounded number of mutations of them from a fixed
// seed. Each input must end with a clear error or a sound partial result:
// no crash, no exception past the reader, no hang, no runaway allocation.
// A failing input is written to %TEMP%\quivane-mutation-faults for replay.
#include "document/BinarySourceReader.h"
#include "document/Command.h"
#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/CommandClipboard.h"
#include "editor/TaskClipboard.h"
#include "editor/WavFile.h"
#include "framework/bars/DockState.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/MemFile.h"
#include "tests/fuzz/mutation/Mutator.h"
#include "toolkit/menus/OXMenuLayoutStream.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The seed of every run: change it only together with the regression files
// that name an input by its number.
constexpr std::uint32_t kMutationSeed = 20261212;
// A reader that takes longer than this over one input hangs.
constexpr ULONGLONG kLongestInputMs = 10000;
// Peak commit of the whole process: a reader that allocates what a length
// field claims instead of what is there passes it at once.
constexpr SIZE_T kMostCommitBytes = SIZE_T{1536} << 20;

std::filesystem::path DataFolder(const char* name)
{
    return std::filesystem::path(QUIVANE_TEST_DATA) / "fuzz" / name;
}

// A file that cannot be opened reads as no bytes, not as an error.
Bytes ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const Bytes& bytes)
{
    // Scratch files are reused from input to input, so the old contents must go: a short input may
    // not keep the tail of a longer one.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path ScratchFolder()
{
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    // The process id keeps test processes that run side by side out of each other's files.
    const auto folder = std::filesystem::path(temporary) /
                        ("quivane-mutation-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Every message and question of the document is answered without a window;
// the stored layout is read as a real frame would read it.
class QuietHost : public DocumentHost
{
public:
    const CRuntimeClass* GetDockStateClass() override { return RUNTIME_CLASS(CDockState); }
    void ShowFileMessage(CQuivaneDoc&, const CString&) override {}
    BOOL AskFileQuestion(CQuivaneDoc&, const CString&) override { return FALSE; }
    int ShowMessageBox(CQuivaneDoc&, const CString&, const CString&, UINT) override { return IDOK; }
    BOOL AskSaveAsPath(CQuivaneDoc&, const SaveAsDialogRequest&, CString&) override
    {
        return FALSE;
    }
    BOOL AskLocalMediaStorage(CQuivaneDoc&, CString&) override { return FALSE; }
    void ApplyDockLayout(CQuivaneDoc&, const CObject& state, const int*) override
    {
        // The fault is only noted here, because the call comes from within the document. ReadShow
        // picks it up once the open has returned.
        if (!state.IsKindOf(RUNTIME_CLASS(CDockState)))
            Fault = "a dock state of another class was applied";
    }
    // A stored placement may move the frame, never hide it or shrink it to nothing.
    void ApplyFrameWindowPlacement(CQuivaneDoc&, const tagWINDOWPLACEMENT& placement) override
    {
        const RECT& normal = placement.rcNormalPosition;
        // showCmd is unsigned, so a negative number from a damaged file arrives as a huge one and
        // fails the SW_MAX test. A rectangle with right equal to left has no width and counts as
        // hidden too.
        if (placement.length != sizeof(WINDOWPLACEMENT) || placement.showCmd == SW_HIDE ||
            placement.showCmd > SW_MAX || normal.right <= normal.left ||
            normal.bottom <= normal.top)
            Fault = "a placement that hides the frame was applied";
    }
    // Empty while nothing is wrong; a later fault replaces an earlier one. ReadShow clears it
    // before each open, since one host serves all inputs of a test.
    std::string Fault;
};

// The tree below first is linked both ways and no larger than what the
// input could describe; walked without recursion.
std::string CheckTree(const CTask* first, std::size_t inputSize)
{
    std::size_t tasks = 0;
    std::string problem;
    FindTask(first, [&](const CTask* task) {
        // A stored task takes at least one byte, and the one extra allows a single task from an
        // empty input. For 10 bytes the twelfth task is the fault. The count also ends a walk
        // through links that run in a circle.
        if (++tasks > inputSize + 1)
            problem = "more tasks than the input could hold";
        else if (task->NextSibling != nullptr && task->NextSibling->PrevSibling != task)
            problem = "a sibling link goes one way only";
        // Only the parent links of the direct children are looked at here; their sibling links are
        // checked when the walk reaches them.
        for (const CTask* child = task->FirstChild; problem.empty() && child != nullptr;
             child = child->NextSibling) {
            if (child->Parent != task)
                problem = "a child does not know its parent";
        }
        // Returning true ends the walk, so the first problem found is the one reported.
        return !problem.empty();
    });
    return problem;
}

// What a save must keep of every task, in tree order: name, level, access,
// flags and the texts of its commands.
std::string ShowContents(const CTask* first)
{
    std::string contents;
    FindTask(first, [&](const CTask* task) {
        // The braces record the shape of the tree: "{" for a task with children, "}" for the last
        // of its siblings. If A has the child B and is followed by C, the lines end in "{", "}"
        // and "}". If all three were siblings, only C would end in "}". Without these marks a task
        // that moved to another level could go unnoticed.
        contents += task->Name.Str() + "|" + std::to_string(static_cast<int>(task->Access)) +
                    (task->Expanded ? "|+" : "|-") + (task->FirstChild != nullptr ? "{" : "") +
                    (task->NextSibling == nullptr ? "}" : "") + "\n";
        for (int index = 0; index < task->GetCommandCount(); ++index) {
            const CCommand& command = *task->GetCommandAt(index);
            contents += "  " + command.Time.OriginalText.Str() + "|" +
                        command.Command.OriginalText.Str() + "|" +
                        std::to_string(command.Remarked) + std::to_string(command.Visible) +
                        std::to_string(command.CollapsedLabel) +
                        std::to_string(command.ExpandedDetails) + "\n";
        }
        // False keeps the walk going, so the text covers the whole tree.
        return false;
    });
    return contents;
}

std::unique_ptr<CQuivaneDoc> NewDocument()
{
    auto document = std::make_unique<CQuivaneDoc>();
    // A framework document may delete itself when it closes. Here the unique_ptr owns it, and a
    // second deletion would corrupt the heap.
    document->m_bAutoDelete = FALSE;
    return document;
}

// A menu bar of two menus, the second with a submenu, as the menu organizer
// stores it: count, then type, submenu flag, id, text and the submenu's items.
Bytes MenuLayoutSeed()
{
    COXMenuLayoutWriter writer;
    // Writes one item without its children. After an item with submenu set, the caller must write
    // the number of items below it and then those items.
    const auto item = [&](DWORD type, bool submenu, DWORD id, const char* text) {
        writer.WriteDword(type);
        writer.WriteDword(submenu ? 1 : 0);
        writer.WriteDword(id);
        writer.WriteString(text);
    };
    // Each count has to match the items that follow at its level: 2 menus here, then 2 items under
    // File, 1 under Tools and 1 under Options.
    writer.WriteDword(2);
    item(0, true, 0, "&File");
    writer.WriteDword(2);
    item(0, false, 57600, "&New\tCtrl+N");
    item(MFT_SEPARATOR, false, 0, "");
    item(0, true, 0, "&Tools");
    writer.WriteDword(1);
    item(0, true, 0, "&Options");
    writer.WriteDword(1);
    item(MFT_RADIOCHECK, false, 32800, "General");
    return writer.GetBytes();
}

using ReaderRun = std::function<std::string(const Bytes& input)>;

struct ReaderCase
{
    // Also the key by which RunnerFor and WriterSeeds choose what to do, and part of the test's
    // name and of the names of kept inputs.
    const char* Name;
    // The folder under tests/data/fuzz of its seeds and regression files.
    const char* Folder;
    // Counted on top of the files in the folder, each of which runs once unchanged.
    int Mutations;
    // Passed to the mutator as its size limit in bytes; files run as they stand are not held to
    // it.
    std::size_t LongestInput;
};

// googletest finds this by overload and prints the name of a case instead of its raw bytes.
void PrintTo(const ReaderCase& reader, std::ostream* out)
{
    *out << reader.Name;
}

class ReaderMutationTest : public ::testing::TestWithParam<ReaderCase>
{
protected:
    void SetUp() override
    {
        // The host must be in place before a document is opened. The one it replaces is kept for
        // TearDown.
        m_previousHost = DocumentHost::Install(&m_host);
        m_scratch = ScratchFolder();
        // Messages about curves get an immediate OK, so no message box can stop the run and wait
        // for a user.
        CWavFile::SetMessageSink([](LPCTSTR, UINT) { return IDOK; });
    }
    void TearDown() override
    {
        // m_host ends with the fixture, so the earlier host is put back before the pointer to this
        // one would dangle.
        DocumentHost::Install(m_previousHost);
        // With an error code remove_all does not throw, so a scratch file that cannot be deleted
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }

    // The function returned captures this fixture and may not be called after the fixture is gone.
    ReaderRun RunnerFor(const std::string& name);
    std::vector<Bytes> WriterSeeds(const std::string& name);
    void Expect(const std::string& reader, const std::string& label, const Bytes& input,
                const ReaderRun& run);

    // Each of these readers returns an empty string when the input ended well, and otherwise the
    // fault in words for Expect to report.
    std::string ReadShow(const Bytes& input, const char* extension);
    std::string CheckSaveAndReopen(CQuivaneDoc& document);
    std::string ReadBinary(const Bytes& input);
    std::string ReadCommandClipboard(const Bytes& input);
    std::string ReadTaskClipboard(const Bytes& input);
    std::string ReadWavArchive(const Bytes& input);
    std::string ReadWavFile(const Bytes& input);
    std::string ReadDockState(const Bytes& input);
    std::string ReadMenuLayout(const Bytes& input);

    QuietHost m_host;
    DocumentHost* m_previousHost = nullptr;
    std::filesystem::path m_scratch;
};

std::string ReaderMutationTest::ReadShow(const Bytes& input, const char* extension)
{
    const std::filesystem::path file = m_scratch / (std::string("show") + extension);
    WriteAll(file, input);
    auto document = NewDocument();
    m_host.Fault.clear();
    const BOOL opened = document->OnOpenDocument(file.string().c_str());
    // The tree is checked even when the open failed, because whatever the document still holds
    // must be sound. A refused open with a sound tree is a pass.
    std::string fault = CheckTree(document->GetFirstTask(), input.size());
    if (fault.empty())
        fault = m_host.Fault;
    // Only a show that opened soundly goes on to the save, so a fault found there comes from
    // saving or reopening.
    if (fault.empty() && opened)
        fault = CheckSaveAndReopen(*document);
    return fault;
}

// A show that opened, with a row inserted as the command list inserts one
// (blank), saves as the show it reopens as: the same tasks and texts, and a
// second save gives the same file, byte for byte. A show may refuse to be
// saved (a name no file can hold), but then nothing was written.
std::string ReaderMutationTest::CheckSaveAndReopen(CQuivaneDoc& document)
{
    // The new row goes in before the first save, so it is part of what the reopened show is
    // compared with. A show without tasks skips this.
    if (CTask* first = document.GetFirstTask())
        first->InsertCommandAfter(first->GetLastCommand());
    const std::filesystem::path saved = m_scratch / "saved.qvs";
    const std::filesystem::path again = m_scratch / "saved-again.qvs";
    // A refused save ends the check without a fault.
    if (!document.WriteSourceXml(saved.string().c_str()))
        return {};
    auto reopened = NewDocument();
    if (!reopened->ReadSourceXml(saved.string().c_str()))
        return "a saved show did not open again";
    if (ShowContents(reopened->GetFirstTask()) != ShowContents(document.GetFirstTask()))
        return "a save and a reopen changed the show's tasks or texts";
    if (!reopened->WriteSourceXml(again.string().c_str()))
        return "a reopened show could not be saved";
    // Comparing bytes also catches differences in parts of the file that ShowContents does not
    // look at.
    if (ReadAll(saved) != ReadAll(again))
        return "a second save wrote another file";
    return {};
}

std::string ReaderMutationTest::ReadBinary(const Bytes& input)
{
    CBinarySourceReader reader(input.data(), input.size());
    CTask* first = nullptr;
    // A failed read has to leave no tree and give an error text. A tree left behind would have no
    // owner to free it.
    if (!reader.Read(first))
        return first == nullptr && !reader.GetError().IsEmpty() ? "" : "a failed read left a tree";
    std::string fault = CheckTree(first, input.size());
    // After a successful read the tree belongs to the caller, so it is freed here once the check
    // is done with it.
    DeleteTaskChain(first);
    return fault;
}

std::string ReaderMutationTest::ReadCommandClipboard(const Bytes& input)
{
    const std::string text(input.begin(), input.end());
    std::vector<ClipboardCommand> commands;
    // The text is passed as a C string, so the parser sees nothing behind the first NUL byte of an
    // input.
    const ClipboardStatus status = CCommandClipboard::ParseXml(text.c_str(), commands);
    // A refusal is a good end only if it leaves the list empty, so that no half-read commands can
    // be inserted.
    if (status != ClipboardStatus::Done)
        return commands.empty() ? "" : "a refused paste kept commands";
    auto document = NewDocument();
    // The paste goes into a new task, so its command count must equal the number read: 3 commands
    // parsed means 3 returned by the paste and 3 in the task.
    CTask* task = document->InsertTask(nullptr, nullptr);
    const auto pasted = CCommandClipboard::InsertCommands(*document, *task, 0, commands);
    if (pasted.size() != commands.size() ||
        task->GetCommandCount() != static_cast<int>(commands.size()))
        return "a paste inserted other commands than it read";
    return {};
}

std::string ReaderMutationTest::ReadTaskClipboard(const Bytes& input)
{
    const std::string text(input.begin(), input.end());
    std::vector<ClipboardTask> tasks;
    const ClipboardStatus status = CTaskClipboard::ParseXml(text.c_str(), tasks);
    if (status != ClipboardStatus::Done)
        return tasks.empty() ? "" : "a refused paste kept tasks";
    auto document = NewDocument();
    CTaskClipboard::InsertTasks(*document, nullptr, 0, tasks);
    // The pasted tasks are held to the same links and the same size limit as a show read from a
    // file.
    return CheckTree(document->GetFirstTask(), input.size());
}

std::string ReaderMutationTest::ReadWavArchive(const Bytes& input)
{
    // The memory file wants a writable buffer. Working on a copy keeps the input unchanged, so
    // Expect can save exactly the bytes that failed.
    Bytes copy = input;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CWavFile curve;
    try {
        // The archive lives inside the try block and the file outside it, so the file is still
        // there when an exception destroys the archive.
        CArchive archive(&file, CArchive::load);
        curve.Serialize(archive);
    } catch (CException* e) {
        // The class is tested before Delete, as the exception object is gone afterwards. Classes
        // derived from these two are accepted as well.
        const bool expected = e->IsKindOf(RUNTIME_CLASS(CArchiveException)) ||
                              e->IsKindOf(RUNTIME_CLASS(CFileException));
        e->Delete();
        return expected ? "" : "a damaged curve threw neither an archive nor a file exception";
    }
    return {};
}

std::string ReaderMutationTest::ReadWavFile(const Bytes& input)
{
    const std::filesystem::path file = m_scratch / "curve.wav";
    WriteAll(file, input);
    CWavFile curve;
    // Load reports by its result, so a failed load is as good an end as a successful one. An
    // exception would travel on to Expect and count as a fault.
    const int result = curve.Load(file.string().c_str());
    if (result != CWavFile::kLoadFailed && result != CWavFile::kLoadRead)
        return "a curve file gave an unknown result " + std::to_string(result);
    return {};
}

std::string ReaderMutationTest::ReadDockState(const Bytes& input)
{
    Bytes copy = input;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        CArchive archive(&file, CArchive::load);
        // The unique_ptr frees the object that was read. An input may also hold a null object,
        // which is accepted.
        std::unique_ptr<CObject> state(archive.ReadObject(RUNTIME_CLASS(CDockState)));
        if (state != nullptr && !state->IsKindOf(RUNTIME_CLASS(CDockState)))
            return "a dock state of another class was read";
    } catch (CException* e) {
        const bool expected = e->IsKindOf(RUNTIME_CLASS(CArchiveException)) ||
                              e->IsKindOf(RUNTIME_CLASS(CFileException));
        e->Delete();
        return expected ? "" : "a damaged dock state threw neither an archive nor a file exception";
    }
    return {};
}

std::string ReaderMutationTest::ReadMenuLayout(const Bytes& input)
{
    COXMenuLayoutReader reader(input.data(), input.size());
    std::vector<COXMenuLayoutItem> items;
    // Only a layout that was accepted must use up its input; a refused one may stop anywhere. One
    // spare byte after a complete layout is therefore a fault.
    if (OXReadMenuLayout(reader, items) && !reader.AtEnd())
        return "a menu layout was taken with bytes after its end";
    return {};
}

ReaderRun ReaderMutationTest::RunnerFor(const std::string& name)
{
    if (name == "show source")
        return [this](const Bytes& input) { return ReadShow(input, ".qvs"); };
    // Both readers run on the same bytes: first through a document, then directly. The joined text
    // is empty only if neither found a fault.
    if (name == "outdated binary show")
        return [this](const Bytes& input) { return ReadShow(input, ".qvb") + ReadBinary(input); };
    if (name == "command clipboard")
        return [this](const Bytes& input) { return ReadCommandClipboard(input); };
    if (name == "task clipboard")
        return [this](const Bytes& input) { return ReadTaskClipboard(input); };
    if (name == "wav archive")
        return [this](const Bytes& input) { return ReadWavArchive(input); };
    if (name == "wav file")
        return [this](const Bytes& input) { return ReadWavFile(input); };
    if (name == "menu layout")
        return [this](const Bytes& input) { return ReadMenuLayout(input); };
    // A name without a branch above ends here, as "dock state" does, so a new row in kReaders
    // needs its own branch.
    return [this](const Bytes& input) { return ReadDockState(input); };
}

// Seeds that our own writers make at run time, beside the files.
std::vector<Bytes> ReaderMutationTest::WriterSeeds(const std::string& name)
{
    CMemFile memory;
    {
        CArchive archive(&memory, CArchive::store);
        if (name == "wav archive") {
            // The curves are stored one after another in a single archive, which makes one seed of
            // them all. ReadWavArchive reads one curve from its start.
            for (const auto& file : FilesIn(DataFolder("wavfile"))) {
                CWavFile curve;
                curve.Load(file.string().c_str());
                curve.Serialize(archive);
            }
        } else if (name == "dock state") {
            CDockState state;
            // The three bars get the ids 0xE801 to 0xE803, and only the first is marked as a dock
            // bar. Each lists two bar ids with a 0 entry between them.
            for (UINT id = 1; id <= 3; ++id) {
                CControlBarInfo* info = state.Add();
                info->m_nBarID = 0xE800 + id;
                info->m_bVisible = TRUE;
                info->m_bDockBar = id == 1;
                info->m_arrBarID.Add(0xE801);
                info->m_arrBarID.Add(0);
                info->m_arrBarID.Add(0xE802);
            }
            // WriteObject stores the class along with the state, as the ReadObject call in
            // ReadDockState expects. The curves above use Serialize on both sides instead.
            archive.WriteObject(&state);
        } else if (name == "menu layout") {
            // The menu layout has its own writer and format, so the archive is left unused.
            return {MenuLayoutSeed()};
        } else {
            // The other readers start from the files in their folders alone.
            return {};
        }
        // Closing writes out what the archive still buffers; the length taken below would
        // otherwise fall short.
        archive.Close();
    }
    const auto length = static_cast<std::size_t>(memory.GetLength());
    BYTE* data = memory.Detach();
    Bytes bytes(data, data + length);
    std::free(data);
    return {bytes};
}

void ReaderMutationTest::Expect(const std::string& reader, const std::string& label,
                                const Bytes& input, const ReaderRun& run)
{
    std::string fault;
    const ULONGLONG start = GetTickCount64();
    try {
        fault = run(input);
    } catch (CException* e) {
        // Framework exceptions are thrown as pointers and must be released by the one who catches
        // them. ReadWavArchive and ReadDockState catch the expected ones themselves, so one that
        // gets here is a fault.
        e->Delete();
        fault = "a framework exception left the reader";
    } catch (...) {
        fault = "an exception left the reader";
    }
    // The time is taken once the reader has returned, and is looked at only if the run itself
    // found no fault.
    if (fault.empty() && GetTickCount64() - start > kLongestInputMs)
        fault = "the reader took over 10 s";
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    // The peak covers the whole life of the process and never falls, so it can also reflect an
    // earlier input. The loop over mutations stops at the first failure, which keeps the blame
    // close to its cause.
    if (fault.empty() && GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) &&
        memory.PeakPagefileUsage > kMostCommitBytes)
        fault = "the process committed over 1.5 GB";
    if (fault.empty())
        return;
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    // This folder lies outside the scratch folder, so TearDown does not remove the kept input.
    const auto faults = std::filesystem::path(temporary) / "quivane-mutation-faults";
    std::filesystem::create_directories(faults);
    std::string fileName = reader + "-" + label + ".bin";
    // Input "mutation-12" of "wav file" is kept as wav-file-mutation-12.bin.
    std::replace(fileName.begin(), fileName.end(), ' ', '-');
    WriteAll(faults / fileName, input);
    // The failure is recorded without leaving the test, so the remaining files of the folder still
    // run.
    ADD_FAILURE() << reader << ", " << label << ": " << fault << " (input kept as "
                  << (faults / fileName).string() << ")";
}

TEST_P(ReaderMutationTest, EndsCleanlyOnEverySeedAndMutation)
{
    const ReaderCase& reader = GetParam();
    const ReaderRun run = RunnerFor(reader.Name);
    // Seeds made by the writers serve as material for mutations; the files below are also run
    // unchanged.
    std::vector<Bytes> seeds = WriterSeeds(reader.Name);
    for (const auto& file : FilesIn(DataFolder(reader.Folder))) {
        Bytes bytes = ReadAll(file);
        Expect(reader.Name, file.filename().string(), bytes, run);
        // The bytes are moved away here, so the unchanged run has to come first.
        seeds.push_back(std::move(bytes));
    }
    // Ends the test at once, so the mutator is never asked to work from an empty list.
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << reader.Name;
    // Each reader gets its own mutator started from the same number, so its inputs do not depend
    // on which other readers ran before.
    Mutator mutator(kMutationSeed);
    // Stops after the first failure, and does not start at all if one of the files already failed.
    for (int i = 0; i < reader.Mutations && !HasFailure(); ++i)
        Expect(reader.Name, "mutation-" + std::to_string(i),
               mutator.Next(seeds, reader.LongestInput), run);
}

// One test per row. The first row, for example, runs its files and then up to 400 mutations of at
// most 65536 bytes each.
const ReaderCase kReaders[] = {
    {"show source", "sourcefile", 400, 64 * 1024},
    {"outdated binary show", "binarysource", 400, 16 * 1024},
    {"command clipboard", "clipcommands", 1000, 16 * 1024},
    {"task clipboard", "cliptasks", 1000, 16 * 1024},
    {"wav archive", "wavarchive", 1000, 16 * 1024},
    {"wav file", "wavfile", 400, 16 * 1024},
    {"dock state", "dockstate", 1000, 4 * 1024},
    {"menu layout", "menulayout", 1000, 4 * 1024},
};

INSTANTIATE_TEST_SUITE_P(Readers, ReaderMutationTest, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                             std::string name = info.param.Name;
                             // Test names may not contain spaces, so "wav file" becomes wav_file.
                             // The names must also stay distinct after this change.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
