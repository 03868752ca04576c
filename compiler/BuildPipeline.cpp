#include "compiler/BuildPipeline.h"

#include "compiler/CommandCompilation.h"
#include "compiler/Precompiler.h"
#include "framework/core/CodePage.h"
#include "language/WhiteSpace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include "compiler/MappedFile.h"

#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace BuildText;

// The keyword that label numbering cuts a jump at.
constexpr char kGotoKeyword[] = "goto";
// A command accepted with a remark; its detail text goes with the warning.
constexpr int kCommandWarning = 1;
// Names taken by other files are skipped; this many are tried.
constexpr int kTemporaryNameAttempts = 1000;

// The folder separators that end the folder part of a path.
bool IsPathSeparator(char ch)
{
    return ch == '\\' || ch == '/' || ch == ':';
}

#ifdef _WIN32
bool ReadWholeFile(const CString& fileName, std::vector<BYTE>& bytes)
{
    CMappedFile file;
    if (!file.Open(fileName, TRUE))
        return false;
    const BYTE* data = file.GetPointer(0);
    if (data == nullptr)
        return false;
    bytes.assign(data, data + file.GetSize());
    return true;
}
#else
bool ReadWholeFile(const CString& fileName, std::vector<BYTE>& bytes)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    // Read in one piece when the size is known; a file that changes size
    // meanwhile is read to its end all the same.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0)
            bytes.reserve(static_cast<size_t>(size));
        std::rewind(file);
    }
    BYTE buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}
#endif

// The folder of temporary files: the environment's, else a fixed one.
CString TemporaryFolder()
{
#ifdef _WIN32
    const char* folder = std::getenv("TMP");
    const char* fallback = kTemporaryFolder;
    const char separator = '\\';
#else
    const char* folder = std::getenv("TMPDIR");
    const char* fallback = "/tmp";
    const char separator = '/';
#endif
    CString path = folder != nullptr && *folder != '\0' ? folder : fallback;
    if (path.Right(1) != CString(separator, 1))
        path += separator;
    return path;
}

bool FileExists(const CString& path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file != nullptr)
        std::fclose(file);
    return file != nullptr;
}

// A name no file has yet: the prefix, the process and a count.
CString TemporaryCompiledFileName()
{
    static std::atomic<int> counter{0};
    const CString folder = TemporaryFolder();
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        CString name;
        name.Format("%s%s%d_%d%s", folder, kTemporaryFilePrefix, static_cast<int>(::getpid()),
                    counter++, kCompiledFileExtension);
        if (!FileExists(name))
            return name;
    }
    return CString();
}

CString Quoted(const CString& text)
{
    return "\"" + text + "\"";
}

CString TaskValue(int index)
{
    CString value;
    value.Format(kTaskValueFormat, index);
    return value;
}

CString LowerCase(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower;
}

// The build's file error handler for its own duration; the compiler shows
// file errors through it as Output lines.
class FileErrorScope
{
public:
    FileErrorScope(CShowCompiler& compiler, CShowCompiler::FileErrorHandler handler)
        : m_compiler(compiler)
    {
        m_compiler.SetFileErrorHandler(std::move(handler));
    }
    ~FileErrorScope() { m_compiler.SetFileErrorHandler(nullptr); }
    FileErrorScope(const FileErrorScope&) = delete;
    FileErrorScope& operator=(const FileErrorScope&) = delete;

private:
    CShowCompiler& m_compiler;
};

} // namespace

CString CompiledShowFileName(const CString& sourcePath)
{
    const char* text = sourcePath.GetString();
    const int length = sourcePath.GetLength();
    int dot = -1;
    for (int i = 0; i < length; i += CodePage::CharLength(text, length, i)) {
        if (IsPathSeparator(text[i]))
            dot = -1;
        else if (text[i] == '.')
            dot = i;
    }
    return (dot >= 0 ? sourcePath.Left(dot) : sourcePath) + kCompiledFileExtension;
}

