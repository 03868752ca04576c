/*
 * Gives the build one interface to the show image, the word buffer of the current command, the
 * message buffer and the table of task arguments. Words gathered with AppendWord and AppendWords
 * go into the image through FindOrAddOperandRecord, and the image's answers are turned into the
 * build's number codes. An addition refused for want of room leaves its text in the message
 * buffer, while a file that cannot be opened or written goes to the file error handler. Argument
 * records are kept twice, as a list and as type bits per called task and parameter, so that
 * IsArgOfType can usually answer with one lookup.
 */
#include "compiler/ShowCompiler.h"

#include "framework/core/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The owner of the compiler has not said how to show a file error: the user
// must still learn that the compiled show was not written.
void ShowFileErrorByDefault(const CString& text)
{
#ifdef _WIN32
    ::MessageBoxA(nullptr, text, "Quivane", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
#else
    std::fprintf(stderr, "%s\n", text.GetString());
#endif
}

// The argument types of one (called task, parameter) are kept as bits.
constexpr int kTypeBits = 64;

ULONGLONG TaskArgKey(int taskIndex, int parameterIndex)
{
    // The casts to DWORD keep a negative index from spreading its sign into the other half. Task
    // 2, parameter 3 gives 0x0000000200000003.
    return (ULONGLONG(static_cast<DWORD>(taskIndex)) << 32) | static_cast<DWORD>(parameterIndex);
}

// Must hold before TypeBit is used on a recorded or listed type: a shift by a negative count or by
// 64 and more is undefined.
bool HasTypeBit(OperandType type)
{
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kTypeBits;
}

ULONGLONG TypeBit(OperandType type)
{
    return ULONGLONG(1) << static_cast<int>(type);
}

} // namespace

CShowCompiler::CShowCompiler()
{
    m_taskArgs.reserve(kTaskArgRecordCapacity);
}

CShowCompiler::~CShowCompiler() = default;

int CShowCompiler::BeginImage(const char* fileName)
{
    m_image.Begin(fileName != nullptr ? fileName : "");
    return 1;
}

int CShowCompiler::SetImageHeaderValue(unsigned value)
{
    m_image.SetFormatWord(value);
    return 1;
}

// True when the image refused an addition; a refusal for want of room leaves
// its message for the build.
bool CShowCompiler::Refused(ShowImage::AddResult result)
{
    if (result == ShowImage::AddResult::Full)
        SetMessageText(kShowImageFullMessage);
    // TooLong also counts as refused but leaves the message buffer as it was.
    return result != ShowImage::AddResult::Stored;
}

int CShowCompiler::AddTaskEntry(unsigned commandCount, int* taskIndex)
{
    ShowImage::Placement placement;
    if (Refused(m_image.AddTaskRecord(commandCount, placement))) {
        *taskIndex = -1;
        return 2;
    }
    *taskIndex = placement.Position;
    return 0;
}

int CShowCompiler::FindOrAddOperandRecord(unsigned opcode)
{
    // A count outside the buffer (a second call without new words) cannot name words.
    if (m_wordCount < 0 || m_wordCount > kCompilerWordCapacity)
        return 0;
    // From here the count is in bytes: 3 words become 12. ClearWords must run before the words of
    // the next command are appended.
    m_wordCount *= 4;
    ShowImage::Placement placement;
    if (Refused(m_image.FindOrAddOperandRecord(opcode, m_words, m_wordCount, placement)))
        return 0;
    return static_cast<int>(placement.Record);
}

int CShowCompiler::AddNameEntry(const char* name, const char* value)
{
    ShowImage::Placement placement;
    const ShowImage::AddResult result = m_image.AddNameRecord(name, value, placement);
    // Tested before Refused, which would turn this result into 2 as well.
    if (result == ShowImage::AddResult::TooLong)
        return -1;
    return Refused(result) ? 2 : static_cast<int>(placement.Record);
}

BYTE CShowCompiler::LookupNameEntry(const char* name, char* valueOut)
{
    return m_image.LookupName(name, valueOut);
}

void CShowCompiler::UpdateImageChecksum()
{
    m_image.UpdateChecksum();
}

bool CShowCompiler::FinishImage()
{
    if (!m_image.IsOpen())
        return false;
    // The checksum has to be brought up to date after the last change to the image and before its
    // bytes are written.
    UpdateImageChecksum();
    return WriteImageFile();
}

