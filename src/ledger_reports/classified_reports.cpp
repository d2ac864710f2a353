/*
 * Turns ledger rows already in memory into printable cursors, one builder per report. Rows before
 * the range feed the opening sums and last pages, rows inside it become cursor rows, and rows
 * after it are passed over. The two classified builders also pair each appended row with a stamp
 * giving its record number, page column and page. Rows are sorted before they are appended, so
 * cursor order is print order and the stamps can be counted off along the way.
 */
#include "ledger_reports/classified_reports.h"

#include <algorithm>
#include <map>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/field_value.h"

namespace go::ledger_reports {
namespace {

using xbase::Cell;
using xbase::CursorColumn;

Cell textCell(std::string bytes) {
    return expr::textValue(std::move(bytes));
}
Cell numberCell(double n) {
    return expr::numberValue(n);
}

report::Value number(double n) {
    return report::Value::number(n);
}

// Rows to a page: the layouts' kindpgno when the screen set it.
size_t rowsPerPage(const report::NamedValues& values) {
    // A missing value or one below 1 falls back to the default, so the result is at least 1 and
    // pageOf cannot divide by zero.
    const report::Value* v = values.find("kindpgno");
    return v != nullptr && v->asNumber() >= 1 ? static_cast<size_t>(v->asNumber())
                                              : static_cast<size_t>(kKindPageRows);
}

// The page of the n-th row (from 0) of a sequence that continues after page `last`.
double pageOf(double last, size_t n, size_t perPage) {
    // Whole-number division turns the page only after perPage rows: with last = 3 and perPage =
    // 26, rows 0 to 25 get page 4 and row 26 gets page 5. A page left part full before the range
    // is not filled up.
    return last + 1 + static_cast<double>(n / perPage);
}

Status append(xbase::Cursor& cursor, std::vector<Cell> cells) {
    return cursor.appendRow(std::move(cells));
}

std::vector<IncomeRow> incomeInPrintOrder(const ReportRange& range,
                                          const std::vector<IncomeRow>& income) {
    std::vector<IncomeRow> rows;
    for (const IncomeRow& r : income)
        if (range.holds(r.date)) rows.push_back(r);
    // Receipts equal in all three keys keep their ledger order, so repeated runs number the pages
    // alike.
    std::stable_sort(rows.begin(), rows.end(), [](const IncomeRow& a, const IncomeRow& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.rptpage != b.rptpage) return a.rptpage < b.rptpage;
        return a.ino < b.ino;
    });
    return rows;
}

}  // namespace

const std::vector<IncomeKind>& incomeKinds() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each number is used as an index into in[] and kpage[], so a new entry needs a
    // slot in both.
    static const std::vector<IncomeKind> kKinds = {
        {1, "　　入 會 費　　"}, {2, "　　樂  　捐　　"},    {3, "　　常年會費　　"},
        {4, "　　應收會費　　"}, {12, "　　異  動  費　　"}, {13, "業務活動經費收入"},
        {7, "　　什 收 入　　"}, {11, "　上年度結餘款　"},
    };
    return kKinds;
}

std::string kindLabel(const IncomeKind& kind) {
    // Big5 takes two bytes for a full-width character: 業務活動經費收入 is 16 bytes and fits the 18-wide
    // kind column, while its UTF-8 form would need 24.
    return text::encodeFromUtf8(kind.label);
}

