/*
 * Converts between calendar dates and nine-byte ROC text, and reads the current day through a
 * Clock that the caller passes in. toRocText and toCalendarDate are the two directions, with
 * isCalendarDate deciding whether a parsed date exists. storedFromTyped and typedFromStored both
 * ask typesTwoDigitYear, so typing and showing agree on the width. The text functions rely on
 * fixed byte positions: year at 0, month at 4, day at 7.
 */
#include "data/roc_date.h"

#include <cstdio>
#include <ctime>

namespace go::data {
namespace {

class SystemClock final : public Clock {
public:
    CalendarDate today() const override {
        const std::tm local = now();
        // tm_year counts from 1900 and tm_mon from 0.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    TimeOfDay timeOfDay() const override {
        const std::tm local = now();
        return {local.tm_hour, local.tm_min, local.tm_sec};
    }

private:
    static std::tm now() {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    }
};

// Value of a run of digits with optional leading blanks; -1 when anything else is there.
int numberOf(std::string_view s, bool blankIsZero) {
    int value = 0;
    bool digits = false;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        value = value * 10 + (s[i] - '0');
        digits = true;
    }
    // A field of blanks alone passes as 0 only where the caller allows it, which toCalendarDate
    // does for the year but not for month or day.
    if (!digits && !blankIsZero) return -1;
    return value;
}

std::string twoDigits(int v) {
    return std::string{static_cast<char>('0' + (v / 10) % 10), static_cast<char>('0' + v % 10)};
}

}  // namespace

const Clock& Clock::system() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static SystemClock clock;
    return clock;
}

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

bool isCalendarDate(const CalendarDate& d) {
    // daysInMonth gives 0 for a month outside 1 to 12, so no day passes and the month needs no
    // test of its own.
    return d.year >= 1 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

std::string rocYearText(int rocYear) {
    std::string digits = std::to_string(rocYear);
    if (digits.size() >= 3) return digits.substr(digits.size() - 3);
    return std::string(3 - digits.size(), ' ') + digits;
}

std::string toRocText(const CalendarDate& d) {
    return rocYearText(d.year - kRocOffset) + "/" + twoDigits(d.month) + "/" + twoDigits(d.day);
}

std::string rocToday(const Clock& clock) {
    return toRocText(clock.today());
}

std::string compactDate(const CalendarDate& d) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", d.year, d.month, d.day);
    return digits;
}

int rocYearOf(const Clock& clock) {
    return clock.today().year - kRocOffset;
}

std::optional<CalendarDate> toCalendarDate(std::string_view roc) {
    if (roc.size() != 9 || roc[3] != '/' || roc[6] != '/') return std::nullopt;
    const int year = numberOf(roc.substr(0, 3), true);
    const int month = numberOf(roc.substr(4, 2), false);
    const int day = numberOf(roc.substr(7, 2), false);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    CalendarDate d{year + kRocOffset, month, day};
    if (!isCalendarDate(d)) return std::nullopt;
    return d;
}

bool isBlankDate(std::string_view roc) {
    for (size_t i = 0; i < roc.size(); ++i) {
        const char c = roc[i];
        if (c == ' ') continue;
        if (c == '/' && (i == 3 || i == 6)) continue;
        return false;
    }
    // Empty text ends up here too and counts as blank.
    return true;
}

std::string_view yearKey(std::string_view roc) {
    // The result points into the caller's text and must not outlive it. Shorter text gives what
    // there is.
    return roc.substr(0, 3);
}
std::string_view yearMonthKey(std::string_view roc) {
    return roc.substr(0, 6);
}
std::string_view monthOf(std::string_view roc) {
    // substr throws when its start lies past the end, hence the length test.
    return roc.size() >= 6 ? roc.substr(4, 2) : std::string_view{};
}

int compareRocDates(std::string_view a, std::string_view b) {
    // A blank sorts before the digits, so 99 with its leading blank comes before 100.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool typesTwoDigitYear(const Clock& clock) {
    return clock.today().year < 2011;
}

std::string storedFromTyped(std::string_view typed, const Clock& clock) {
    std::string s(typed);
    // The blank goes in before the resize; the other way round, 99/01/05 would be padded at the
    // end and miss this branch.
    if (typesTwoDigitYear(clock) && s.size() == 8) s.insert(s.begin(), ' ');
    s.resize(9, ' ');
    return s;
}

std::string typedFromStored(std::string_view stored, const Clock& clock) {
    std::string s(stored);
    s.resize(9, ' ');
    if (typesTwoDigitYear(clock)) s.erase(s.begin());
    return s;
}

namespace {

// The value of exactly `n` digits at `at` of `text`, or -1.
int digitsAt(std::string_view text, size_t at, size_t n) {
    if (at + n > text.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

}  // namespace

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    // The -1 from digitsAt falls below each lower bound, so bad digits are refused here as well.
    // 1912 is ROC year 1.
    if (y < 1912 || m < 1 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    return CalendarDate{y, m, d};
}

std::optional<TimeOfDay> parseClockTime(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2);
    if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
    return TimeOfDay{h, m, 0};
}

}  // namespace go::data
