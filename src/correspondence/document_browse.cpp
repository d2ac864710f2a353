/*
 * Holds the state of a browse apart from its window: the hits, the highlighted row and whether it
 * is closed. Cells are fetched by column name, so the order of columns in the hits does not
 * matter. Printing and closing both work on the same hits: a print runs the cursor through them
 * and then returns to the first row, while closing turns the highlight into a record number.
 */
#include "correspondence/document_browse.h"

#include <cstdio>

#include "forms/main_table.h"
#include "platform/text/big5_text.h"

namespace go::correspondence {

report::RunInput runInputFor(const std::string& layoutPath, report::RowSource& rows,
                             const report::NamedValues& values,
                             const report::FunctionRegistry& functions, const data::Clock& clock) {
    // The input keeps bare pointers to rows, values and functions, so the caller must keep these
    // alive until the run is over.
    report::RunInput in;
    in.layoutPath = layoutPath;
    in.rows = &rows;
    in.values = &values;
    in.functions = &functions;
    in.today = data::compactDate(clock.today());
    in.dataDirectory = parentOf(layoutPath);
    return in;
}

DocumentBrowse::DocumentBrowse(Register reg, xbase::Cursor hits, ReportPrinter& printer,
                               ui::Dialogs& dialogs, FileSystem& fs, std::string dataDir)
    : m_reg(reg),
      m_hits(std::move(hits)),
      m_printer(printer),
      m_dialogs(dialogs),
      m_fs(fs),
      m_dataDir(std::move(dataDir)) {
    const bool in = reg == Register::Incoming;
    // The order must match kFields in cell(), which finds its column by the same index. The
    // outgoing number is 6 wide to hold its sub-number, as in "0012-1".
    m_columns = {{in ? "收文日期" : "發文日期", 9},
                 {"文號", in ? 4u : 6u},
                 {in ? "發文機關" : "收文機關", 24},
                 {"文別", 8},
                 {"事　　　　　由", 40},
                 {"附件", 12},
                 {"承辦人", 8},
                 {"備考", 16}};
    m_hits.goTop();
}

std::string DocumentBrowse::caption() const {
    return m_reg == Register::Incoming ? "收文資料瀏覽" : "發文資料瀏覽";
}

std::string DocumentBrowse::layoutName() const {
    return m_reg == Register::Incoming ? "docu_in" : "docu_out";
}

std::string DocumentBrowse::text(size_t row, const char* column) const {
    const int c = m_hits.columnIndex(column);
    // An unknown column, a row past the end and a null cell all read as empty text.
    if (c < 0 || row >= m_hits.rowCount()) return {};
    const xbase::Cell& cell = m_hits.cell(row, static_cast<size_t>(c));
    return cell ? cell->text : std::string();
}

std::string DocumentBrowse::cell(size_t row, size_t column) const {
    static const char* const kFields[] = {"date",    "no",     "name",   "kind",
                                          "content", "append", "person", "note"};
    if (column >= std::size(kFields)) return {};
    std::string v = text(row, kFields[column]);
    // Column 1 is the number. On the outgoing register "0012" with sub-number "1" shows as
    // "0012-1", and with a blank one as "0012".
    if (column == 1 && m_reg == Register::Outgoing) {
        const std::string sub = text::trim(text(row, "no_idx"));
        if (!sub.empty()) v += "-" + sub;
    }
    return v;
}

void DocumentBrowse::select(size_t row) {
    // Rows out of range are ignored, so with no hits the highlight stays at 0.
    if (row < rowCount()) m_current = row;
}

void DocumentBrowse::print() {
    if (m_closed) return;
    const std::string file = layoutName() + ".rpt.json";
    const std::string path = findIgnoringCase(m_fs, m_dataDir, file);
    if (path.empty()) {
        m_dialogs.inform("找不到報表格式檔 " + file + "，無法列印", "注意", ui::Icon::Exclamation);
        return;
    }
    // The printer is handed this very cursor, so it is set to the first row before the run and
    // again after it, whether or not the print succeeded.
    m_hits.goTop();
    (void)forms::succeeded(m_printer.print(path, m_hits, caption()), m_dialogs);
    m_hits.goTop();
    m_current = 0;
}

uint32_t DocumentBrowse::close() {
    m_closed = true;
    const int c = m_hits.columnIndex("rec");
    // 0 stands for no record: there are no hits, the column is absent or its cell is null.
    if (c < 0 || m_current >= rowCount()) return 0;
    const xbase::Cell& cell = m_hits.cell(m_current, static_cast<size_t>(c));
    return cell ? static_cast<uint32_t>(cell->number) : 0;
}

}  // namespace go::correspondence
