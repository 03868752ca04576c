// CShowCompiler: the compiler object that every open show holds. It keeps the
// working buffers of command compilation (the message buffer, the word buffer
// of the command being compiled, the table of TaskArgRecord) and the
// ShowImage that a build fills and writes as the ".qvd" file.
#pragma once

#include "compiler/OperandCursor.h"
#include "compiler/ShowImage.h"
#include "framework/core/Array.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "language/Vocabulary.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class CTask;
class CCommand;
class CParsedCommand;
class CParsedEntry;

// One argument that a command passes to a task, recorded by precompilation
// and consulted when the called task's commands use the parameter.
struct TaskArgRecord
{
    // 0-based number of the called task.
    int CalledTask = 0;
    // 0-based position of the argument among the call's arguments.
    int ParameterIndex = 0;
    CTask* CallingTask = nullptr;
    CCommand* CallingCommand = nullptr;
    OperandType ArgumentType = OperandType::None;
};

// The operand types that one position of a command accepts, as IsArgOfType
// compares them: at most kMaxListedOperandTypes, in order.
inline constexpr int kMaxListedOperandTypes = 23;

class OperandTypeList
{
public:
    OperandTypeList() = default;
    // Types past kMaxListedOperandTypes are not kept; None ends the list early.
    OperandTypeList(std::initializer_list<OperandType> types)
    {
        for (OperandType type : types) {
            if (type == OperandType::None || m_count == kMaxListedOperandTypes)
                break;
            m_types[static_cast<size_t>(m_count++)] = type;
        }
    }
    bool Contains(OperandType type) const
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_types[static_cast<size_t>(i)] == type)
                return true;
        }
        return false;
    }
    int GetCount() const { return m_count; }
    OperandType GetAt(int i) const { return m_types[static_cast<size_t>(i)]; }

private:
    std::array<OperandType, kMaxListedOperandTypes> m_types{};
    int m_count = 0;
};

inline constexpr int kCompilerMessageSize = 65536;
inline constexpr int kCompilerWordCapacity = 512;
// The room the TaskArgRecord table starts with; it grows beyond it.
inline constexpr int kTaskArgRecordCapacity = 65536;

// The text a refused block or record leaves in the message buffer.
inline constexpr char kShowImageFullMessage[] =
    "Show image full - a compiled show may not exceed 2,048,000 bytes";
// File errors of WriteImageFile; "%s" is the compiled show's file name.
inline constexpr char kImageOpenFailedFormat[] =
    "Could not open the compiled show '%s' for writing.";
inline constexpr char kImageWriteFailedFormat[] = "Could not write the compiled show '%s'.";

class CShowCompiler
{
public:
    // Shows a file error to the user. Without one installed the compiler
    // shows a message box of its own (on the host, a line on stderr).
    using FileErrorHandler = std::function<void(const CString& text)>;

    CShowCompiler();
    ~CShowCompiler();
    CShowCompiler(const CShowCompiler&) = delete;
    CShowCompiler& operator=(const CShowCompiler&) = delete;

    void SetFileErrorHandler(FileErrorHandler handler) { m_fileErrorHandler = std::move(handler); }

    // The show image. Results follow the build's conventions: see each member.
    // Opens the image for fileName with the 108-byte header; always 1.
    int BeginImage(const char* fileName);
    // Writes the format word at offset 4; always 1.
    int SetImageHeaderValue(unsigned value);
    // 0 and the record's position in the task table, or 2 and -1 when refused.
    int AddTaskEntry(unsigned commandCount, int* taskIndex);
    // The offset of the record that holds opcode and the current words (an
    // equal record is shared), or 0 when refused. The word count becomes the
    // byte length of the words.
    int FindOrAddOperandRecord(unsigned opcode);
    // The offset of the new name record; -1 when the name or value is longer
    // than 255 bytes; 2 when refused.
    int AddNameEntry(const char* name, const char* value);
    // The value length and value (no terminator) of the first record with
    // exactly this name; 0 with 255 zero bytes when none. valueOut has room
    // for 255 bytes.
    BYTE LookupNameEntry(const char* name, char* valueOut);
    void UpdateImageChecksum();
    // Checksum and file when the image is open; false when it is closed, did
    // not fit or cannot be written.
    bool FinishImage();
    // Writes the image to its file; a failure is shown through the file error handler.
    bool WriteImageFile();
    // Byte access to the open image at offset (see ShowImage::ByteAt).
    BYTE* ImageByteAt(int offset);
    // True once a block or record did not fit, until the next BeginImage; the
    // build then reports kShowImageFullMessage, and no file is written.
    bool IsImageFull() const { return m_image.IsFull(); }
    const ShowImage& GetImage() const { return m_image; }

