/*
 * Rebuilds the table city from the addresses in c03 and lets the user correct the rows whose split
 * does not add up. runCityBak first parses the members into memory, then replaces the table, fills
 * it through a table buffer and writes it in one go. Only then does the review start, on rows
 * already written and with row buffering. An error on the way is returned, and runCityBakEntry
 * passes it to the dialogs.
 */
#include "address_tools/city_table.h"

#include <vector>

#include "address_tools/address_parser.h"
#include "address_tools/review_rows.h"
#include "data/table_layouts.h"
#include "forms/main_table.h"
#include "platform/xbase/workspace.h"

namespace go::address_tools {
namespace {

constexpr const char* kCity = "city";

struct Parsed {
    std::string name;
    AddressParts parts;
};

Result<std::vector<Parsed>> readMembers(xbase::Workspace& ws, const std::string& dir) {
    std::vector<Parsed> out;
    GO_TRY(xbase::scanOnce(ws, dir, "c03", "", [&](const xbase::RecordView& row, uint32_t) {
        const int name = row.fieldIndex("name");
        const int addr = row.fieldIndex("addr");
        if (name < 0 || addr < 0) return false;
        // A post-office box is left out before numbering, so it uses up no number: member A, a box
        // and member B give row 1 for A and row 2 for B.
        if (std::optional<AddressParts> parts = parseAddress(row.raw(addr)))
            out.push_back({std::string(row.raw(name)), std::move(*parts)});
        return true;
    }));
    return out;
}

Status makeCity(xbase::Engine& engine, const std::string& dir) {
    const data::TableLayout* layout = data::findLayout(kCity);
    xbase::TableSpec spec;
    spec.fields = layout->fields;
    return engine.create(dir, kCity, spec, xbase::IfExists::Replace);
}

Status appendRow(xbase::Handle& h, size_t number, const Parsed& p) {
    const AddressParts& a = p.parts;
    GO_TRY(h.appendBlank());
    GO_TRY(h.putText("record_no", std::to_string(number)));
    GO_TRY(h.putText("name", p.name));
    GO_TRY(h.putText("tmp", a.tmp));
    // t2 is the byte length of the parsed text and t1 that of its parts, so the two can be
    // compared in the table.
    GO_TRY(h.putNumber("t2", static_cast<double>(a.tmp.size())));
    const std::pair<const char*, const std::string*> parts[] = {
        {"city", &a.city},   {"area", &a.area}, {"road", &a.road}, {"lane", &a.lane},
        {"alley", &a.alley}, {"no", &a.no},     {"no1", &a.no1},   {"floor", &a.floor}};
    for (const auto& [field, value] : parts) GO_TRY(h.putText(field, *value));
    return h.putNumber("t1", static_cast<double>(partsLength(a)));
}

std::vector<ReviewColumn> reviewColumns() {
    return {{"record_no", "序號", false}, {"name", "姓名", false},  {"tmp", "地址", false},
            {"city", "縣市", true},       {"area", "鄉鎮區", true}, {"road", "路街", true},
            {"lane", "巷", true},         {"alley", "弄", true},    {"no", "號", true},
            {"no1", "之", true},          {"floor", "樓室", true}};
}

}  // namespace

Result<CityRun> runCityBak(xbase::Engine& engine, const std::string& dir, ui::Dialogs& dialogs) {
    xbase::Workspace ws(engine);
    Result<std::vector<Parsed>> members = readMembers(ws, dir);
    if (!members) return members.status();
    // The members are in memory by now, so an error in reading c03 returns before the former city
    // is replaced.
    GO_TRY(makeCity(engine, dir));
    Result<xbase::Handle*> opened = ws.use(dir, kCity, kCity, xbase::Use::Exclusive);
    if (!opened) return opened.status();
    xbase::Handle& h = **opened;
    GO_TRY(h.setBuffering(xbase::Buffering::Table));
    std::vector<uint32_t> review;
    for (size_t i = 0; i < members->size(); ++i) {
        const Parsed& p = (*members)[i];
        if (Status s = appendRow(h, i + 1, p); !s) {
            // Drops the rows buffered so far. The old content does not come back, as makeCity has
            // already replaced it.
            h.revertAll();
            return s;
        }
        // The table is new and gets one row per element, so i + 1 is also the record number that
        // the review goes to.
        if (needsReview(p.parts)) review.push_back(static_cast<uint32_t>(i + 1));
    }
    if (Status s = h.writeAll(); !s) {
        h.revertAll();
        return s;
    }
    // Counted before the list is moved into ReviewRows below.
    CityRun run{members->size(), review.size()};
    if (!review.empty()) {
        // The new rows are written by now, so the review can buffer its edits one row at a time.
        GO_TRY(h.setBuffering(xbase::Buffering::Row));
        ReviewRows rows(h, reviewColumns(), std::move(review), dialogs);
        dialogs.review("地址分解結果待檢查", rows);
        // An edit still in the buffer when the review closes is thrown away.
        if (h.hasChanges()) h.revert();
    }
    ws.close(kCity);
    return run;
}

void runCityBakEntry(xbase::Engine& engine, const std::string& dir, ui::Dialogs& dialogs) {
    (void)forms::succeeded(runCityBak(engine, dir, dialogs).status(), dialogs);
}

}  // namespace go::address_tools
