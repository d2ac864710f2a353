/*
 * Builds a member row for an in-memory table with fixed practice details, so that a test chooses
 * just the number, the name and whether the member has withdrawn.
 */
#pragma once
// Member rows for the member-screen tests: Big5 text from UTF-8, logicals "T"/"F".

#include <string>

#include "tests/support/big5.h"
#include "tests/support/memory_table.h"

namespace go::members::testing {

using testing_support::big5;

// withdrawn sets three fields together: true gives "T", a date and a reason, false gives "F" and
// two empty strings.
inline testing_support::MemoryTable::Row member(const char* indx, const char* nameUtf8,
                                                bool withdrawn = false) {
    return {{"indx", indx},
            {"name", big5(nameUtf8)},
            {"inday", " 99/01/05"},
            {"bname", big5("仁愛藥局")},
            {"baddr", big5("台北市仁愛路一段1號")},
            {"bsep", big5("開業")},
            {"otel", "(02)23456789"},
            {"oname2", "F"},
            {"del_flag", withdrawn ? "T" : "F"},
            {"del_date", withdrawn ? "105/03/01" : ""},
            {"del_reason", withdrawn ? big5("遷出") : ""}};
}

}  // namespace go::members::testing
