/*
 * Tests ROC dates kept as nine bytes of text, with a three-place year padded by blanks on the left
 * and year 1 falling in 1912. The tests cover conversion, validation, ordering and keys, then the
 * typed form, which is one byte shorter while the clock stands before year 100. Fixed clocks put a
 * test on either side of that switch, whatever the real date is.
 */
#include "data/roc_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace go::data;

TEST(RocDate, TodayAndCalendarDatesAsText) {
    struct Case {
        CalendarDate date;
        const char* text;
    } cases[] = {
        {{2010, 12, 31}, " 99/12/31"}, {{2011, 1, 1}, "100/01/01"},   {{1912, 1, 1}, "  1/01/01"},
        {{2026, 12, 21}, "115/12/21"}, {{2910, 12, 31}, "999/12/31"},
    };
    // Each pair is checked in both directions. 2010 less 1911 is 99, stored with one leading
    // blank, and 2011 gives 100, which fills all three places.
    for (const auto& c : cases) {
        EXPECT_EQ(toRocText(c.date), c.text);
        EXPECT_EQ(rocToday(FixedClock(c.date)), c.text);
        EXPECT_EQ(toCalendarDate(c.text), c.date) << c.text;
    }
}

TEST(RocDate, ValidationToACalendarDate) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"100/02/29", false},                       // 2011 is no leap year
        {"101/02/29", true},                        // 2012 is
        {" 99/02/29", false}, {" 89/02/29", true},  // 2000 is a leap year
        {"100/02/30", false}, {"100/13/01", false}, {"100/00/10", false}, {"100/04/31", false},
        {"100/04/30", true},  {" 99/12/31", true},  {"99/12/31", false},  // eight bytes
        {"100-01-01", false}, {"1a0/01/01", false}, {"100/1 /01", false}, {"   /01/01", true},
        {"   /  /  ", false}, {"         ", false},
    };
    // A blank year passes when month and day are real, but a wholly blank date does not, so
    // callers that allow an empty date have to ask isBlankDate as well.
    for (const auto& c : cases) EXPECT_EQ(isValidRocDate(c.text), c.valid) << c.text;
}

TEST(RocDate, BlankForms) {
    EXPECT_TRUE(isBlankDate("         "));
    EXPECT_TRUE(isBlankDate("   /  /  "));
    EXPECT_TRUE(isBlankDate(""));
    // One digit is enough to make the date not blank, even with month and day missing.
    EXPECT_FALSE(isBlankDate("  1/  /  "));
    EXPECT_FALSE(isBlankDate("/        "));  // a slash out of place is not a separator
}

TEST(RocDate, ByteOrderIsDateOrderAcrossTheSwitch) {
    std::vector<std::string> dates = {"100/01/31", " 99/12/01", "100/01/01",
                                      " 99/12/31", "  9/05/05", " 10/01/01"};
    // A plain byte sort is enough because a blank sorts before every digit: the padded 99 comes
    // before 100. Without the padding, 99 would sort after 100.
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(dates, (std::vector<std::string>{"  9/05/05", " 10/01/01", " 99/12/01", " 99/12/31",
                                               "100/01/01", "100/01/31"}));
    EXPECT_LT(compareRocDates(" 99/12/31", "100/01/01"), 0);
    // A range from 1 December 99 to 31 January 100 holds rows of both years.
    auto inRange = [](const std::string& d) {
        return compareRocDates(d, " 99/12/01") >= 0 && compareRocDates(d, "100/01/31") <= 0;
    };
    // The four are two dates of December 99 and two of January 100. Those of years 9 and 10 lie
    // below the lower bound.
    EXPECT_EQ(std::count_if(dates.begin(), dates.end(), inRange), 4);
}

TEST(RocDate, Keys) {
    // The keys keep the leading blank of the year, so they sort in the same order as the dates
    // they are cut from.
    EXPECT_EQ(yearKey(" 99/12/31"), " 99");
    EXPECT_EQ(yearMonthKey("100/01/31"), "100/01");
    EXPECT_EQ(monthOf("100/01/31"), "01");
    EXPECT_EQ(rocYearText(99), " 99");
    EXPECT_EQ(rocYearText(100), "100");
    EXPECT_EQ(rocYearText(5), "  5");
}

TEST(RocDate, TypedFormFollowsTheClock) {
    const FixedClock before({2010, 6, 1});
    const FixedClock after({2011, 1, 1});
    EXPECT_TRUE(typesTwoDigitYear(before));
    EXPECT_FALSE(typesTwoDigitYear(after));
    EXPECT_EQ(typedDateWidth(before), 8u);
    EXPECT_EQ(typedDateWidth(after), 9u);
    // Before the switch the typed text has a two-place year, and storing it adds the leading
    // blank. An empty mask is widened the same way and remains a blank date of nine bytes.
    EXPECT_EQ(storedFromTyped("99/12/31", before), " 99/12/31");
    EXPECT_EQ(storedFromTyped("  /  /  ", before), "   /  /  ");
    EXPECT_EQ(storedFromTyped("100/01/01", after), "100/01/01");
    // From year 100 on, typed and stored text have the same width and pass through unchanged, also
    // for a date of year 99.
    EXPECT_EQ(storedFromTyped(" 99/12/31", after), " 99/12/31");
    EXPECT_EQ(typedFromStored(" 99/12/31", before), "99/12/31");
    EXPECT_EQ(typedFromStored(" 99/12/31", after), " 99/12/31");
    EXPECT_EQ(rocYearOf(after), 100);
}

TEST(RocDate, FixedClockTellsItsTime) {
    FixedClock clock({2026, 3, 5}, {14, 42, 7});
    EXPECT_EQ(clock.timeOfDay(), (TimeOfDay{14, 42, 7}));
    clock.setTime({0, 5, 0});
    EXPECT_EQ(clock.timeOfDay().minute, 5);
    EXPECT_EQ(clock.today(), (CalendarDate{2026, 3, 5}));
    const TimeOfDay now = Clock::system().timeOfDay();
    // The system clock has no value known in advance, so only the ranges can be tested.
    EXPECT_TRUE(now.hour >= 0 && now.hour < 24 && now.minute >= 0 && now.minute < 60);
}

TEST(RocDate, CommandLineDateAndTime) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    for (const Case& c : {Case{"2010-06-01", CalendarDate{2010, 6, 1}},
                          Case{"2012-02-29", CalendarDate{2012, 2, 29}},
                          Case{"2011-02-29", std::nullopt}, Case{"2010-6-01", std::nullopt},
                          Case{"2010-13-01", std::nullopt}, Case{"1911-12-31", std::nullopt},
                          Case{"2010/06/01", std::nullopt}, Case{"", std::nullopt}}) {
        // Month and day need two digits each, the day must exist in that year, and 1911 is refused
        // because it lies before ROC year 1.
        EXPECT_EQ(parseIsoDate(c.text), c.date) << c.text;
    }
    EXPECT_EQ(parseClockTime("14:42"), (TimeOfDay{14, 42, 0}));
    EXPECT_EQ(parseClockTime("00:00"), (TimeOfDay{0, 0, 0}));
    for (const char* bad : {"24:00", "12:60", "1:05", "12-05", "ab:cd", ""})
        EXPECT_FALSE(parseClockTime(bad).has_value()) << bad;
}
