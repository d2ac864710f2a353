#pragma once
// ROC date text: nine bytes "YYY/MM/DD", the ROC year (Gregorian year - 1911) right-aligned in
// three bytes with leading blanks, so that plain byte order is date order for years 1 to 999.
// A blank date is nine blanks or the separators alone ("   /  /  ").
//
// Entry screens look at the clock: before Gregorian 2011 dates are typed with a two-digit year
// ("YY/MM/DD", eight bytes) and get one blank in front; from 2011 on (ROC 100) the three-digit
// year is typed directly. The clock is injected so both sides of the switch can be tested.

#include <optional>
#include <string>
#include <string_view>

namespace go::data {

struct CalendarDate {
    int year = 0;  // Gregorian
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

struct TimeOfDay {
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;
    bool operator==(const TimeOfDay&) const = default;
};

// Where "today" and the time of day come from; every date and time the program uses is read
// from one of these, so that a run can be fixed to a day and a minute.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
    virtual TimeOfDay timeOfDay() const = 0;
    // The computer's local date and time.
    static const Clock& system();
};

// A clock that always says the same day and time, for tests and fixed runs.
class FixedClock final : public Clock {
public:
    explicit FixedClock(CalendarDate d, TimeOfDay t = {}) : m_date(d), m_time(t) {}
    CalendarDate today() const override { return m_date; }
    TimeOfDay timeOfDay() const override { return m_time; }
    void set(CalendarDate d) { m_date = d; }
    void setTime(TimeOfDay t) { m_time = t; }

private:
    CalendarDate m_date;
    TimeOfDay m_time;
};

// "YYYY-MM-DD" to a date that exists, and "HH:MM" to a time of day; empty for anything else.
// The forms the command-line tools take for a fixed clock.
std::optional<CalendarDate> parseIsoDate(std::string_view text);
std::optional<TimeOfDay> parseClockTime(std::string_view text);

inline constexpr int kRocOffset = 1911;
inline constexpr std::string_view kBlankDate = "   /  /  ";

bool isLeapYear(int gregorianYear);
int daysInMonth(int gregorianYear, int month);
bool isCalendarDate(const CalendarDate& d);

// A calendar date as ROC date text (years 1912 to 2910 give ROC years 1 to 999).
std::string toRocText(const CalendarDate& d);
// Today as ROC date text.
std::string rocToday(const Clock& clock);
// A calendar date as eight digits YYYYMMDD.
std::string compactDate(const CalendarDate& d);

// ROC date text to a calendar date: year = value of bytes 1-3 (blanks count as nothing, so a
// blank year is 0) + 1911, month bytes 5-6, day bytes 8-9. Empty unless the text is nine bytes of
// that form and the date exists (29 February of ROC 100 does not, of ROC 101 it does).
std::optional<CalendarDate> toCalendarDate(std::string_view roc);
inline bool isValidRocDate(std::string_view roc) {
    return toCalendarDate(roc).has_value();
}

// Nine blanks or the separators alone (blanks elsewhere).
bool isBlankDate(std::string_view roc);

// Bytes 1-3 (the year with its leading blank), 1-6 (year and month), 5-6 (month).
std::string_view yearKey(std::string_view roc);
std::string_view yearMonthKey(std::string_view roc);
std::string_view monthOf(std::string_view roc);
// A ROC year right-aligned in three bytes (99 -> " 99").
std::string rocYearText(int rocYear);
// The ROC year of today.
int rocYearOf(const Clock& clock);

// Byte-order comparison, which is chronological: <0, 0, >0.
int compareRocDates(std::string_view a, std::string_view b);

// True while the clock is before Gregorian 2011: dates are then typed with two year digits.
bool typesTwoDigitYear(const Clock& clock);
// Width of the typed form: 8 before 2011, 9 from 2011.
inline size_t typedDateWidth(const Clock& clock) {
    return typesTwoDigitYear(clock) ? 8 : 9;
}
// The stored nine bytes of what was typed: the two-digit form gets one blank in front; the
// three-digit form is taken as it is. Text of another width is returned padded or cut to nine.
std::string storedFromTyped(std::string_view typed, const Clock& clock);
// The form to show in an entry field: the stored text without its first byte before 2011.
std::string typedFromStored(std::string_view stored, const Clock& clock);

}  // namespace go::data
