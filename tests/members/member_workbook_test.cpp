/*
 * Sets up a demo data directory, opens the member register through it and writes the resulting
 * cursor to an xlsx file. The same cursor is then flattened into expected text, while a Python
 * script flattens the written sheet in the same way, so the two can be compared as strings. The
 * steps build on one another: setup, reading, cursor, workbook, script. The temporary directory
 * holds the data, the workbook, the script and its output.
 */
#include "members/member_workbook.h"

#include <gtest/gtest.h>

#include "members/member_browse_rows.h"
#include "members/member_search_parts.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "setup/data_directory_setup.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::members {
namespace {

// The workbook of the demo's browse over the whole register, read back by openpyxl: every row
// the browse shows, texts as they read, the year a number. Debian's own python3, where the
// python3-openpyxl package installs.
TEST(MemberWorkbook, DemoBrowseReadsBackWithOpenpyxl) {
    testing_support::TempDir tmp;
    setup::SetupOptions o;
    o.dir = tmp.file("data");
    o.installDir = GO_INSTALL_DIR;
    o.demo = true;
    // Setup and the clock given to openMemberReading share this date, so the demo data and the
    // reading agree on what today is.
    o.today = {2024, 6, 30};
    o.members = 60;
    GO_ASSERT_OK(setup::setupDataDirectory(FileSystem::real(), o));

    xbase::Engine engine(FileSystem::real(), {false});
    xbase::Workspace ws(engine);
    data::FixedClock clock(o.today);
    Result<std::shared_ptr<MemberReading>> reading = openMemberReading(ws, o.dir, clock);
    GO_ASSERT_OK(reading);
    Result<xbase::Cursor> set = wholeRegister(**reading);
    GO_ASSERT_OK(set);
    // Keeps the comparison from passing on an empty or nearly empty set.
    ASSERT_GT(set->rowCount(), 10u);
    GO_ASSERT_OK(writeWorkbook(tmp.file("browse.xlsx"), *set));

    // What the sheet must hold, as tab-separated lines (one per row, the year last).
    std::string expected;
    for (size_t r = 0; r < set->rowCount(); ++r) {
        for (size_t c = 0; c < 28; ++c) {
            std::string v =
                text::decodeToUtf8(text::rtrim(cellText(*set, r, set->columns()[c].name)));
            // A tab or line break inside a text would look like a column or row boundary in the
            // compared lines. The script makes the same replacement on its side.
            for (char& ch : v)
                if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
            expected += v + "\t";
        }
        const std::string year = text::trim(cellText(*set, r, "year"));
        // A year of "100" becomes "num:100" and a blank one "None". The script writes "text" for a
        // year stored as a string, so a wrong cell type fails the comparison.
        expected += year.empty() ? "None" : "num:" + std::to_string(std::stoi(year));
        expected += "\n";
    }
    const std::string script =
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "rows = list(ws.iter_rows(values_only=True))\n"
        "out = open(sys.argv[2], 'w', encoding='utf-8')\n"
        "print(rows[0][0], rows[0][27], rows[0][28], ws.column_dimensions['F'].width > 20)\n"
        "for row in rows[1:]:\n"
        "    cells = ['' if v is None else str(v).replace('\\n',' ').replace('\\r',' ')"
        ".replace('\\t',' ') for v in row[:28]]\n"
        "    y = row[28] if len(row) > 28 else None\n"
        "    tail = 'None' if y is None else 'num:%d' % y if isinstance(y, (int, float)) else "
        "'text'\n"
        "    out.write('\\t'.join(cells) + '\\t' + tail + '\\n')\n";
    ASSERT_TRUE(testing_support::writeFile(tmp.file("read.py"), script));
    // Header cells and the width check go to standard output, data rows to the file "rows", so the
    // two are checked separately below.
    const testing_support::CommandResult r =
        testing_support::runCommand("/usr/bin/python3 " + tmp.file("read.py") + " " +
                                    tmp.file("browse.xlsx") + " " + tmp.file("rows"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "會籍 備註 繳費年度 True\n");
    EXPECT_EQ(testing_support::readFile(tmp.file("rows")), expected);
}

}  // namespace
}  // namespace go::members
