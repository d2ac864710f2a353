/*
 * Reads the subject table into plain rows and answers questions from them. committedSubjects()
 * makes the one pass over the table; the other functions work on its result or on a typed year.
 * Years are compared byte for byte, so a typed year has to go through yearText() before it is
 * looked up.
 */
#include "outlay/subject_rows.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/text/big5_text.h"

namespace go::outlay {
namespace {

int wholeNumber(std::string_view digits) {
    const std::string_view t = text::trimmed(digits);
    int value = 0;
    // from_chars does not skip leading blanks, hence the trim above; a blank, non-numeric or
    // overflowing text leaves `value` at 0.
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

}  // namespace

std::vector<SubjectRow> committedSubjects(const xbase::Table& table) {
    std::vector<SubjectRow> rows;
    const int subject = table.fieldIndex("subject");
    const int year = table.fieldIndex("year");
    const int sortNo = table.fieldIndex("sort_no");
    const int budget = table.fieldIndex("budget");
    // A table lacking one of the four fields yields no rows, just like an empty one.
    if (subject < 0 || year < 0 || sortNo < 0 || budget < 0) return rows;
    for (uint32_t r = 1; r <= table.recordCount(); ++r) {
        if (table.deleted(r)) continue;
        const xbase::RecordView v = table.view(r);
        rows.push_back({r, std::string(v.raw(subject)), std::string(v.raw(year)),
                        wholeNumber(v.raw(sortNo)), std::string(text::trimmed(v.raw(budget)))});
    }
    return rows;
}

std::string yearText(std::string_view typed) {
    const std::string_view t = text::trimmed(typed);
    if (t.empty()) return "   ";
    return text::padLeft(t, 3);
}

std::string yearText(int year) {
    return yearText(std::to_string(year));
}

std::vector<std::string> distinctYears(const std::vector<SubjectRow>& rows) {
    std::set<std::string> years;
    for (const SubjectRow& r : rows) years.insert(r.year);
    return {years.begin(), years.end()};
}

std::vector<std::string> distinctNames(const std::vector<SubjectRow>& rows) {
    std::set<std::string> names;
    for (const SubjectRow& r : rows) names.insert(r.subject);
    return {names.begin(), names.end()};
}

std::vector<SubjectRow> rowsOfYear(const std::vector<SubjectRow>& rows, std::string_view year) {
    std::vector<SubjectRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [&](const SubjectRow& r) { return r.year == year; });
    return out;
}

int nextSortNo(const std::vector<SubjectRow>& rows, std::string_view year) {
    // Starting at -1 tells a year without rows from one whose highest number is 0: no rows give 0,
    // {0} gives 1, {3, 7} gives 8.
    int highest = -1;
    for (const SubjectRow& r : rows)
        if (r.year == year) highest = std::max(highest, r.sortNo);
    return highest < 0 ? 0 : highest + 1;
}

}  // namespace go::outlay
