#include "setup/demo_calendar.h"

#include <gtest/gtest.h>

namespace go::setup {
namespace {

TEST(DemoCalendar, OfficeDaysAreWeekdaysButTheThreeHolidays) {
    const struct {
        CalendarDate day;
        bool office;
    } cases[] = {
        {{2025, 6, 30}, true},                          // a Monday
        {{2025, 6, 28}, false},                         // a Saturday
        {{2025, 6, 29}, false},                         // a Sunday
        {{2025, 10, 10}, false},                        // a Friday, the national day
        {{2024, 2, 28}, false},                         // a Wednesday, the day of peace
        {{2025, 1, 1}, false},                          // a Wednesday, new year
        {{2025, 1, 2}, true},    {{2010, 6, 1}, true},  // a Tuesday
        {{1969, 12, 31}, true},                         // a Wednesday, before day zero
        {{1966, 10, 10}, false},                        // a Monday, the national day
        {{2024, 2, 29}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOfficeDay(c.day), c.office) << toRocText(c.day);
        EXPECT_EQ(dateOfDay(dayNumber(c.day)), c.day) << toRocText(c.day);
    }
}

TEST(DemoCalendar, TheNearestOfficeDaysSkipWeekendsAndHolidays) {
    // 2010-01-01 was a Friday and a holiday: the first office day of 2010 is Monday the 4th.
    EXPECT_EQ(officeDayOnOrAfter({2010, 1, 1}), (CalendarDate{2010, 1, 4}));
    EXPECT_EQ(officeDayOnOrBefore({2010, 1, 3}), (CalendarDate{2009, 12, 31}));
    EXPECT_EQ(officeDayOnOrBefore({2025, 6, 30}), (CalendarDate{2025, 6, 30}));
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
}

}  // namespace
}  // namespace go::setup