    // Command compilation (docs/compiler.md). Each result is 0 when the
    // command is accepted (its words are in the word buffer; CompileCommand
    // has stored them) and 2 when it is rejected (the message buffer says why).
    //
    // Compiles one timed command line of the task at taskIndex (0-based
    // position in the task table) into its commandIndex-th slot.
    int CompileCommand(int taskIndex, int commandIndex, const char* timeText,
                       const char* commandText);
    // CompileCommand for a line already parsed: command is commandText as
    // CParsedCommand::SetText parses it (a build keeps the parse of its
    // precompilation), and its entries are read in place.
    int CompileParsedCommand(int taskIndex, int commandIndex, const char* timeText,
                             const char* commandText, CParsedCommand& command);
    // CompileCommand for a line whose words a build's tokeniser has found:
    // words are its records of them (CachingTokenizer::Split), read in place.
    int CompileWords(int taskIndex, int commandIndex, const char* timeText, const char* commandText,
                     std::span<const CParsedEntry* const> words);
    // The operands of the command being compiled; for any other command, its
    // entries from the first.
    OperandCursor& OperandsOf(const CParsedCommand& command);
    // The argument checkers. Each takes the operands from the front of the
    // command's operands; the command entry has already been taken.
    int CompileSet(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileWait(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileMakeUpperCase(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileMakeLowerCase(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileAddChild(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileMute(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileRead(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompileWrite(int taskIndex, int commandIndex, CParsedCommand& command);
    int CompilePortSend(int taskIndex, int commandIndex, CParsedCommand& command);
    // A line whose first word is no command keyword: a task reference there
    // is a call, stored under CommandOpcode::Call (set in opcode).
    int CompileTaskCall(int taskIndex, int commandIndex, CParsedCommand& command,
                        const CParsedEntry& commandEntry, CommandOpcode& opcode);
    // 1 when some command that calls the task passes, for the parameter, one
    // of the listed types or a PARAM of its own; 0 otherwise (also when no
    // command passes it at all).
    int IsArgOfType(int taskIndex, int parameterIndex, const OperandTypeList& types) const;

    // The message buffer: the text of the last rejection.
    const char* GetMessageText() const { return m_message; }
    // Copies text, cut to the buffer's size.
    void SetMessageText(const char* text);
    template <typename... Args> void FormatMessageText(const char* format, const Args&... args)
    {
        CString text;
        text.Format(format, args...);
        SetMessageText(text);
    }
    // printf-formats format with word as its one argument straight into the
    // buffer, cut to its size: a huge word can never overrun it.
    void FormatMessageWithWord(const char* format, const char* word);
    // The detail text that accompanies a warning.
    const char* GetDetailText() const { return m_detail; }

    // The word buffer of the command being compiled. Appending refuses
    // (false) once the buffer holds kCompilerWordCapacity words.
    void ClearWords() { m_wordCount = 0; }
    bool AppendWord(DWORD word);
    bool AppendWords(const CDWordArray& words);
    int GetWordCount() const { return m_wordCount; }
    const DWORD* GetWords() const { return m_words; }

    // The TaskArgRecord table. It grows with the show's task calls (room for
    // kTaskArgRecordCapacity records is made at once); adding always succeeds.
    void ClearTaskArgRecords();
    bool AddTaskArgRecord(const TaskArgRecord& record);
    int GetTaskArgRecordCount() const { return static_cast<int>(m_taskArgs.size()); }
    const TaskArgRecord& GetTaskArgRecord(int index) const;

private:
    bool Refused(ShowImage::AddResult result);
    int IsArgOfTypeByWalk(int taskIndex, int parameterIndex, const OperandTypeList& types) const;
    int StoreCompiledCommand(DWORD slot, DWORD storedTime, CommandOpcode opcode,
                             const char* commandText);
    // The frame of CompileParsedCommand and CompileWords, once the operands
    // are bound: owner is the command they belong to.
    int CompileOperands(int taskIndex, int commandIndex, const char* timeText,
                        const char* commandText, CParsedCommand& owner);
    void ReportFileError(const char* format);

    char m_message[kCompilerMessageSize] = {};
    char m_detail[kCompilerMessageSize] = {};
    std::vector<TaskArgRecord> m_taskArgs;
    // The argument types passed to each (called task, parameter), one bit per
    // type, so that IsArgOfType answers without walking every record. A type
    // that has no bit sends IsArgOfType back to the walk.
    std::unordered_map<ULONGLONG, ULONGLONG> m_taskArgTypes;
    bool m_taskArgTypeWithoutBit = false;
    DWORD m_words[kCompilerWordCapacity] = {};
    int m_wordCount = 0;
    ShowImage m_image;
    FileErrorHandler m_fileErrorHandler;
    OperandCursor m_operands;
    // What the cases see as the command of a line compiled from its words.
    CParsedCommand m_wordsCommand;
};
