// CTime: a moment as a 64-bit count of seconds since 1970 (UTC), shown in
// local time.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <compare>
#include <ctime>

#ifdef _WIN32
struct _FILETIME;
#endif

class CTime
{
public:
    CTime() = default;
    explicit CTime(LONGLONG time) : m_time(time) {}
    // A local date and time; raises CInvalidArgException when it does not exist.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
#ifdef _WIN32
    explicit CTime(const _FILETIME& fileTime);
#endif

    // <windows.h> turns GetCurrentTime() into GetTickCount() wherever it is
    // included first; both spellings give the current time here.
#pragma push_macro("GetCurrentTime")
#undef GetCurrentTime
    static CTime GetCurrentTime();
    static CTime GetTickCount()
    {
        return GetCurrentTime();
    }
#pragma pop_macro("GetCurrentTime")

    LONGLONG GetTime() const
    {
        return m_time;
    }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;

    // strftime formatting in local time (Format) or UTC (FormatGmt), with the
    // C locale's names: "%B %d, %Y - %H:%M:%S" gives "March 05, 2024 - 09:07:03".
    CString Format(LPCTSTR pszFormat) const;
    CString FormatGmt(LPCTSTR pszFormat) const;

    friend bool operator==(CTime a, CTime b)
    {
        return a.m_time == b.m_time;
    }
    friend auto operator<=>(CTime a, CTime b)
    {
        return a.m_time <=> b.m_time;
    }
    friend LONGLONG operator-(CTime a, CTime b)
    {
        return a.m_time - b.m_time;
    }

private:
    std::tm LocalParts() const;

    LONGLONG m_time = 0;
};