CBuildPipeline::CBuildPipeline(BuildSnapshot& snapshot, CShowCompiler& compiler,
                               BuildReporter& reporter, std::atomic<BOOL>& cancel)
    : m_snapshot(snapshot), m_compiler(compiler), m_reporter(reporter), m_cancel(cancel)
{
}

BuildOutcome CBuildPipeline::Run()
{
    FileErrorScope fileErrors(m_compiler, [this](const CString& text) {
        Output(text, BuildMessageIcon::Error, nullptr, -1, 0, CString());
    });
    m_reporter.ClearOutput();
    Log(kCheckingSyntaxPrefix + m_snapshot.Title + kCheckingSyntaxSuffix);
    Step(kInitializingAliases);
    m_aliases.RemoveAll();
    if (IsCancelled())
        return BuildOutcome::Cancelled;
    OpenImage();
    if (IsCancelled() || !AddTaskNames() || !Precompile() || !AddUserAliases() || !CompileTasks())
        return BuildOutcome::Cancelled;
    Step(kCleaningUp);
    if (IsCancelled())
        return BuildOutcome::Cancelled;
    return Finish();
}

// A step's text is made only when it is shown: most builds show none.
bool CBuildPipeline::ShowsSteps() const
{
    return m_snapshot.DetailLevel > 0;
}

void CBuildPipeline::Step(const CString& text)
{
    if (ShowsSteps())
        m_reporter.AddLog(CString(), text);
}

void CBuildPipeline::Log(const CString& text)
{
    m_reporter.AddLog(kBuildLogSource, text);
}

void CBuildPipeline::Output(const CString& text, BuildMessageIcon icon, const SnapshotTask* task,
                            int row, int column, const CString& detail)
{
    if (icon == BuildMessageIcon::Error)
        m_errorCount += 1;
    m_reporter.AddOutput(text, icon, task != nullptr ? task->Source : nullptr, row, column, detail);
}

// A show that does not fit can never be completed: once an addition is
// refused for want of room, nothing more is added and the build fails with
// the image's own message.
bool CBuildPipeline::NoteImageFull()
{
    if (!m_imageFull && m_compiler.IsImageFull()) {
        m_imageFull = true;
        Output(kShowImageFullMessage, BuildMessageIcon::Error, nullptr, -1, 0, CString());
    }
    return m_imageFull;
}

void CBuildPipeline::OpenImage()
{
    if (!m_snapshot.CompiledFileName.IsEmpty())
        m_fileName = m_snapshot.CompiledFileName;
    else if (IsNeverSavedPath(m_snapshot.PathName))
        m_fileName = TemporaryCompiledFileName();
    else
        m_fileName = CompiledShowFileName(m_snapshot.PathName);
    m_compiler.BeginImage(m_fileName);
    m_reporter.ImageOpened();
    m_compiler.SetImageHeaderValue(kShowImageFormatWord);
}

// Each task's name becomes a name record for its 0-based position and an
// alias of its 1-based task reference. A name too long for the name table
// ends this step: the later tasks get neither.
bool CBuildPipeline::AddTaskNames()
{
    Step(kAddingTaskNames);
    for (size_t i = 0; i < m_snapshot.Tasks.size() && !NoteImageFull(); ++i) {
        if (IsCancelled())
            return false;
        const SnapshotTask& task = m_snapshot.Tasks[i];
        const CString value = TaskValue(static_cast<int>(i));
        if (ShowsSteps())
            Step(kAddingTaskNamePrefix + task.Name + "\" as " + Quoted(value));
        if (m_taskNames.count(task.Name.Str()) != 0)
            Output("\"" + task.Name + kTaskExistsSuffix, BuildMessageIcon::Warning, &task, -1, 0,
                   CString());
        const int added = m_compiler.AddNameEntry(task.Name, value);
        if (added == -1) {
            Output(kCouldNotProcessTaskPrefix + task.Name + "\"", BuildMessageIcon::Error, &task,
                   -1, 0, CString());
            break;
        }
        if (!m_compiler.IsImageFull())
            m_taskNames.insert(task.Name.Str());
        m_aliases.SetAlias(LowerCase(task.Name), LowerCase(TaskValue(static_cast<int>(i) + 1)));
    }
    return true;
}

