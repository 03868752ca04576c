// HVXMessages: the show-server protocol's message table. Each message is the
// payload of one binary frame and begins with a 32-bit type word; integers are
// little-endian and texts are ANSI bytes with a length in front and no zero.
// The builders write whole messages; the readers check every received byte
// against the message's length before they read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using HVXBytes = std::vector<std::uint8_t>;

// Type words.
constexpr std::int32_t HVX_LOGIN = -20;
constexpr std::int32_t HVX_LOGIN_REPLY = -21;
constexpr std::uint32_t HVX_MSG_A003 = 0xA003;
constexpr std::uint32_t HVX_MSG_E000 = 0xE000;
constexpr std::uint32_t HVX_LOG_TEXT = 1;
constexpr std::uint32_t HVX_STATUS = 3;
constexpr std::uint32_t HVX_TASK_STATE = 0xA002;
constexpr std::uint32_t HVX_SHOW_STOP = 0xFFF;
constexpr std::uint32_t HVX_UPLOAD = 0x1000;
constexpr std::uint32_t HVX_UTILIZE = 0x2000;
constexpr std::uint32_t HVX_START_STOP_TASK = 0xB000;
constexpr std::uint32_t HVX_EXECUTE_COMMAND = 0xB001;

// The login kind the editor sends, and the longest user name and password
// together that the login carries.
constexpr std::int32_t kHVXLoginKind = 10;
constexpr std::size_t kHVXLongestCredentials = 127;
// A task name travels with a one-byte length.
constexpr std::size_t kHVXLongestTaskName = 255;
// The server state meaning "none known, not running".
constexpr int kHVXNoTaskState = -1;

std::uint32_t HVXReadWord(const std::uint8_t* bytes);

// False (nothing built) when user and password together are too long.
bool BuildLoginMessage(std::int32_t kind, std::string_view user, std::string_view password,
                       HVXBytes& message);
HVXBytes BuildMsgA003();
HVXBytes BuildMsgE000();
HVXBytes BuildShowStopMessage();
// False when the image or name is too long for the 32-bit length fields.
bool BuildUploadMessage(std::string_view fileName, const std::uint8_t* image, std::size_t length,
                        HVXBytes& message);
HVXBytes BuildUtilizeMessage(std::string_view fileName);
// False (nothing built) for a task name longer than a one-byte length carries.
bool BuildStartStopTaskMessage(std::string_view taskName, bool start, HVXBytes& message);
bool BuildExecuteCommandMessage(std::string_view taskName, std::int32_t commandIndex,
                                HVXBytes& message);

// The upload checksum: the sum of the bytes, each 0 to 255, modulo 2^32.
std::uint32_t HVXByteSum(const std::uint8_t* bytes, std::size_t length);
// The name a compiled show travels under: the path's file name with its
// extension replaced by ".qvd" (appended when it has none).
std::string HVXUploadFileName(std::string_view pathName);

// HVX_LOG_TEXT: the text, cut at the end of the message when its count runs
// past it. False for a message too short to hold the count.
bool ReadLogText(const std::uint8_t* message, std::size_t length, std::string& text);
// HVX_TASK_STATE: the task id (0 to 255) and the state (-1: none). False for
// a message shorter than 9 bytes.
bool ReadTaskState(const std::uint8_t* message, std::size_t length, int& taskId, int& state);
