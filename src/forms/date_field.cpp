/*
 * Slices the fixed-width text at its slashes, reads each slice as a number and asks the calendar
 * whether that day exists once the year is shifted to Gregorian. The form decides the width of the
 * year, two or three bytes, and every later offset follows from it. Nothing here keeps state or
 * opens a box: a refusal carries its message back for the caller to show.
 */
#include "forms/date_field.h"

#include "data/roc_date.h"

namespace go::forms {
namespace {

// The positions read as a number: a run of digits among blanks ("  5" -> 5, "5 " -> 5 as typed
// "115/1/5" leaves its day, "   " -> 0); -1 when anything else, or a blank between digits, is
// there.
int positionsValue(std::string_view s) {
    int value = 0;
    bool digitSeen = false, blankAfterDigit = false;
    for (char c : s) {
        if (c == ' ') {
            // Leading blanks leave this false. In "1 5" the blank after the 1 sets it, so the 5 is
            // refused.
            blankAfterDigit = digitSeen;
            continue;
        }
        if (c < '0' || c > '9' || blankAfterDigit) return -1;
        value = value * 10 + (c - '0');
        digitSeen = true;
    }
    return value;
}

bool allBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string twoDigits(int v) {
    return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

ui::Message dateError(std::string_view text) {
    return {"[ " + std::string(text) + " ]日期錯誤，請重新輸入", "警告", ui::Icon::Exclamation,
            ui::Buttons::Ok, ui::Answer::Ok};
}

}  // namespace

std::string blankDateIn(DateForm f) {
    return f == DateForm::TwoDigitYear ? "  /  /  " : "   /  /  ";
}

bool holdsOnlySeparators(std::string_view text) {
    // An eight-byte text gets a blank in front, so both forms reach isBlankDate() with a
    // three-position year.
    return data::isBlankDate(text.size() == 8 ? " " + std::string(text) : std::string(text));
}

DateCheck checkDateField(std::string_view text, DateForm f, DateRules rules) {
    if (holdsOnlySeparators(text)) return {true, std::string(text), std::nullopt};
    const size_t yw = f == DateForm::TwoDigitYear ? 2 : 3;
    const DateCheck refused{false, blankDateIn(f), dateError(text)};
    // The length is compared first, which keeps the two index reads inside the text.
    if (text.size() != yw + 6 || text[yw] != '/' || text[yw + 3] != '/') return refused;
    const std::string_view yearPart = text.substr(0, yw);
    const std::string_view monthPart = text.substr(yw + 1, 2);
    const std::string_view dayPart = text.substr(yw + 4, 2);
    if (rules.refuseBlankYear && allBlank(yearPart)) return refused;
    const int year = positionsValue(yearPart);
    const int month = positionsValue(monthPart);
    const int day = positionsValue(dayPart);
    if (year < 0 || month < 0 || day < 0) return refused;
    if (!data::isCalendarDate({year + data::kRocOffset, month, day})) return refused;
    std::string y = std::to_string(year);
    // The year came from yw positions, so it has at most yw digits and the subtraction cannot
    // wrap. "  5/ 1/ 2" comes back as "  5/01/02".
    y.insert(0, yw - y.size(), ' ');
    return {true, y + "/" + twoDigits(month) + "/" + twoDigits(day), std::nullopt};
}

ui::Message crossYearMessage() {
    return {"年度輸入錯誤 ( 跨年度 )，請重新輸入", "警告", ui::Icon::Exclamation, ui::Buttons::Ok,
            ui::Answer::Ok};
}

bool crossesYears(std::string_view first, std::string_view second, DateForm f) {
    const size_t yw = f == DateForm::TwoDigitYear ? 2 : 3;
    if (first.size() < yw || second.size() < yw) return false;
    // Years are compared as numbers, so " 99" and "099" count as the same year.
    return positionsValue(first.substr(0, yw)) != positionsValue(second.substr(0, yw));
}

}  // namespace go::forms