bool CBuildPipeline::Precompile()
{
    Step(kPrecompiling);
    std::vector<TaskArgRecord> records;
    CPrecompiler precompiler(m_aliases, m_cancel, m_reporter, m_tokenizer);
    if (!precompiler.Run(m_snapshot, records, &m_lineWords))
        return false;
    m_compiler.ClearTaskArgRecords();
    for (const TaskArgRecord& record : records)
        m_compiler.AddTaskArgRecord(record);
    m_precompiled = true;
    return !IsCancelled();
}

bool CBuildPipeline::AddUserAliases()
{
    Step(kAddingUserAliases);
    for (int i = 0; i < m_aliases.GetCount() && !NoteImageFull(); ++i) {
        if (IsCancelled())
            return false;
        const CAliasList::Entry& alias = m_aliases.GetAt(i);
        if (alias.Root.Left(5).Compare(kTaskRootPrefix) == 0)
            continue;
        // The line says what its alias line holds: the reporter decides
        // whether that line may be shown.
        if (ShowsSteps())
            m_reporter.AddCommandLog(
                CString(), kAddingAliasPrefix + alias.Name + "\" as " + Quoted(alias.Root),
                alias.Origin.Task, alias.Origin.Row);
        m_compiler.AddNameEntry(alias.Name, alias.Root);
    }
    return true;
}

bool CBuildPipeline::CompileTasks()
{
    Step(kCompilingTasks);
    m_taskLineWords = 0;
    for (SnapshotTask& task : m_snapshot.Tasks) {
        if (IsCancelled())
            return false;
        if (NoteImageFull())
            break;
        if (!CompileTask(task))
            return false;
        m_taskLineWords += task.Commands.size();
    }
    return true;
}

bool CBuildPipeline::CompileTask(SnapshotTask& task)
{
    if (ShowsSteps())
        Step(kAddingTaskPrefix + task.Name + "\"");
    int taskIndex = -1;
    if (m_compiler.AddTaskEntry(static_cast<unsigned>(task.Commands.size()), &taskIndex) != 0) {
        if (!NoteImageFull())
            Output(kCouldNotProcessTaskPrefix + task.Name + "\"", BuildMessageIcon::Error, &task,
                   -1, 0, CString());
        return true;
    }
    NumberLabels(task);
    return CompileCommands(task, taskIndex);
}

bool CBuildPipeline::CompileCommands(SnapshotTask& task, int taskIndex)
{
    for (size_t i = 0; i < task.Commands.size(); ++i) {
        if (IsCancelled())
            return false;
        const int position = static_cast<int>(i);
        const SnapshotCommand& command = task.Commands[i];
        // A line that lost a list for want of room is not compiled as it
        // stands; a remarked one is not compiled at all.
        if (command.ListsCut && !command.Remarked)
            ReportRejection(task, position, ListExpansionMessage(command.CutList));
        else
            ReportCommand(task, position, CompileCommand(command, taskIndex, position));
        // The message of the command that did not fit was the image's own.
        if (m_compiler.IsImageFull()) {
            m_imageFull = true;
            break;
        }
    }
    return true;
}

// A remarked command compiles as "None" and keeps its slot; a numbered jump
// or label compiles its compile text, any other line its expanded text, whose
// words precompilation has already found.
int CBuildPipeline::CompileCommand(const SnapshotCommand& command, int taskIndex, int position)
{
    const std::size_t line = m_taskLineWords + static_cast<std::size_t>(position);
    if (command.Remarked)
        return CompileLine(taskIndex, position, kRemarkedCommandTime, kRemarkedCommandText);
    if (!command.CompileText.IsEmpty() || line >= m_lineWords.GetLineCount())
        return CompileLine(taskIndex, position, command.TimeText,
                           command.CompileText.IsEmpty() ? command.Text : command.CompileText);
    return m_compiler.CompileWords(taskIndex, position, command.TimeText, command.Text,
                                   m_lineWords.GetLine(line));
}

