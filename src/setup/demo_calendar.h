#pragma once
// The secretariat's calendar for the demo: office days are Monday to Friday, except the holidays
// 1 January, 28 February and 10 October. Days are also counted as whole numbers, so that a day
// can be picked between two dates.

#include "data/roc_date.h"

namespace go::setup {

// The setup is written in the data directory's own terms.
using namespace data;

// Days since 1970-01-01 (negative before), and back.
int dayNumber(const CalendarDate& d);
CalendarDate dateOfDay(int dayNumber);

bool isOfficeDay(const CalendarDate& d);
// The first office day on or after `d`, and the last on or before it.
CalendarDate officeDayOnOrAfter(const CalendarDate& d);
CalendarDate officeDayOnOrBefore(const CalendarDate& d);

}  // namespace go::setup
