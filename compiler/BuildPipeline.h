// CBuildPipeline: one build of a show, from its snapshot to the compiled show
// file and the copy of it that an upload sends. It rebuilds the aliases from
// the task names and the alias lines, precompiles, numbers the labels of each
// task, compiles every command into the show image, reports each rejected
// command, writes the ".qvd" file and reads it back.
//
// The pipeline runs on the compile thread and touches nothing but the
// snapshot, the compiler and the reporter. It reads the cancel flag before
// every step, task and command, and stops at once when it is set.
#pragma once

#include "compiler/AliasList.h"
#include "compiler/BuildReporter.h"
#include "compiler/BuildSnapshot.h"
#include "compiler/CachingTokenizer.h"
#include "compiler/ShowCompiler.h"

#include <atomic>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The texts of a build, exactly as the Output and Log bars show them.
namespace BuildText {
inline constexpr char kCheckingSyntaxPrefix[] = "Checking Syntax for \"";
inline constexpr char kCheckingSyntaxSuffix[] = "\"...";
inline constexpr char kInitializingAliases[] = "  Initializing Alias List";
inline constexpr char kAddingTaskNames[] = "  Adding Task Names as Aliases";
inline constexpr char kAddingTaskNamePrefix[] = "    Adding Task Name \"";
inline constexpr char kPrecompiling[] = "  Precompiling Commands";
inline constexpr char kAddingUserAliases[] = "  Adding User-Defined Aliases";
inline constexpr char kAddingAliasPrefix[] = "    Adding Alias \"";
inline constexpr char kCompilingTasks[] = "  Compiling Tasks";
inline constexpr char kAddingTaskPrefix[] = "    Adding Task \"";
inline constexpr char kCleaningUp[] = "  Cleaning Up...";
inline constexpr char kTaskExistsSuffix[] = "\" - Task already exists";
inline constexpr char kCouldNotProcessTaskPrefix[] = "Could not process task \"";
inline constexpr char kCommandLocationPrefix[] = "[Task \"";
inline constexpr char kCommandLocationMiddle[] = "\", Command ";
inline constexpr char kCommandLocationSuffix[] = "]:  ";
inline constexpr char kErrorsFoundSuffix[] = "\" errors were found in the syntax!";
inline constexpr char kNoErrorsOutputSuffix[] = "\" - no errors found in the syntax";
inline constexpr char kNoErrorsLogSuffix[] = "\" no errors found in the syntax";
// The written file could not be read back, or is not what was written;
// "%s" is the compiled show's file name.
inline constexpr char kReadBackFailedFormat[] = "Could not read back the compiled show '%s'.";
} // namespace BuildText

// A task name stands for the 0-based task in the name table ("task:0" for
// the first) and for the 1-based task reference as an alias ("task:1").
inline constexpr char kTaskValueFormat[] = "task:%d";
// The roots of task-name aliases; such aliases get no name record of their own.
inline constexpr char kTaskRootPrefix[] = "task:";
// What a remarked command compiles as, so that it keeps its slot.
inline constexpr char kRemarkedCommandText[] = "None";
inline constexpr char kRemarkedCommandTime[] = "00:00:00:01";
inline constexpr char kCompiledFileExtension[] = ".qvd";
// A show never saved compiles into a unique temporary file with this prefix,
// in this folder when the environment names no temporary folder.
inline constexpr char kTemporaryFilePrefix[] = "Quivane";
inline constexpr char kTemporaryFolder[] = "C:\\WINDOWS\\TEMP";
// The Output bar's column of a command's line.
inline constexpr int kCommandColumn = 2;

// The compiled show file of a source path: the path with the extension of its
// file name replaced by ".qvd", or with ".qvd" appended when the file name has
// no extension. Only the file name is looked at: a dot in a folder name is no
// extension. The one rule for the build and for File/Save's removal of a stale file.
CString CompiledShowFileName(const CString& sourcePath);
// A source path too short to name a file: the show has never been saved.
inline bool IsNeverSavedPath(const CString& sourcePath)
{
    return sourcePath.GetLength() < 2;
}

enum class BuildOutcome
{
    Succeeded,
    Failed,
    // The syntax is right, but the compiled show file could not be written
    // or read back: a check of the syntax must not say it failed.
    NotWritten,
    Cancelled,
};

class CBuildPipeline
{
public:
    CBuildPipeline(BuildSnapshot& snapshot, CShowCompiler& compiler, BuildReporter& reporter,
                   std::atomic<BOOL>& cancel);

    // The whole build. Succeeded only when no command was rejected and the
    // file was written and read back unchanged; Cancelled as soon as the
    // cancel flag is seen (precompilation sets it when an alias recurses).
    BuildOutcome Run();

    // The aliases the build rebuilt: the task names, then the alias lines.
    const CAliasList& GetAliases() const { return m_aliases; }
    // True once precompilation has run to its end.
    bool IsPrecompiled() const { return m_precompiled; }
    // The compiled show file as read back; empty unless the build succeeded.
    const std::vector<BYTE>& GetCompiledCopy() const { return m_compiledCopy; }
    const CString& GetFileName() const { return m_fileName; }
    int GetErrorCount() const { return m_errorCount; }

private:
    bool IsCancelled() const { return m_cancel != FALSE; }
    bool ShowsSteps() const;
    void Step(const CString& text);
    void Log(const CString& text);
    void Output(const CString& text, BuildMessageIcon icon, const SnapshotTask* task, int row,
                int column, const CString& detail);
    bool NoteImageFull();
    void OpenImage();
    bool AddTaskNames();
    bool Precompile();
    bool AddUserAliases();
    bool CompileTasks();
    bool CompileTask(SnapshotTask& task);
    bool CompileCommands(SnapshotTask& task, int taskIndex);
    int CompileCommand(const SnapshotCommand& command, int taskIndex, int position);
    int CompileLine(int taskIndex, int position, const CString& time, const CString& text);
    void ReportCommand(const SnapshotTask& task, int position, int result);
    void ReportRejection(const SnapshotTask& task, int position, const CString& message);
    static CString CommandLocation(const SnapshotTask& task, int position);
    void NumberLabels(SnapshotTask& task);
    BuildOutcome Finish();
    bool ReadBack();

    BuildSnapshot& m_snapshot;
    CShowCompiler& m_compiler;
    BuildReporter& m_reporter;
    std::atomic<BOOL>& m_cancel;
    CAliasList m_aliases;
    // Parses every line of the build, precompilation and compile alike.
    CachingTokenizer m_tokenizer;
    // The words of every command's expanded text, in show order, from
    // precompilation, and where the task being compiled begins among them.
    LineWords m_lineWords;
    // The words of a line that precompilation did not leave as it is compiled.
    CachingTokenizer::WordEntries m_words;
    std::size_t m_taskLineWords = 0;
    CString m_fileName;
    std::vector<BYTE> m_compiledCopy;
    // The task names entered in the name table, to warn about a name twice.
    std::unordered_set<std::string> m_taskNames;
    int m_errorCount = 0;
    bool m_precompiled = false;
    // The image has no room left: nothing more is added, and that was reported.
    bool m_imageFull = false;
};