// As CShowCompiler::CompileCommand, with the line parsed by the build's tokeniser.
int CBuildPipeline::CompileLine(int taskIndex, int position, const CString& time,
                                const CString& text)
{
    const CString trimmed = TrimmedText(text);
    m_tokenizer.Split(trimmed, m_words);
    return m_compiler.CompileWords(taskIndex, position, time, text, m_words);
}

void CBuildPipeline::ReportCommand(const SnapshotTask& task, int position, int result)
{
    if (result == kCommandRejected)
        ReportRejection(task, position, m_compiler.GetMessageText());
    else if (result == kCommandWarning)
        Output(CommandLocation(task, position) + m_compiler.GetMessageText(),
               BuildMessageIcon::Warning, &task, position, kCommandColumn,
               m_compiler.GetDetailText());
}

void CBuildPipeline::ReportRejection(const SnapshotTask& task, int position, const CString& message)
{
    Output(CommandLocation(task, position) + message, BuildMessageIcon::Error, &task, position,
           kCommandColumn, CString());
}

// "[Task "name", Command n]:  ", n counted from 1.
CString CBuildPipeline::CommandLocation(const SnapshotTask& task, int position)
{
    CString text = kCommandLocationPrefix + task.Name + kCommandLocationMiddle;
    text.AppendFormat("%d", position + 1);
    text += kCommandLocationSuffix;
    return text;
}

// A GOTO to a label of its own task is compiled as "goto" and the label
// line's position: the text before the GOTO keyword stays, the label word
// goes. The first label line of a name is the one jumped to.
void CBuildPipeline::NumberLabels(SnapshotTask& task)
{
    std::unordered_map<std::string, int> labels;
    for (size_t k = 0; k < task.Commands.size(); ++k) {
        if (task.Commands[k].IsLabel)
            labels.emplace(task.Commands[k].LabelName.Str(), static_cast<int>(k));
    }
    if (labels.empty())
        return;
    for (SnapshotCommand& command : task.Commands) {
        for (const GotoJump& jump : command.Jumps) {
            const auto label = labels.find(jump.Label.Str());
            const int keyword =
                label != labels.end() ? FindKeyword(command.Text, kGotoKeyword, jump.Ordinal) : -1;
            if (keyword < 0)
                continue;
            SnapshotCommand& target = task.Commands[static_cast<size_t>(label->second)];
            command.CompileText.Format("%s goto %d", command.Text.Left(keyword), label->second);
            target.CompileText = "label " + Quoted(target.LabelName);
            break;
        }
    }
}

BuildOutcome CBuildPipeline::Finish()
{
    // A file error is reported as an error too, but it is no error of the syntax.
    const int syntaxErrors = m_errorCount;
    const bool written = m_compiler.FinishImage();
    if (syntaxErrors > 0) {
        Log("\"" + m_snapshot.Title + kErrorsFoundSuffix);
        return BuildOutcome::Failed;
    }
    if (!written || !ReadBack())
        return BuildOutcome::NotWritten;
    Output("\"" + m_snapshot.Title + kNoErrorsOutputSuffix, BuildMessageIcon::Information, nullptr,
           -1, 0, CString());
    Log("\"" + m_snapshot.Title + kNoErrorsLogSuffix);
    return BuildOutcome::Succeeded;
}

// The copy an upload sends is the file as it lies on disk, and only when it
// holds exactly the image this build wrote: never an earlier build's file.
bool CBuildPipeline::ReadBack()
{
    const ShowImage& image = m_compiler.GetImage();
    if (ReadWholeFile(m_fileName, m_compiledCopy) && m_compiledCopy.size() == image.GetLength() &&
        std::memcmp(m_compiledCopy.data(), image.GetData(), m_compiledCopy.size()) == 0)
        return true;
    m_compiledCopy.clear();
    CString text;
    text.Format(kReadBackFailedFormat, m_fileName);
    Output(text, BuildMessageIcon::Error, nullptr, -1, 0, CString());
    return false;
}
