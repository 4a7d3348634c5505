#include <cpp/textedit.h>

#include <gtest/gtest.h>

#include "fixture.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <regex>
#include <string>

namespace {

// Runs each test in a fixed time zone and puts the caller's back afterwards.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override { zone("UTC"); }
    void TearDown() override
    {
        m_tz.reset();
        tzset();
    }
    void zone(const char* tz)
    {
        if (!m_tz)
            m_tz.emplace("TZ");
        m_tz->set(tz);
        tzset();
    }
    // Seconds of the given UTC date and time.
    static std::time_t utc(int year, int month, int day, int hour, int minute)
    {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        return timegm(&t);
    }

private:
    std::optional<vektest::EnvGuard> m_tz;
};

TEST(Times, SecondsAndMinutes)
{
    EXPECT_EQ(125, cpp::secondsBetween(0, 125));
    EXPECT_EQ(-125, cpp::secondsBetween(125, 0));
    EXPECT_EQ(2, cpp::minutesBetween(0, 125));
    EXPECT_EQ(-2, cpp::minutesBetween(125, 0));  // toward zero
    EXPECT_EQ(0, cpp::minutesBetween(10, 69));
    const std::time_t lo = std::numeric_limits<std::time_t>::min();
    const std::time_t hi = std::numeric_limits<std::time_t>::max();
    EXPECT_EQ(hi, cpp::secondsBetween(lo, hi));
    EXPECT_EQ(lo, cpp::secondsBetween(hi, lo));
}

TEST_F(LocalTimeTest, DaysBetween)
{
    const std::time_t base = utc(2009, 3, 5, 0, 0);
    auto at = [base](int dayOffset, int hour, int minute) {
        return base + dayOffset * 86400 + hour * 3600 + minute * 60;
    };
    // from, to, days
    struct Case { std::time_t from; std::time_t to; int days; };
    const Case cases[] = {
        {at(0, 10, 0), at(0, 11, 0), 0},    // same day, an hour apart
        {at(0, 23, 30), at(1, 0, 15), 1},   // over midnight
        {at(-1, 4, 0), at(0, 10, 0), 1},    // 30 hours: one whole day, earlier hour keeps it
        {at(-2, 4, 0), at(0, 10, 0), 2},
        {at(-2, 23, 0), at(0, 1, 0), 2},    // 26 hours: a later hour adds one
        {at(-1, 10, 0), at(0, 10, 0), 1},   // exactly a day
        {at(-1, 10, 30), at(0, 10, 0), 1},  // same hour, within an hour of a full day
        {at(0, 10, 10), at(0, 10, 50), 0},  // same hour, same day
        {at(-3, 12, 0), at(0, 9, 0), 3}, {at(0, 5, 0), at(0, 5, 0), 0},
        {at(0, 11, 0), at(0, 10, 0), -1},   // from later than to
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.days, cpp::daysBetween(c.from, c.to)) << c.from << " " << c.to;
}

TEST_F(LocalTimeTest, DaysFollowTheLocalHours)
{
    const std::time_t from = utc(2009, 3, 5, 21, 30), to = utc(2009, 3, 5, 22, 30);
    EXPECT_EQ(0, cpp::daysBetween(from, to));
    zone("EET-2");  // two hours east: 23:30 and 00:30 of the next day
    EXPECT_EQ(1, cpp::daysBetween(from, to));
}

TEST_F(LocalTimeTest, RelativeTimeTexts)
{
    const std::time_t now = utc(2009, 3, 5, 10, 0);
    // time, text
    const std::pair<std::time_t, const char*> cases[] = {
        {utc(2009, 3, 5, 9, 5), "Today 09:05"},
        {utc(2009, 3, 5, 0, 0), "Today 00:00"},
        {utc(2009, 3, 4, 23, 30), "Yesterday 23:30"},
        {utc(2009, 3, 4, 4, 0), "Yesterday 04:00"},  // 30 hours ago
        {utc(2009, 3, 4, 10, 30), "Yesterday 10:30"},
        {utc(2009, 3, 3, 11, 0), "2009-03-03 11:00"},
        {utc(2008, 12, 31, 23, 59), "2008-12-31 23:59"},
        {utc(2009, 3, 5, 11, 0), "2009-03-05 11:00"},  // the future
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, cpp::formatRelativeTime(c.first, now));
    zone("EET-2");
    EXPECT_EQ("Today 11:05", cpp::formatRelativeTime(utc(2009, 3, 5, 9, 5), now));
}

TEST_F(LocalTimeTest, AgainstTheClock)
{
    const std::time_t now = std::time(nullptr);
    EXPECT_EQ(0, cpp::formatRelativeTime(now).rfind("Today ", 0));
    EXPECT_TRUE(std::regex_match(cpp::currentDateText(), std::regex("[A-Z][a-z]{2} [0-9]{2} [0-9]{4}")))
        << cpp::currentDateText();
}

TEST(Times, SleepWaitsAtLeastTheTime)
{
    auto start = std::chrono::steady_clock::now();
    cpp::sleep(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