Result<LedgerReport> buildJournal(const ReportRange& range, const std::vector<IncomeRow>& income,
                                  const std::vector<OutlayRow>& outlay,
                                  const report::NamedValues& base) {
    // This one list drives the column names, the amounts of a receipt and the zeros of a payment,
    // so the three stay in step. With date, rptpage, subject, detail and out, a row has 2 + 7 + 3
    // = 12 cells, which must follow the column order.
    static const size_t kAmounts[] = {1, 2, 3, 4, 11, 7, 12};
    std::vector<CursorColumn> columns = {{"date", 'C', 9}, {"rptpage", 'N', 5}};
    for (size_t k : kAmounts)
        columns.push_back({"in" + std::to_string(k), 'N', static_cast<uint16_t>(k == 11 ? 8 : 7)});
    columns.push_back({"subject", 'C', 60});
    columns.push_back({"detail", 'C', 60});
    columns.push_back({"out", 'N', 9});
    LedgerReport report{xbase::Cursor("temp", columns), base, {}};

    // Keeps the date beside the finished cells, so the merged rows can be sorted without reading
    // it back out of a Cell.
    struct Line {
        std::string date;
        std::vector<Cell> cells;
    };
    std::vector<Line> lines;
    double tin = 0;
    double tout = 0;
    // Receipts are collected before payments; the stable sort below relies on this to put a day's
    // receipts first.
    for (const IncomeRow& r : income) {
        if (range.precedes(r.date)) tin += countedIncome(r);
        if (!range.holds(r.date)) continue;
        std::vector<Cell> cells = {textCell(r.date), numberCell(r.rptpage)};
        for (size_t k : kAmounts) cells.push_back(numberCell(r.in[k]));
        // Blanks fill the subject column of a receipt, and its company takes the place where a
        // payment shows its detail.
        cells.push_back(textCell(std::string(30, ' ')));
        cells.push_back(textCell(r.company));
        cells.push_back(numberCell(r.out));
        lines.push_back({r.date, std::move(cells)});
    }
    for (const OutlayRow& r : outlay) {
        if (range.precedes(r.date)) tout += r.out;
        if (!range.holds(r.date)) continue;
        std::vector<Cell> cells = {textCell(r.date), numberCell(r.rptpage)};
        // A payment still needs a cell under each income column, or subject, detail and out would
        // slide to the left.
        for (size_t i = 0; i < std::size(kAmounts); ++i) cells.push_back(numberCell(0));
        cells.push_back(textCell(r.subject));
        cells.push_back(textCell(r.detail));
        cells.push_back(numberCell(r.out));
        lines.push_back({r.date, std::move(cells)});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.date < b.date; });
    for (Line& l : lines) GO_TRY(append(report.rows, std::move(l.cells)));
    report.rows.goTop();
    report.values.set("cnt", number(static_cast<double>(report.rows.rowCount())));
    report.values.set("tin", number(tin));
    report.values.set("tout", number(tout));
    return report;
}

Result<LedgerReport> buildIncomeByKind(const ReportRange& range,
                                       const std::vector<IncomeRow>& income,
                                       const report::NamedValues& base) {
    const std::vector<CursorColumn> columns = {
        {"date", 'C', 9},  {"rptpage", 'N', 5}, {"kindpage", 'N', 5}, {"company", 'C', 60},
        {"kind", 'C', 18}, {"money", 'N', 8},   {"tmoney", 'C', 9},   {"tcnt1", 'N', 5},
    };
    LedgerReport report{xbase::Cursor("temprpt", columns), base, {}};
    // The print order does not depend on the kind, so the range is filtered and sorted once and
    // walked again for each kind.
    const std::vector<IncomeRow> income0 = incomeInPrintOrder(range, income);
    const size_t perPage = rowsPerPage(base);
    // A receipt is listed under each kind it has an amount for: with in[1] = 500 and in[3] = 1200
    // it gives two rows and two stamps, kpage1 and kpage3.
    for (const IncomeKind& kind : incomeKinds()) {
        const size_t k = kind.number;
        double opening = 0;
        double lastPage = 0;
        // Runs over the full income, since income0 has lost the rows before the range. A page
        // found on a receipt without an amount of this kind is ignored.
        for (const IncomeRow& r : income) {
            if (!range.precedes(r.date)) continue;
            opening += r.in[k];
            if (r.in[k] != 0) lastPage = std::max(lastPage, r.kpage[k]);
        }
        // Counted ahead of the rows because each of them carries the total in tcnt1.
        const auto count = std::count_if(income0.begin(), income0.end(),
                                         [k](const IncomeRow& r) { return r.in[k] != 0; });
        const std::string suffix = std::to_string(k);
        // These values are set even for a kind without rows in the range, so its opening sum and
        // last page are still there to read.
        report.values.set("mtin" + suffix, number(opening));
        report.values.set("maxpg" + suffix, number(lastPage));
        report.values.set("tcnt" + suffix, number(static_cast<double>(count)));
        const std::string label = kindLabel(kind);
        const std::string tmoney = text::padLeft(xbase::numberText(opening), 9);
        size_t n = 0;
        for (const IncomeRow& r : income0) {
            if (r.in[k] == 0) continue;
            GO_TRY(
                append(report.rows, {textCell(r.date), numberCell(r.rptpage), numberCell(lastPage),
                                     textCell(r.company), textCell(label), numberCell(r.in[k]),
                                     textCell(tmoney), numberCell(static_cast<double>(count))}));
            // n moves on only for listed rows, so skipped receipts take up no room on a page. With
            // lastPage = 2 and 26 rows to a page, the 27th row has n = 26 and is stamped 2 + 1 + 1
            // = 4.
            report.stamps.push_back(
                {r.recno, "kpage" + suffix, number(pageOf(lastPage, n++, perPage))});
        }
    }
    report.rows.goTop();
    return report;
}