bool CShowCompiler::WriteImageFile()
{
    switch (m_image.WriteToFile()) {
    case ShowImage::WriteResult::Written:
        return true;
    case ShowImage::WriteResult::CannotOpen:
        ReportFileError(kImageOpenFailedFormat);
        return false;
    case ShowImage::WriteResult::CannotWrite:
        ReportFileError(kImageWriteFailedFormat);
        return false;
    // Neither result reaches the file error handler; the caller learns of it only through false.
    case ShowImage::WriteResult::NotOpen:
    case ShowImage::WriteResult::Full:
        break;
    }
    return false;
}

void CShowCompiler::ReportFileError(const char* format)
{
    CString text;
    text.Format(format, m_image.GetFileName());
    if (m_fileErrorHandler)
        m_fileErrorHandler(text);
    else
        ShowFileErrorByDefault(text);
}

BYTE* CShowCompiler::ImageByteAt(int offset)
{
    return m_image.ByteAt(offset);
}

void CShowCompiler::SetMessageText(const char* text)
{
    // Leaves one byte for the terminator, so a text of 70000 bytes keeps its first 65535. The text
    // must not lie inside m_message, because memcpy does not allow overlap.
    const size_t length = std::min(std::strlen(text), size_t(kCompilerMessageSize - 1));
    std::memcpy(m_message, text, length);
    m_message[length] = '\0';
}

bool CShowCompiler::AppendWord(DWORD word)
{
    if (m_wordCount < 0 || m_wordCount >= kCompilerWordCapacity)
        return false;
    m_words[m_wordCount++] = word;
    return true;
}

// Takes all the words or none: with 510 words held, an array of 3 is refused and the buffer stays
// unchanged.
bool CShowCompiler::AppendWords(const CDWordArray& words)
{
    const INT_PTR count = words.GetSize();
    if (m_wordCount < 0 || count > kCompilerWordCapacity - m_wordCount)
        return false;
    for (INT_PTR i = 0; i < count; ++i)
        m_words[m_wordCount++] = words.GetAt(i);
    return true;
}

int CShowCompiler::IsArgOfType(int taskIndex, int parameterIndex,
                               const OperandTypeList& types) const
{
    // A single record whose type has no bit sends every query to the walk, until
    // ClearTaskArgRecords.
    if (m_taskArgTypeWithoutBit)
        return IsArgOfTypeByWalk(taskIndex, parameterIndex, types);
    const auto found = m_taskArgTypes.find(TaskArgKey(taskIndex, parameterIndex));
    if (found == m_taskArgTypes.end())
        return 0;
    // A caller that passes its own parameter defers the test to its callers.
    if ((found->second & TypeBit(OperandType::Param)) != 0)
        return 1;
    // For example, recorded types numbered 3 and 5 give the mask 0x28, and a listed type 5 matches
    // through 0x20. A listed type without a bit can be skipped, since no record holds one here.
    for (int i = 0; i < types.GetCount(); ++i) {
        const OperandType type = types.GetAt(i);
        if (HasTypeBit(type) && (found->second & TypeBit(type)) != 0)
            return 1;
    }
    return 0;
}

int CShowCompiler::IsArgOfTypeByWalk(int taskIndex, int parameterIndex,
                                     const OperandTypeList& types) const
{
    for (const TaskArgRecord& record : m_taskArgs) {
        if (record.CalledTask != taskIndex || record.ParameterIndex != parameterIndex)
            continue;
        if (record.ArgumentType == OperandType::Param || types.Contains(record.ArgumentType))
            return 1;
    }
    return 0;
}

// The list, the bits and the flag describe the same records and must be reset together.
void CShowCompiler::ClearTaskArgRecords()
{
    m_taskArgs.clear();
    m_taskArgTypes.clear();
    m_taskArgTypeWithoutBit = false;
}

bool CShowCompiler::AddTaskArgRecord(const TaskArgRecord& record)
{
    m_taskArgs.push_back(record);
    if (HasTypeBit(record.ArgumentType))
        m_taskArgTypes[TaskArgKey(record.CalledTask, record.ParameterIndex)] |=
            TypeBit(record.ArgumentType);
    else
        m_taskArgTypeWithoutBit = true;
    return true;
}

// Throws for an index outside the table. The reference may dangle after the next AddTaskArgRecord,
// which can move the records.
const TaskArgRecord& CShowCompiler::GetTaskArgRecord(int index) const
{
    if (index < 0 || index >= GetTaskArgRecordCount())
        AfxThrowInvalidArgException();
    return m_taskArgs[static_cast<size_t>(index)];
}
