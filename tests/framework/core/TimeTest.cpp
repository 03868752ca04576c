/*
 * Checks that CTime builds a time from calendar fields, formats it and gives the fields back,
 * refuses dates outside the calendar or its range, and compares and subtracts times. On Windows it
 * also converts from FILETIME and copes with a macro of windows.h.
 */
#include "framework/core/Time.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(TimeTest, LogFormatSpellsTheMonthAndPadsEveryField)
{
    const CTime time(2024, 3, 5, 9, 7, 3);
    EXPECT_STREQ(time.Format("%B %d, %Y - %H:%M:%S"), "March 05, 2024 - 09:07:03");
    EXPECT_EQ(time.GetYear(), 2024);
    EXPECT_EQ(time.GetMonth(), 3);
    EXPECT_EQ(time.GetDay(), 5);
    EXPECT_EQ(time.GetHour(), 9);
    EXPECT_EQ(time.GetMinute(), 7);
    EXPECT_EQ(time.GetSecond(), 3);
    // Days of the week count from Sunday as 1, so Tuesday is 3.
    EXPECT_EQ(time.GetDayOfWeek(), 3) << "a Tuesday";
    // The GMT form keeps the expected text independent of the machine's time zone.
    EXPECT_STREQ(CTime(0).FormatGmt("%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
    EXPECT_STREQ(time.Format(""), "");
}

TEST(TimeTest, DatesThatDoNotExistAreRefused)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
    };
    // 2023 has no 29 February while 2024 does, as checked below the loop; hours end at 23.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {1899, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(RaisesFrameworkException(
            RUNTIME_CLASS(CInvalidArgException),
            [&] { CTime(c.year, c.month, c.day, c.hour, c.minute, c.second); }))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    }
    EXPECT_EQ(CTime(2024, 2, 29, 0, 0, 0).GetDay(), 29);
}

TEST(TimeTest, CurrentTimeAndComparisons)
{
    const CTime now = CTime::GetCurrentTime();
    EXPECT_GT(now.GetYear(), 2020);
    EXPECT_TRUE(CTime(1) < CTime(2));
    EXPECT_TRUE(CTime(2) == CTime(2));
    EXPECT_EQ(CTime(10) - CTime(4), 6);
#ifdef _WIN32
    // FILETIME holds the low half first.
    const FILETIME epoch = {0xD53E8000u, 0x019DB1DEu}; // 1970-01-01 in 100 ns ticks since 1601
    EXPECT_EQ(CTime(epoch).GetTime(), 0);
    // windows.h defines GetCurrentTime() as GetTickCount(), so code including it calls CTime by
    // this name.
    EXPECT_EQ(CTime::GetTickCount().GetTime() / 60, now.GetTime() / 60)
        << "the system's GetCurrentTime macro still reaches the current time";
#endif
}

} // namespace
