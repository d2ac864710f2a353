/*
 * Moves member data between xbase tables and plain rows or cursors. HandleMemberSource only scans
 * tables the workspace already has open and gives an empty list when the alias is absent. The
 * collection and the income dates are instead opened here, read whole and closed again, so no
 * handle of theirs stays behind after a successful open. Errors travel back as a Status or Result,
 * while an absent table counts as an ordinary empty answer.
 */
#include "members/member_browse_tables.h"

#include "data/table_files.h"
#include "members/cursor_tables.h"
#include "members/member_tables.h"
#include "platform/base/file_system.h"

namespace go::members {
namespace {

constexpr const char* kCollection = "muntmp";
constexpr const char* kCollectionWork = "muntmp1";

// A column the table lacks has a negative index and reads as empty text, so a table without it
// still yields rows.
std::string rawText(const xbase::RecordView& row, int field) {
    return field < 0 ? std::string() : std::string(row.raw(field));
}

}  // namespace

std::vector<MemberRow> readMemberRows(const xbase::Handle& member) {
    std::vector<MemberRow> rows;
    member.scan([&](const xbase::RecordView&, uint32_t recno) {
        rows.push_back({recno, memberValuesOf(member.table(), recno)});
        return true;
    });
    return rows;
}

std::vector<MemberRow> HandleMemberSource::members() const {
    const xbase::Handle* member = m_ws.find("member");
    return member == nullptr ? std::vector<MemberRow>() : readMemberRows(*member);
}

std::vector<FeeRow> HandleMemberSource::fees() const {
    std::vector<FeeRow> rows;
    const xbase::Handle* fee = m_ws.find("fee");
    if (fee == nullptr) return rows;
    const int indx = fee->table().fieldIndex("indx");
    const int year = fee->table().fieldIndex("year");
    fee->scan([&](const xbase::RecordView& row, uint32_t recno) {
        rows.push_back({recno, rawText(row, indx), rawText(row, year)});
        return true;
    });
    return rows;
}

std::vector<ChangeLogRow> HandleMemberSource::changeLog() const {
    std::vector<ChangeLogRow> rows;
    const xbase::Handle* log = m_ws.find("c03bak");
    if (log == nullptr) return rows;
    const xbase::Table& t = log->table();
    // The order matters: f[0] to f[6] fill the members of ChangeLogRow by position in the scan
    // below, so both lists must change together.
    const int f[] = {t.fieldIndex("indx"),  t.fieldIndex("name"), t.fieldIndex("bname"),
                     t.fieldIndex("baddr"), t.fieldIndex("bsep"), t.fieldIndex("otel"),
                     t.fieldIndex("cdate")};
    log->scan([&](const xbase::RecordView& row, uint32_t) {
        rows.push_back({rawText(row, f[0]), rawText(row, f[1]), rawText(row, f[2]),
                        rawText(row, f[3]), rawText(row, f[4]), rawText(row, f[5]),
                        rawText(row, f[6])});
        return true;
    });
    return rows;
}

Result<std::optional<xbase::Cursor>> EngineCollectionTables::load() {
    // No table is a success with an empty optional, not an error. CollectionActions::save starts a
    // new collection on it but stops on an error.
    if (!m_ws.engine().tableExists(m_dir, kCollection)) return std::optional<xbase::Cursor>();
    m_ws.close(kCollection);
    Result<xbase::Handle*> h = m_ws.use(m_dir, kCollection, kCollection);
    if (!h) return h.status();
    Result<xbase::Cursor> rows = readTableCursor(**h, kCollection);
    // Closed before the result is checked, so a failed read does not leave the alias open.
    m_ws.close(kCollection);
    if (!rows) return rows.status();
    return std::optional<xbase::Cursor>(std::move(*rows));
}

Status EngineCollectionTables::store(const xbase::Cursor& collection) {
    return writeCursorTable(m_ws, m_dir, kCollection, kCollectionWork, collection);
}

Status EngineCollectionTables::drop() {
    // The alias must let go of the table before its files are removed.
    m_ws.close(kCollection);
    FileSystem& fs = m_ws.engine().fileSystem();
    // The first file that cannot be removed ends the loop, and those after it stay.
    for (const std::string& path : data::existingTableFiles(fs, m_dir, kCollection))
        GO_TRY(fs.remove(path));
    return Status::ok();
}

Status EngineCollectionTables::writeExports(const std::string& text, const std::string& csv) {
    FileSystem& fs = m_ws.engine().fileSystem();
    // The two exports are written one after the other, not as a pair: when the text fails, the csv
    // is left as it was.
    GO_TRY(writeFileAtomically(fs, m_dir + "/muntmp.txt", text));
    return writeFileAtomically(fs, m_dir + "/muntmp.csv", csv);
}

Result<std::map<std::string, std::string>> lastIncomeDates(xbase::Workspace& ws,
                                                           const std::string& dir) {
    std::map<std::string, std::string> last;
    if (!ws.engine().tableExists(dir, "i03")) return last;
    // An alias of its own keeps this read, and the close at the end, away from an i03 handle open
    // under another alias.
    const char* kAlias = "member_browse_i03";
    Result<xbase::Handle*> h = ws.use(dir, "i03", kAlias);
    if (!h) return h.status();
    const xbase::Table& t = (*h)->table();
    const int indx = t.fieldIndex("indx");
    const int date = t.fieldIndex("date");
    (*h)->scan([&](const xbase::RecordView& row, uint32_t) {
        const std::string number = rawText(row, indx);
        const std::string day = rawText(row, date);
        // Skipped before the map is touched, so a number with only blank dates gets no entry.
        if (day.find_first_not_of(' ') == std::string::npos) return true;
        // A new entry starts as empty text, which is less than any date, so the first date is
        // taken. YYYYMMDD text compares like the dates themselves: "20230105" replaces "20221231",
        // but not the reverse.
        std::string& best = last[number];
        if (day > best) best = day;
        return true;
    });
    ws.close(kAlias);
    return last;
}

// The work table name muntmp1 is also the one EngineCollectionTables::store uses.
Status writeMailingTable(xbase::Workspace& ws, const std::string& dir, const xbase::Cursor& set) {
    return writeCursorTable(ws, dir, "email_tmp", "muntmp1", set);
}

}  // namespace go::members
