/*
 * Grows a member or income table to a wanted size by cycling through the rows of one generated
 * demo and giving the repeats keys of their own. writeScaledTable splits the rows into batches for
 * appendScaledRows, which creates the table if it is absent, builds the batch in memory and
 * appends it. A scaled row depends only on its position, so consecutive batches continue the same
 * sequence. The demo is generated on first use and shared by later calls.
 */
#include "bench/support/scaled_tables.h"

#include <algorithm>
#include <vector>

#include "data/number_text.h"
#include "data/table_files.h"
#include "data/table_layouts.h"
#include "setup/demo_data.h"

namespace go::bench {
namespace {

constexpr size_t kRowsPerCommit = 100000;
constexpr size_t kLettered = 36 * 36 * 36;  // numbers under one leading letter
// Repeated receipts keep their numbers apart by this much per round.
constexpr long long kReceiptRound = 10000000;

const setup::DemoData& demo() {
    static const setup::DemoData data = [] {
        setup::DemoOptions o = setup::demoOptionsFor(setup::kMaxDemoMembers);
        o.today = {2025, 6, 30};
        return setup::generateDemoData(o);
    }();
    return data;
}

char base36(size_t digit) {
    return static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10));
}

// The demo row that the n-th scaled row (from 0) repeats, with its key made unique.
data::Row scaledRow(const data::TableRows& rows, const data::TableLayout& layout, size_t n) {
    data::Row row = rows.rows[n % rows.rows.size()];
    const size_t round = n / rows.rows.size();
    // Tests the name of the base layout, so callers must pass that and not the copy renamed to the
    // target table. Members are all renumbered; receipts change only from the second round on,
    // where 1234 becomes 10001234.
    if (layout.name == "c01_base") {
        row[layout.fieldIndex("indx")] = scaledMemberNumber(n + 1);
    } else if (round > 0) {
        std::string& ino = std::get<std::string>(row[layout.fieldIndex("ino")]);
        ino = data::formReceiptNumber(
            std::to_string(data::numberValue(ino) + static_cast<long long>(round) * kReceiptRound));
    }
    return row;
}

}  // namespace

std::string scaledMemberNumber(size_t n) {
    if (n < 10000) return data::formMemberNumber(std::to_string(n));
    // Counts in base 36 behind a letter: 10000 gives A000, 10036 gives A010, and 56656 (rest
    // 46656) gives B000.
    const size_t rest = n - 10000;
    return std::string{static_cast<char>('A' + rest / kLettered), base36(rest / 1296 % 36),
                       base36(rest / 36 % 36), base36(rest % 36)};
}

Status appendScaledRows(xbase::Engine& engine, const std::string& dir, const std::string& table,
                        size_t first, size_t count) {
    const bool members = table.starts_with("c");
    if (table.size() != 3 || !(members || table.starts_with("i"))) {
        return invalid("a scaled table is a member table cNN or an income table iNN: " + table);
    }
    const data::TableLayout& base = *data::findLayout(members ? "c01_base" : "income_base");
    data::TableLayout layout = base;
    layout.name = table;
    if (!engine.tableExists(dir, table)) GO_TRY(data::createTable(engine, dir, layout));
    const data::TableRows& source = members ? demo().members : demo().income;
    std::vector<data::Row> rows;
    rows.reserve(count);
    for (size_t i = first; i < first + count; ++i) rows.push_back(scaledRow(source, base, i));
    return data::appendRows(engine, dir, layout, rows);
}

Status writeScaledTable(xbase::Engine& engine, const std::string& dir, const std::string& table,
                        size_t rows) {
    if (engine.tableExists(dir, table)) return exists(table + " is already in " + dir);
    // 250,000 rows go in as 100,000, 100,000 and 50,000. If a batch fails, the earlier ones stay
    // in the table.
    for (size_t n = 0; n < rows; n += kRowsPerCommit) {
        GO_TRY(appendScaledRows(engine, dir, table, n, std::min(kRowsPerCommit, rows - n)));
    }
    // The loop does nothing for 0 rows, so this call checks the name and creates the empty table.
    if (rows == 0) return appendScaledRows(engine, dir, table, 0, 0);
    return Status::ok();
}

}  // namespace go::bench