Result<LedgerReport> buildOutlayBySubject(const ReportRange& range,
                                          const std::vector<OutlayRow>& outlay,
                                          const report::NamedValues& base) {
    const std::vector<CursorColumn> columns = {
        {"date", 'C', 9},     {"subject", 'C', 60}, {"detail", 'C', 40}, {"out", 'N', 9},
        {"note", 'C', 40},    {"rptpage", 'N', 5},  {"rptflag", 'L', 1}, {"kindpage", 'N', 5},
        {"nrptpage", 'N', 7}, {"maxpage", 'N', 5},  {"tmoney", 'N', 12}, {"tcnt", 'N', 5},
    };
    LedgerReport report{xbase::Cursor("temprpt", columns), base, {}};
    const size_t perPage = rowsPerPage(base);
    struct Before {
        double maxpage = 0;
        double tmoney = 0;
    };
    // Both maps are keyed by the subject without trailing blanks, so differently padded copies of
    // one subject share their sums, pages and counts.
    std::map<std::string, Before> before;
    std::map<std::string, double> counts;
    std::vector<OutlayRow> rows;
    for (const OutlayRow& r : outlay) {
        const std::string subject = text::rtrim(r.subject);
        if (range.precedes(r.date)) {
            Before& b = before[subject];
            b.maxpage = std::max(b.maxpage, r.kindpage);
            b.tmoney += r.out;
        }
        if (!range.holds(r.date)) continue;
        rows.push_back(r);
        counts[subject] += 1;
    }
    // Compares trimmed views for the same reason, which brings all rows of a subject together; the
    // page count below depends on that.
    std::stable_sort(rows.begin(), rows.end(), [](const OutlayRow& a, const OutlayRow& b) {
        const std::string_view sa = text::trimmedRight(a.subject);
        const std::string_view sb = text::trimmedRight(b.subject);
        if (sa != sb) return sa < sb;
        return a.date < b.date;
    });
    std::string current;
    size_t n = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const OutlayRow& r = rows[i];
        const std::string subject = text::rtrim(r.subject);
        // A new subject starts counting from 0 and so opens a fresh page. With maxpage 4 and 30
        // rows, the first 26 are stamped 5 and the other four 6.
        if (i == 0 || subject != current) {
            current = subject;
            n = 0;
        }
        // A subject with no earlier payment gets zeros, so its pages start at 1.
        const Before b = before.count(subject) ? before.at(subject) : Before{};
        GO_TRY(append(report.rows,
                      {textCell(r.date), textCell(r.subject), textCell(r.detail), numberCell(r.out),
                       textCell(r.note), numberCell(r.rptpage), expr::logicalValue(r.rptflag),
                       numberCell(r.kindpage), numberCell(r.nrptpage), numberCell(b.maxpage),
                       numberCell(b.tmoney), numberCell(counts.at(subject))}));
        // The new page goes only into the stamp; the kindpage cell of the row still shows the
        // value read from the ledger.
        report.stamps.push_back({r.recno, "kindpage", number(pageOf(b.maxpage, n++, perPage))});
    }
    report.rows.goTop();
    return report;
}

}  // namespace go::ledger_reports
