/*
 * Turns requests to the show server into byte messages and reads fields back out of received ones.
 * Builders start from a type word and append fields in wire order, so the order of the appends is
 * the format. Those that can refuse check sizes first and leave the caller's buffer untouched on
 * failure. Readers likewise check the length before they write any output. Nothing here keeps
 * state between calls.
 */
#include "serverlink/HVXMessages.h"

#include "framework/core/CodePage.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kCompiledExtension[] = ".qvd";
constexpr char kUntitledCompiledName[] = "untitled.qvd";
constexpr std::int32_t kA003Values[] = {2, 0, 0x11, 1};
constexpr std::size_t kLogTextCountOffset = 4;
constexpr std::size_t kLogTextOffset = 5;
constexpr std::size_t kTaskIdOffset = 4;
constexpr std::size_t kTaskStateOffset = 8;

// Shifting sends the low byte first whatever the host's byte order: 0xA003 goes out as 03 A0 00
// 00.
void PutWord(HVXBytes& message, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        message.push_back(static_cast<std::uint8_t>(word >> shift));
}

void PutBytes(HVXBytes& message, std::string_view text)
{
    message.insert(message.end(), text.begin(), text.end());
}

HVXBytes Message(std::uint32_t type)
{
    HVXBytes message;
    PutWord(message, type);
    return message;
}

} // namespace

std::uint32_t HVXReadWord(const std::uint8_t* bytes)
{
    // Each byte is widened to unsigned before its shift, so a high top byte can't land in a signed
    // int's sign bit. The caller must have checked that four bytes are there.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

bool BuildLoginMessage(std::int32_t kind, std::string_view user, std::string_view password,
                       HVXBytes& message)
{
    // With the sum at most 127, each length also fits its one-byte field below.
    if (user.size() + password.size() > kHVXLongestCredentials)
        return false;
    // The negative type wraps to unsigned: -20 is 0xFFFFFFEC, sent as EC FF FF FF.
    message = Message(static_cast<std::uint32_t>(HVX_LOGIN));
    PutWord(message, static_cast<std::uint32_t>(kind));
    message.push_back(static_cast<std::uint8_t>(user.size()));
    PutBytes(message, user);
    message.push_back(static_cast<std::uint8_t>(password.size()));
    PutBytes(message, password);
    return true;
}

HVXBytes BuildMsgA003()
{
    HVXBytes message = Message(HVX_MSG_A003);
    for (std::int32_t value : kA003Values)
        PutWord(message, static_cast<std::uint32_t>(value));
    return message;
}

HVXBytes BuildMsgE000()
{
    return Message(HVX_MSG_E000);
}

HVXBytes BuildShowStopMessage()
{
    HVXBytes message = Message(HVX_SHOW_STOP);
    PutWord(message, 0);
    return message;
}

bool BuildUploadMessage(std::string_view fileName, const std::uint8_t* image, std::size_t length,
                        HVXBytes& message)
{
    constexpr std::size_t kLargest = std::numeric_limits<std::uint32_t>::max();
    // A null image is accepted only with length 0.
    if (length > kLargest || fileName.size() > kLargest || (length > 0 && image == nullptr))
        return false;
    message = Message(HVX_UPLOAD);
    // 16 is the four words: type, image length, checksum and name length.
    message.reserve(16 + fileName.size() + length);
    PutWord(message, static_cast<std::uint32_t>(length));
    // The sum covers the image alone, not the name. It must stay at offset 8, after the length at
    // 4, because the upload's log line reads both from there.
    PutWord(message, HVXByteSum(image, length));
    PutWord(message, static_cast<std::uint32_t>(fileName.size()));
    PutBytes(message, fileName);
    if (length > 0)
        message.insert(message.end(), image, image + length);
    return true;
}

HVXBytes BuildUtilizeMessage(std::string_view fileName)
{
    HVXBytes message = Message(HVX_UTILIZE);
    PutWord(message, static_cast<std::uint32_t>(fileName.size()));
    PutBytes(message, fileName);
    return message;
}

bool BuildStartStopTaskMessage(std::string_view taskName, bool start, HVXBytes& message)
{
    // A 256-character name would otherwise wrap to a length byte of 0.
    if (taskName.size() > kHVXLongestTaskName)
        return false;
    message = Message(HVX_START_STOP_TASK);
    message.push_back(start ? 1 : 0);
    message.push_back(static_cast<std::uint8_t>(taskName.size()));
    PutBytes(message, taskName);
    return true;
}

bool BuildExecuteCommandMessage(std::string_view taskName, std::int32_t commandIndex,
                                HVXBytes& message)
{
    if (taskName.size() > kHVXLongestTaskName)
        return false;
    message = Message(HVX_EXECUTE_COMMAND);
    message.push_back(static_cast<std::uint8_t>(taskName.size()));
    PutBytes(message, taskName);
    // The index has no fixed offset: after a 5-character name it starts at byte 10.
    PutWord(message, static_cast<std::uint32_t>(commandIndex));
    return true;
}

std::uint32_t HVXByteSum(const std::uint8_t* bytes, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += bytes[i];
    return sum;
}

// Only the file name, after the last backslash, has an extension: a '.' in a
// folder name is none. A path that is nothing but an extension is untitled.
// The path is walked by characters, as the compiled file is named: the trail
// byte of a double-byte character may be 0x5C, which is no backslash there.
std::string HVXUploadFileName(std::string_view pathName)
{
    // CharLength counts in int, so the scan length is capped to fit one.
    const int length = static_cast<int>(std::min<std::size_t>(
        pathName.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
    std::size_t nameStart = 0;
    std::size_t dot = std::string_view::npos;
    for (int i = 0; i < length; i += CodePage::CharLength(pathName.data(), length, i)) {
        const auto at = static_cast<std::size_t>(i);
        if (pathName[at] == '\\') {
            nameStart = at + 1;
            // Forgets a folder's dot: "C:\a.b\show" gives "show.qvd".
            dot = std::string_view::npos;
        } else if (pathName[at] == '.') {
            dot = at;
        }
    }
    const std::string name(pathName.substr(nameStart));
    if (dot == std::string_view::npos)
        return name + kCompiledExtension;
    if (dot == 0)
        return kUntitledCompiledName;
    // Both positions count from the path's start, hence the subtraction. For "C:\shows\a.b.txt"
    // the name starts at 9 and the last dot is at 12, so "a.b" is kept and "a.b.qvd" returned.
    return name.substr(0, dot - nameStart) + kCompiledExtension;
}

bool ReadLogText(const std::uint8_t* message, std::size_t length, std::string& text)
{
    if (length <= kLogTextCountOffset)
        return false;
    const std::size_t count = message[kLogTextCountOffset];
    // In an 8-byte message 3 bytes follow the count, so a count of 10 yields 3 characters. A
    // 5-byte message gives an empty text and still succeeds.
    const std::size_t available = length - std::min(length, kLogTextOffset);
    text.assign(reinterpret_cast<const char*>(message) + std::min(length, kLogTextOffset),
                std::min(count, available));
    return true;
}

bool ReadTaskState(const std::uint8_t* message, std::size_t length, int& taskId, int& state)
{
    if (length <= kTaskStateOffset)
        return false;
    // The id is a position from 0 and one byte on the wire; only the state has a sign.
    taskId = message[kTaskIdOffset];
    // 0xFF becomes -1, which equals kHVXNoTaskState.
    state = static_cast<std::int8_t>(message[kTaskStateOffset]);
    return true;
}
