/*
 * Asks, then renumbers the incoming tables one by one and reports the counts. Each table is read
 * into memory, sorted there and written back through a table buffer, so it changes as a whole or
 * is reverted. A failure ends the run at that table without the closing message, and
 * runDiIndexEntry shows the error instead.
 */
#include "correspondence/di_index.h"

#include <algorithm>
#include <cstdio>

#include "data/number_text.h"
#include "forms/main_table.h"
#include "platform/text/big5_text.h"

namespace go::correspondence {
namespace {

constexpr const char* kAlias = "di_index";

// Pads to two digits: 1 gives "01", 12 gives "12". The caller stays below 100.
std::string code(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A copy of what the sort and the comparison need, so that neither depends on the scan. The number
// is kept as stored, and recno leads back to the row for writing.
struct Row {
    uint32_t recno;
    std::string date;
    int dept;
    std::string no;
};

Result<RenumberedTable> renumber(xbase::Workspace& ws, const std::string& dir,
                                 const std::string& name) {
    Result<xbase::Handle*> opened = ws.use(dir, name, kAlias, xbase::Use::Exclusive);
    if (!opened) return opened.status();
    xbase::Handle& h = **opened;
    // The steps sit in a lambda because GO_TRY returns early; whichever step fails, control still
    // reaches the revert and the close below.
    auto body = [&]() -> Result<RenumberedTable> {
        GO_TRY(h.setOrder(""));
        // Buffers changes to many rows at once, which lets a failure halfway be undone by
        // revertAll.
        GO_TRY(h.setBuffering(xbase::Buffering::Table));
        std::vector<Row> rows;
        h.scan([&](const xbase::RecordView& view, uint32_t recno) {
            const int date = view.fieldIndex("date");
            const int dept = view.fieldIndex("dept");
            const int no = view.fieldIndex("no");
            // A table lacking one of these columns yields no rows and is reported with 0 numbered,
            // not as an error.
            if (date < 0 || dept < 0 || no < 0) return false;
            rows.push_back({recno, std::string(view.raw(date)),
                            static_cast<int>(data::numberValue(text::trim(view.raw(dept)))),
                            std::string(view.raw(no))});
            return true;
        });
        // Date order; rows of one date stay in the order they were entered.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.date < b.date; });
        RenumberedTable result{name, 0, 0};
        for (int dept = 1; dept <= 3; ++dept) {
            // The count restarts for each category, not for each year. Sorted rows of categories
            // 1, 2, 1 get "0001", "0001", "0002".
            long long next = 0;
            for (const Row& r : rows) {
                if (r.dept != dept) continue;
                const std::string no =
                    data::formNumber(std::to_string(++next), data::kDocumentNumberWidth);
                ++result.numbered;
                // A row that already has its number counts as numbered but is not written.
                if (no == r.no) continue;
                GO_TRY(h.gotoRecno(r.recno));
                GO_TRY(h.putString("no", no));
                ++result.changed;
            }
        }
        GO_TRY(h.writeAll());
        return result;
    };
    Result<RenumberedTable> result = body();
    // Drops what is still buffered before the table is closed. The close runs on success too, as
    // the next table is opened under the same alias.
    if (!result) h.revertAll();
    ws.close(kAlias);
    return result;
}

}  // namespace

Result<std::vector<RenumberedTable>> runDiIndex(xbase::Workspace& ws, const std::string& dir,
                                                ui::Dialogs& dialogs) {
    std::vector<RenumberedTable> done;
    if (!dialogs.askYesNo("您確定要重新編棑收文編號?", "重新編排", ui::Icon::Question,
                          ui::Answer::No))
        return done;
    std::string missing;
    // Codes run from 01 to 99. If all exist, missing stays empty and the message has no line about
    // a stop.
    for (int n = 1; n < 100; ++n) {
        const std::string name = "di" + code(n);
        if (findIgnoringCase(ws.engine().fileSystem(), dir, name + ".dbf").empty()) {
            missing = name + ".dbf";
            break;
        }
        Result<RenumberedTable> t = renumber(ws, dir, name);
        if (!t) return t.status();
        done.push_back(std::move(*t));
    }
    size_t changed = 0;
    std::string detail;
    for (const RenumberedTable& t : done) {
        changed += t.changed;
        detail += "\n" + t.table + "：" + std::to_string(t.numbered) + " 筆，改號 " +
                  std::to_string(t.changed) + " 筆";
    }
    if (!missing.empty()) detail += "\n找不到 " + missing + "，編排到此為止";
    dialogs.inform("收文編號重新編排完成，共改號 " + std::to_string(changed) + " 筆" + detail,
                   "重新編排", ui::Icon::Information);
    return done;
}

void runDiIndexEntry(xbase::Engine& engine, const std::string& dir, ui::Dialogs& dialogs) {
    xbase::Workspace ws(engine);
    (void)forms::succeeded(runDiIndex(ws, dir, dialogs).status(), dialogs);
}

}  // namespace go::correspondence
