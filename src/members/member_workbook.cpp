/*
 * Builds one sheet in memory with libxlsxwriter and writes it to disk when the workbook is closed.
 * Headings go in sheet row 0 and set row r in sheet row r + 1, with the year behind the last text
 * column. The widest value of each column is gathered on the way and sets the column widths at the
 * end.
 */
#include "members/member_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

#include "members/member_browse.h"
#include "members/member_browse_rows.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::members {
namespace {

constexpr size_t kColumns = 28;
constexpr const char* kYearHeading = "繳費年度";

}  // namespace

Status writeWorkbook(const std::string& path, const xbase::Cursor& set) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (book == nullptr) return ioError(path + ": the workbook cannot be made");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_error failed = LXW_NO_ERROR;
    // Keeps the first error and lets the work run on, because only workbook_close frees the book
    // and an early return would skip it.
    auto check = [&failed](lxw_error e) {
        if (failed == LXW_NO_ERROR) failed = e;
    };
    const std::vector<std::string>& headings = MemberBrowse::headings();
    // A narrower set gives fewer text columns and the year moves up behind them: with 20 columns
    // it stands at index 20.
    const size_t columns = std::min(kColumns, set.columns().size());
    std::vector<size_t> widths(columns + 1, 0);
    for (size_t c = 0; c < columns; ++c) {
        check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headings[c].c_str(),
                                     nullptr));
        // Widths count Big5 bytes, two for a Chinese character, which suits its double width on
        // screen: 繳費年度 counts 8.
        widths[c] = text::encodeFromUtf8(headings[c]).size();
    }
    check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(columns), kYearHeading, nullptr));
    widths[columns] = text::encodeFromUtf8(kYearHeading).size();
    const int year = set.columnIndex("year");
    for (size_t r = 0; r < set.rowCount(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (size_t c = 0; c < columns; ++c) {
            const std::string stored = text::rtrim(cellText(set, r, set.columns()[c].name));
            widths[c] = std::max(widths[c], stored.size());
            if (stored.empty()) continue;
            check(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c),
                                         text::decodeToUtf8(stored).c_str(), nullptr));
        }
        if (year < 0) continue;
        const xbase::Cell& y = set.cell(r, static_cast<size_t>(year));
        const std::string paid = y && !y->isNull() ? text::trim(y->text) : std::string();
        // std::stod throws on empty text, so a null or blank year leaves its cell unwritten.
        if (paid.empty()) continue;
        check(worksheet_write_number(sheet, row, static_cast<lxw_col_t>(columns), std::stod(paid),
                                     nullptr));
    }
    for (size_t c = 0; c < widths.size(); ++c) {
        // Long texts are capped at 60 before the margin of 2: a width of 8 gives 10, one of 200
        // gives 62.
        const double width = static_cast<double>(std::min<size_t>(widths[c], 60)) + 2;
        check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                   width, nullptr));
    }
    // Frees book and sheet, so neither may be used after this. An error from an earlier cell is
    // reported ahead of one from closing.
    const lxw_error closed = workbook_close(book);
    if (failed != LXW_NO_ERROR) return ioError(path + ": " + lxw_strerror(failed));
    if (closed != LXW_NO_ERROR) return ioError(path + ": " + lxw_strerror(closed));
    return Status::ok();
}

}  // namespace go::members
