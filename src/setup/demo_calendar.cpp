/*
 * Turns dates into day counts with std::chrono and back, so that the office-day searches can step
 * one day at a time across month and year ends.
 */
#include "setup/demo_calendar.h"

#include <chrono>

namespace go::setup {
namespace {

// The month must be 1 to 12; a day past the end of its month runs on into the next.
std::chrono::sys_days sysDays(const CalendarDate& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year},
                                       std::chrono::month{static_cast<unsigned>(d.month)},
                                       std::chrono::day{static_cast<unsigned>(d.day)}};
}

}  // namespace

int dayNumber(const CalendarDate& d) {
    return static_cast<int>(sysDays(d).time_since_epoch().count());
}

CalendarDate dateOfDay(int dayNumber) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{dayNumber}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool isOfficeDay(const CalendarDate& d) {
    const std::chrono::weekday day{sysDays(d)};
    if (day == std::chrono::Saturday || day == std::chrono::Sunday) return false;
    const bool holiday = (d.month == 1 && d.day == 1) || (d.month == 2 && d.day == 28) ||
                         (d.month == 10 && d.day == 10);
    return !holiday;
}

// 1 January 2022 is a Saturday and gives Monday 3 January.
CalendarDate officeDayOnOrAfter(const CalendarDate& d) {
    int n = dayNumber(d);
    while (!isOfficeDay(dateOfDay(n))) ++n;
    return dateOfDay(n);
}

// Friday 28 February 2025 is a holiday and gives Thursday 27 February.
CalendarDate officeDayOnOrBefore(const CalendarDate& d) {
    int n = dayNumber(d);
    while (!isOfficeDay(dateOfDay(n))) --n;
    return dateOfDay(n);
}

}  // namespace go::setup
