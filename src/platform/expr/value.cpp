/*
 * Checks eight-digit date text and converts it to and from Julian day numbers in whole-number
 * arithmetic. isDate() and julianDay() both rest on parseDate(), so they agree on which days are
 * real. appendDateText() goes the other way and writes 8 characters in either outcome.
 */
#include "platform/expr/value.h"

#include <cstdio>

namespace go::expr {
namespace {

int daysInMonth(int64_t y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// The year, month and day of YYYYMMDD text that is a real day.
bool parseDate(std::string_view s, int64_t& y, int& m, int& d) {
    if (s.size() != 8) return false;
    unsigned digit[8];
    for (size_t i = 0; i < 8; ++i) {
        // A character below '0' wraps round to a huge unsigned value, so the one test against 9
        // catches both sides; a blank fails this way.
        digit[i] = static_cast<unsigned>(static_cast<unsigned char>(s[i])) - '0';
        if (digit[i] > 9) return false;
    }
    y = digit[0] * 1000 + digit[1] * 100 + digit[2] * 10 + digit[3];
    m = static_cast<int>(digit[4] * 10 + digit[5]);
    d = static_cast<int>(digit[6] * 10 + digit[7]);
    return y >= 1 && m >= 1 && m <= 12 && d >= 1 && (d <= 28 || d <= daysInMonth(y, m));
}

}  // namespace

bool isDate(std::string_view yyyymmdd) {
    int64_t y;
    int m, d;
    return parseDate(yyyymmdd, y, m, d);
}

int64_t julianDay(std::string_view yyyymmdd) {
    int64_t y;
    int m, d;
    if (!parseDate(yyyymmdd, y, m, d)) return 0;
    // Counts years from March, so that a leap day falls at the end. 20000101 has a = 1, yy = 6799,
    // mm = 10 and gives 2451545.
    const int64_t a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void appendDateText(int64_t day, std::string& out) {
    const int64_t a = day + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    const int64_t dd = e - (153 * m + 2) / 5 + 1, mm = m + 3 - 12 * (m / 10);
    const int64_t yy = 100 * b + d - 4800 + m / 10;
    if (day <= 0 || yy < 1 || yy > 9999) {
        out.append(8, ' ');
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", static_cast<int>(yy), static_cast<int>(mm),
                  static_cast<int>(dd));
    out.append(buf, 8);
}

}  // namespace go::expr
