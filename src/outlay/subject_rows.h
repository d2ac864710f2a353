#pragma once
// The accounting subjects as the screens read them: the committed, undeleted rows of `subject` in
// stored order, and what is derived from them (the years, the names, the next order number, the
// subjects of one year). Pending changes of a handle are never seen here. Years are 3-byte texts,
// right-aligned (" 99", "100"), so byte order is year order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/table.h"

namespace go::outlay {

// `sort_no` has two digits: a year holds at most this many subjects.
inline constexpr int kMaxSubjectsPerYear = 99;

struct SubjectRow {
    uint32_t recno = 0;
    std::string subject;  // Big5, 40 bytes as stored
    std::string year;     // 3 bytes
    int sortNo = 0;
    std::string budget;  // the stored digits
};

// The committed rows that are not deleted, in stored order.
std::vector<SubjectRow> committedSubjects(const xbase::Table& table);

// A typed year right-aligned to three bytes ("95" -> " 95"); blank stays blank.
std::string yearText(std::string_view typed);
// A year number as a year text (99 -> " 99", 100 -> "100").
std::string yearText(int year);

// The distinct years, ascending.
std::vector<std::string> distinctYears(const std::vector<SubjectRow>& rows);
// The distinct names over all years, ascending by their bytes.
std::vector<std::string> distinctNames(const std::vector<SubjectRow>& rows);
// The rows of `year` in stored order.
std::vector<SubjectRow> rowsOfYear(const std::vector<SubjectRow>& rows, std::string_view year);
// The highest order number of `year` plus one; 0 when the year has no row.
int nextSortNo(const std::vector<SubjectRow>& rows, std::string_view year);

}  // namespace go::outlay
