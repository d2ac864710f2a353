#pragma once
// A small member-like table for engine tests: Big5 names, a number, a date, a logical, a memo,
// and tags on the member number, the upper-cased name and a FOR tag of the live members.

#include <string>
#include <vector>

#include "platform/xbase/engine.h"

namespace go::testing_support {

inline xbase::TableSpec memberSpec() {
    xbase::TableSpec spec;
    spec.fields = {{"INDX", 'C', 4, 0, 0}, {"NAME", 'C', 12, 0, 0}, {"FEE", 'N', 7, 0, 0},
                   {"PAID", 'L', 1, 0, 0}, {"BORN", 'D', 8, 0, 0},  {"NOTE", 'M', 4, 0, 0}};
    spec.tags = {{"INDX", "indx", "", false, false},
                 {"NAME", "UPPER(name)", "", false, false},
                 {"PAIDNO", "indx", "paid", false, false}};
    return spec;
}

struct MemberRow {
    std::string indx, name;
    double fee;
    bool paid;
    std::string born, note;
};

// Big5: 王小明 = A4FD A470 A9FA, 許功 = B35C A55C (trail bytes 0x5C and 0x70).
inline std::vector<MemberRow> memberRows() {
    return {{"0003", "\xA4\xFD\xA4\x70\xA9\xFA", 1200, true, "19700101", "first line\r\nsecond"},
            {"0001", "smith", 600, false, "19811231", ""},
            {"0002", "\xB3\x5C\xA5\x5C", 0, true, "        ", "\xA4\x70 memo"},
            {"0005", "Adams", 35.0, true, "20000229", std::string(300, 'x')}};
}

}  // namespace go::testing_support
