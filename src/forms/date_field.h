#pragma once
// The check that runs when the focus leaves a date field, shared by every entry, search and report
// screen. A field is typed in one of two forms: the two-digit year form "YY/MM/DD" (eight bytes,
// used while the clock is before 2011) or the three-digit form "YYY/MM/DD" (nine bytes). A field
// holding only its separators passes unchecked. Otherwise the year positions are read as a number
// (blank positions as nothing, so an all-blank year is year 0, Gregorian 1911), and the date must
// exist; an accepted date is rewritten in normal form, a refused one is blanked to its separators.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/dialogs.h"

namespace go::forms {

enum class DateForm { TwoDigitYear, ThreeDigitYear };

inline size_t widthOf(DateForm f) {
    return f == DateForm::TwoDigitYear ? 8 : 9;
}
// The separators alone in that form: "  /  /  " or "   /  /  ".
std::string blankDateIn(DateForm f);

struct DateCheck {
    bool accepted = true;
    std::string text;                    // the field's new text
    std::optional<ui::Message> message;  // what to show when refused
};

struct DateRules {
    // The income search and the report screen also refuse a date whose year positions are blank.
    bool refuseBlankYear = false;
};

// Checks the text of a field in form f.
DateCheck checkDateField(std::string_view text, DateForm f, DateRules rules = {});

// True when text holds only blanks and its separators.
bool holdsOnlySeparators(std::string_view text);

// The message for the second date of a range whose year differs from the first one's.
ui::Message crossYearMessage();
// True when two accepted dates of a range (in the same form) lie in different years.
bool crossesYears(std::string_view first, std::string_view second, DateForm f);

}  // namespace go::forms
