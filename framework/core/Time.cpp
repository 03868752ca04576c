/*
 * Converts between a count of seconds since 1970 and calendar fields or text. Every constructor
 * reduces its input to that count in m_time, the only state kept, so each field getter breaks it
 * down afresh through LocalParts. BrokenDown is the single place where the platform's conversion
 * is chosen; it serves LocalParts, which throws on failure, and Formatted, which answers failure
 * with empty text.
 */
#include "framework/core/Time.h"

#include "framework/core/Exception.h"

#include <ctime>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// The CTime member of this name is meant, not the system's macro.
#undef GetCurrentTime
#endif

namespace {

// Formatted times are short; a format that yields nothing within this many
// bytes yields the empty text.
constexpr std::size_t kMaxFormattedLength = 1024;
// Seconds between 1601 (FILETIME) and 1970, and FILETIME ticks per second.
constexpr LONGLONG kFileTimeEpochOffset = 11644473600LL;
constexpr LONGLONG kFileTimeTicksPerSecond = 10000000LL;

// The _s functions take the result first and return an error number, while the _r functions take
// it last and return a pointer; both outcomes are reduced to true for success.
bool BrokenDown(LONGLONG time, bool local, std::tm& parts)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
#ifdef _WIN32
    return (local ? localtime_s(&parts, &seconds) : gmtime_s(&parts, &seconds)) == 0;
#else
    return (local ? localtime_r(&seconds, &parts) : gmtime_r(&seconds, &parts)) != nullptr;
#endif
}

CString Formatted(LONGLONG time, bool local, LPCTSTR pszFormat)
{
    std::tm parts{};
    if (pszFormat == nullptr || *pszFormat == '\0' || !BrokenDown(time, local, parts))
        return CString();
    for (std::size_t size = 64; size <= kMaxFormattedLength; size *= 2) {
        std::vector<char> buffer(size);
        // strftime returns 0 when the text does not fit, so the buffer doubles from 64 up to 1024
        // bytes before the loop gives up.
        const std::size_t length = std::strftime(buffer.data(), size, pszFormat, &parts);
        if (length > 0)
            return CString(buffer.data(), static_cast<int>(length));
    }
    return CString();
}

} // namespace

// The local calendar's fields are checked, not normalised: 31 February is refused.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 ||
        nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    std::tm parts{};
    parts.tm_year = nYear - 1900;
    parts.tm_mon = nMonth - 1;
    parts.tm_mday = nDay;
    parts.tm_hour = nHour;
    parts.tm_min = nMin;
    parts.tm_sec = nSec;
    // -1 lets mktime work out whether daylight saving applies.
    parts.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&parts);
    // mktime rolls 31 February over to 2 or 3 March, so a changed day reveals a date that does not
    // exist.
    if (seconds == static_cast<std::time_t>(-1) || parts.tm_mday != nDay)
        AfxThrowInvalidArgException();
    m_time = static_cast<LONGLONG>(seconds);
}

#ifdef _WIN32
CTime::CTime(const _FILETIME& fileTime)
{
    const LONGLONG ticks = (static_cast<LONGLONG>(fileTime.dwHighDateTime) << 32) |
                           static_cast<LONGLONG>(fileTime.dwLowDateTime);
    // For example, 116444736000000000 ticks / 10000000 - 11644473600 gives 0, the start of 1970.
    // Fractions of a second are dropped.
    m_time = ticks / kFileTimeTicksPerSecond - kFileTimeEpochOffset;
}
#endif

CTime CTime::GetCurrentTime()
{
    return CTime(static_cast<LONGLONG>(std::time(nullptr)));
}

std::tm CTime::LocalParts() const
{
    std::tm parts{};
    if (!BrokenDown(m_time, true, parts))
        AfxThrowInvalidArgException();
    return parts;
}

int CTime::GetYear() const
{
    return LocalParts().tm_year + 1900;
}

int CTime::GetMonth() const
{
    return LocalParts().tm_mon + 1;
}

int CTime::GetDay() const
{
    return LocalParts().tm_mday;
}

int CTime::GetHour() const
{
    return LocalParts().tm_hour;
}

int CTime::GetMinute() const
{
    return LocalParts().tm_min;
}

int CTime::GetSecond() const
{
    return LocalParts().tm_sec;
}

int CTime::GetDayOfWeek() const
{
    return LocalParts().tm_wday + 1;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    return Formatted(m_time, true, pszFormat);
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    return Formatted(m_time, false, pszFormat);
}
