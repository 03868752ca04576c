// Small shows for the build tests, a reporter that keeps every line it is
// given, and a private folder for the compiled files.
//
//   BuildSnapshot show = build_test::MakeShow({{"Main", {"LABEL top", "#GOTO top"}}});
//   build_test::CapturingReporter reporter;   // "#" marks a remarked line
#pragma once

#include "compiler/BuildPipeline.h"
#include "compiler/BuildReporter.h"
#include "compiler/BuildSnapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace build_test {

struct TaskLines
{
    const char* Name;
    std::vector<std::string> Lines;
};

// Command i of a task is timed at frame i + 1; a line that starts with "#" is
// remarked. Each task gets an address of its own as its source: the build
// only hands it on, so a made-up one shows where it went.
inline BuildSnapshot MakeShow(std::initializer_list<TaskLines> tasks, const char* title = "Show",
                              const char* path = "")
{
    BuildSnapshot snapshot;
    snapshot.Title = title;
    snapshot.PathName = path;
    for (const TaskLines& task : tasks) {
        SnapshotTask& copy = snapshot.Tasks.emplace_back();
        copy.Name = task.Name;
        copy.Source = reinterpret_cast<CTask*>(std::uintptr_t{0x1000} * snapshot.Tasks.size());
        int frame = 1;
        for (const std::string& line : task.Lines) {
            SnapshotCommand& command = copy.Commands.emplace_back();
            command.Remarked = !line.empty() && line[0] == '#';
            command.CommandText = command.Remarked ? line.substr(1).c_str() : line.c_str();
            command.TimeText.Format("00:00:00:%2.2d", frame++);
        }
    }
    return snapshot;
}

inline const char* IconLetter(BuildMessageIcon icon)
{
    switch (icon) {
    case BuildMessageIcon::Information:
        return "I";
    case BuildMessageIcon::Warning:
        return "W";
    case BuildMessageIcon::Error:
        break;
    }
    return "E";
}

// Output lines as "icon|text|row|column" (the task is checked apart), Log
// lines as "source|text".
class CapturingReporter : public BuildReporter
{
public:
    void ClearOutput() override
    {
        Output.clear();
        Tasks.clear();
        Clears += 1;
    }
    void AddOutput(const CString& text, BuildMessageIcon icon, CTask* task, int row, int column,
                   const CString& detail) override
    {
        Output.push_back(std::string(IconLetter(icon)) + "|" + text.GetString() + "|" +
                         std::to_string(row) + "|" + std::to_string(column) +
                         (detail.IsEmpty() ? "" : "|" + detail.Str()));
        Tasks.push_back(task);
    }
    void AddLog(const CString& source, const CString& text) override
    {
        Log.push_back(source.Str() + "|" + text.Str());
        if (OnLog)
            OnLog(text.Str());
    }
    void ImageOpened() override
    {
        ImagesOpened += 1;
        if (OnImageOpened)
            OnImageOpened();
    }

    std::vector<std::string> Output;
    std::vector<CTask*> Tasks;
    std::vector<std::string> Log;
    int Clears = 0;
    int ImagesOpened = 0;
    std::function<void(const std::string&)> OnLog;
    std::function<void()> OnImageOpened;
};

// A folder of its own for one test, removed with what it holds.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        static int counter = 0;
#ifdef _WIN32
        char base[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, base);
        m_path = std::string(base) + "qvbuild" + std::to_string(::GetCurrentProcessId()) + "_" +
                 std::to_string(counter++);
        ::CreateDirectoryA(m_path.c_str(), nullptr);
#else
        m_path = "/tmp/qvbuild" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        ::mkdir(m_path.c_str(), 0700);
#endif
    }
    ~TemporaryFolder()
    {
        for (const std::string& file : m_files) {
            MakeWritable(file);
            std::remove(file.c_str());
        }
#ifdef _WIN32
        ::RemoveDirectoryA(m_path.c_str());
#else
        ::rmdir(m_path.c_str());
#endif
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The path of a file in the folder, removed with it.
    std::string File(const std::string& name)
    {
        const std::string path = m_path + Separator() + name;
        m_files.push_back(path);
        m_files.push_back(path + ".tmp");
        return path;
    }

    static const char* Separator()
    {
#ifdef _WIN32
        return "\\";
#else
        return "/";
#endif
    }

    static void MakeWritable(const std::string& path)
    {
#ifdef _WIN32
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
#else
        ::chmod(path.c_str(), 0600);
#endif
    }

    static void MakeReadOnly(const std::string& path)
    {
#ifdef _WIN32
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
#else
        ::chmod(path.c_str(), 0400);
#endif
    }

private:
    std::string m_path;
    std::vector<std::string> m_files;
};

inline bool ReadFileBytes(const std::string& path, std::vector<BYTE>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    int ch = 0;
    while ((ch = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<BYTE>(ch));
    std::fclose(file);
    return true;
}

inline void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline bool FileExists(const std::string& path)
{
    std::vector<BYTE> bytes;
    return ReadFileBytes(path, bytes);
}

// One build of a snapshot, start to end. The compiler lives on the heap: its
// message buffers are too big for a test's stack.
struct BuildRun
{
    explicit BuildRun(BuildSnapshot& snapshot)
        : CompilerObject(std::make_unique<CShowCompiler>()), Compiler(*CompilerObject),
          Pipeline(snapshot, Compiler, Reporter, Cancel)
    {
    }
    BuildOutcome Run() { return Outcome = Pipeline.Run(); }

    std::unique_ptr<CShowCompiler> CompilerObject;
    CShowCompiler& Compiler;
    CapturingReporter Reporter;
    std::atomic<BOOL> Cancel{FALSE};
    CBuildPipeline Pipeline;
    BuildOutcome Outcome = BuildOutcome::Failed;
};

} // namespace build_test
