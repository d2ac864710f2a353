#pragma once
// The browse screens dibrow (收文資料瀏覽) and dobrow (發文資料瀏覽): a read-only grid over the
// hits of a search (`temptst`), " 列印報表" that prints the register's layout over them and goes
// back to the first row, and "結束瀏覽" that closes the browse with the highlighted row's `rec`
// for the register to move to.

#include <optional>
#include <string>
#include <vector>

#include "correspondence/document_numbers.h"
#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/report_writer/report_run.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/cursor.h"

namespace go::correspondence {

// Prints a layout over a cursor: a preview with the printer dialog in the program, a file in a
// scripted run.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual Status print(const std::string& layoutPath, xbase::Cursor& rows,
                         const std::string& captionUtf8) = 0;
};

// What a print of `layoutPath` over `rows` needs beside them: the day (date() in a layout) and
// the data folder (the user-character font), which is the layout's own folder.
report::RunInput runInputFor(const std::string& layoutPath, report::RowSource& rows,
                             const report::NamedValues& values,
                             const report::FunctionRegistry& functions, const data::Clock& clock);

struct BrowseColumn {
    std::string caption;  // UTF-8
    size_t width = 10;    // display width in bytes
};

class DocumentBrowse {
public:
    DocumentBrowse(Register reg, xbase::Cursor hits, ReportPrinter& printer, ui::Dialogs& dialogs,
                   FileSystem& fs, std::string dataDir);

    Register reg() const { return m_reg; }
    std::string caption() const;  // UTF-8
    // "docu_in" or "docu_out".
    std::string layoutName() const;
    const std::vector<BrowseColumn>& columns() const { return m_columns; }
    size_t rowCount() const { return m_hits.rowCount(); }
    // The Big5 text of a cell, in the grid's order.
    std::string cell(size_t row, size_t column) const;
    size_t current() const { return m_current; }
    void select(size_t row);
    // " 列印報表": a missing layout is a message naming its file.
    void print();
    // "結束瀏覽": the record number of the highlighted row.
    uint32_t close();
    bool closed() const { return m_closed; }
    const xbase::Cursor& hits() const { return m_hits; }

private:
    std::string text(size_t row, const char* column) const;

    Register m_reg;
    xbase::Cursor m_hits;
    ReportPrinter& m_printer;
    ui::Dialogs& m_dialogs;
    FileSystem& m_fs;
    std::string m_dataDir;
    std::vector<BrowseColumn> m_columns;
    size_t m_current = 0;
    bool m_closed = false;
};

}  // namespace go::correspondence
