/*
 * Opens, reads and writes the member screen's tables and carries out the MemberStore calls on
 * their handles. openMemberTables fills the MemberHandles that EngineMemberStore keeps as plain
 * pointers, so the workspace has to outlive the store and its tables have to stay open while the
 * store is used. Reads copy rows out of a scan or a kept order. Appends share appendOneRow, which
 * gathers a row in the buffer and commits it once. The fee functions take a bare handle, so they
 * also work without a store, and the store's own fee methods forward to them.
 */
#include "members/member_tables.h"

#include "data/table_files.h"
#include "data/table_layouts.h"
#include "members/member_fields.h"
#include "platform/xbase/field_value.h"

namespace go::members {
namespace {

constexpr const char* kChangeLog = "c03bak";
constexpr const char* kReinstatementTable = "member_app_tmp";

// A negative index, which fieldIndex gives for a field the table lacks, reads as an empty string
// instead of reaching raw() out of range.
std::string rawText(const xbase::RecordView& row, int field) {
    return field < 0 ? std::string() : std::string(row.raw(field));
}

// Appends one row through a row buffer so that it is written in one commit.
Result<uint32_t> appendOneRow(xbase::Handle& h,
                              const std::vector<std::pair<std::string, std::string>>& values) {
    // The handle's mode is remembered because the caller's own later writes depend on it. Under
    // row buffering the blank row and its values stay pending until write().
    const xbase::Buffering was = h.buffering();
    if (was != xbase::Buffering::Row) GO_TRY(h.setBuffering(xbase::Buffering::Row));
    Status s = h.appendBlank();
    // After the first failure the remaining fields are skipped, and s carries that error on past
    // the write.
    for (const auto& [field, value] : values) {
        if (s) s = h.putString(field, value);
    }
    // Taken while the handle still stands on the appended row; it is returned only when the write
    // and the mode change have both succeeded.
    const uint32_t recno = h.recno();
    if (s) s = h.write();
    // Drops the half-filled row, so that the mode change below does not meet a row still pending.
    if (!s) h.revert();
    if (was != xbase::Buffering::Row) {
        const Status back = h.setBuffering(was);
        // The first error is the one reported; a failure to restore the mode counts only when the
        // row itself went in.
        if (s) s = back;
    }
    if (!s) return s;
    return recno;
}

}  // namespace

// Files already there are left as they are: their fields are not compared with the layout.
Status ensureChangeLog(xbase::Engine& engine, const std::string& dir) {
    if (!data::existingTableFiles(engine, dir, kChangeLog).empty()) return Status::ok();
    const data::TableLayout* layout = data::findLayout(kChangeLog);
    if (layout == nullptr) return notFound("no layout for c03bak");
    return data::createTable(engine, dir, *layout);
}

Result<MemberHandles> openMemberTables(xbase::Workspace& ws, const std::string& dir,
                                       const std::string& code) {
    // Has to come before c03bak is opened below. It may return directly on an error, since nothing
    // has been opened yet.
    GO_TRY(ensureChangeLog(ws.engine(), dir));
    MemberHandles h;
    // Errors from here on leave through fail, which closes the aliases opened so far; a plain
    // return or GO_TRY added below would leave them open.
    auto fail = [&](Status s) -> Result<MemberHandles> {
        closeMemberTables(ws);
        return s;
    };
    Result<xbase::Handle*> fee = useFeeTable(ws, dir, code);
    if (!fee) return fail(fee.status());
    h.fee = *fee;
    // The code is joined to a letter: "07" opens c07 as the member table, and f07 was opened above
    // as the fee table.
    Result<xbase::Handle*> member = ws.use(dir, "c" + code, "member");
    if (!member) return fail(member.status());
    h.member = *member;
    if (Status s = h.member->setOrder("indx"); !s) return fail(s);
    if (Status s = h.member->setBuffering(xbase::Buffering::Row); !s) return fail(s);
    Result<xbase::Handle*> log = ws.use(dir, kChangeLog, kChangeLog);
    if (!log) return fail(log.status());
    h.changeLog = *log;
    // Comes after setOrder, so that the handle starts on the first row by membership number and
    // not on the first record of the file.
    if (Status s = h.member->goTop(); !s) return fail(s);
    return h;
}

void closeMemberTables(xbase::Workspace& ws) {
    // The work table is listed too, although openMemberTables does not open it.
    for (const char* alias : {"member", "fee", kChangeLog, kReinstatementTable}) ws.close(alias);
}

// Goes by the names in memberRowFields() and not by the table's own fields. A name the table lacks
// gets no entry in the map, so a reader must allow for a missing key.
MemberValues memberValuesOf(const xbase::Table& table, uint32_t recno) {
    MemberValues values;
    const xbase::RecordView row = table.view(recno);
    for (const std::string& name : memberRowFields()) {
        const int i = table.fieldIndex(name);
        if (i < 0) continue;
        const xbase::FieldDef& f = table.schema().field(i);
        if (xbase::isMemoType(f.type)) {
            Result<std::string> memo = table.memo(recno, i);
            // A memo that cannot be read gives the same empty text as an empty one.
            values[name] = memo ? *memo : std::string();
        } else if (f.type == 'L') {
            // Reduced to one of two letters by the decoded value, so the result does not depend on
            // which byte the row holds for it.
            values[name] = std::string(1, xbase::decodeField(f, row.raw(i)).logical ? 'T' : 'F');
        } else {
            // Other types keep their raw bytes at full field width, padding included.
            values[name] = rawText(row, i);
        }
    }
    return values;
}

EngineMemberStore::EngineMemberStore(xbase::Workspace& ws, std::string dir, MemberHandles handles)
    : m_ws(ws), m_dir(std::move(dir)), m_h(handles) {}

std::vector<NumberRow> EngineMemberStore::memberNumbers() const {
    std::vector<NumberRow> rows;
    const int indx = m_h.member->table().fieldIndex("indx");
    m_h.member->scan([&](const xbase::RecordView& row, uint32_t recno) {
        rows.push_back({recno, rawText(row, indx)});
        return true;
    });
    return rows;
}

std::vector<std::pair<uint32_t, MemberValues>> EngineMemberStore::membersNumbered(
    std::string_view number) const {
    std::vector<std::pair<uint32_t, MemberValues>> found;
    const xbase::Table& table = m_h.member->table();
    const int indx = table.fieldIndex("indx");
    m_h.member->scan([&](const xbase::RecordView& row, uint32_t recno) {
        // The number is compared with the whole raw field, so it must carry the field's padding:
        // in a field 5 wide, "12" does not find a row holding "12" and three blanks. Duplicates
        // are all returned, because the scan goes on after a match.
        if (rawText(row, indx) == number) found.emplace_back(recno, memberValuesOf(table, recno));
        return true;
    });
    return found;
}

std::vector<FeeRow> EngineMemberStore::feeRows() const {
    std::vector<FeeRow> rows;
    const xbase::Table& table = m_h.fee->table();
    const int indx = table.fieldIndex("indx");
    const int year = table.fieldIndex("year");
    m_h.fee->scan([&](const xbase::RecordView& row, uint32_t recno) {
        rows.push_back({recno, rawText(row, indx), rawText(row, year)});
        return true;
    });
    return rows;
}

namespace {
// useFeeTable registers the order under this name and feeRowsIn looks it up by the same one.
constexpr const char* kFeeOrder = "indx";
}  // namespace

Result<xbase::Handle*> useFeeTable(xbase::Workspace& ws, const std::string& dir,
                                   const std::string& code) {
    Result<xbase::Handle*> fee = ws.use(dir, "f" + code, "fee");
    if (!fee) return fee;
    // A table without the field gets no order and still opens; feeRowsIn then returns no rows for
    // it.
    if ((*fee)->table().fieldIndex("indx") >= 0)
        GO_TRY((*fee)->table().keepOrder({kFeeOrder, "indx", "", false, false}));
    return fee;
}

std::vector<FeeRow> feeRowsIn(const xbase::Handle& fee, std::string_view number) {
    std::vector<FeeRow> rows;
    const xbase::Table& table = fee.table();
    const int indx = table.fieldIndex("indx");
    const int year = table.fieldIndex("year");
    if (indx < 0) return rows;
    // The kept order spares reading the whole table. A handle opened without useFeeTable has no
    // such order and goes on to the scan below, as does a lookup that fails.
    if (table.anyOrderIndex(kFeeOrder) >= 0) {
        // Only a number of the field's whole width is any row's.
        if (number.size() != table.schema().field(indx).length) return rows;
        Result<std::vector<uint32_t>> found = fee.rowsWithKey(kFeeOrder, number);
        if (found) {
            for (uint32_t recno : *found)
                rows.push_back({recno, std::string(number), rawText(table.view(recno), year)});
            return rows;
        }
    }
    // Compares the whole field as well, so a number of another width finds nothing on this path
    // either.
    fee.scan([&](const xbase::RecordView& row, uint32_t recno) {
        if (row.raw(indx) == number)
            rows.push_back({recno, std::string(number), rawText(row, year)});
        return true;
    });
    return rows;
}

Result<uint32_t> appendFeeRow(xbase::Handle& fee, std::string_view indx, std::string_view year) {
    return appendOneRow(fee, {{"indx", std::string(indx)}, {"year", std::string(year)}});
}

Status deleteFeeRow(xbase::Handle& fee, uint32_t recno) {
    // A failed move returns at once; going on would mark whatever row the handle stood on before.
    GO_TRY(fee.gotoRecno(recno));
    GO_TRY(fee.markDeleted());
    // In a buffered mode the deletion mark is only pending until write(); without buffering
    // markDeleted() has already stored it.
    if (fee.buffering() != xbase::Buffering::None) return fee.write();
    return Status::ok();
}

std::vector<FeeRow> EngineMemberStore::feeRowsOf(std::string_view number) const {
    return feeRowsIn(*m_h.fee, number);
}

Result<uint32_t> EngineMemberStore::appendFee(std::string_view indx, std::string_view year) {
    return appendFeeRow(*m_h.fee, indx, year);
}

Status EngineMemberStore::deleteFee(uint32_t recno) {
    return deleteFeeRow(*m_h.fee, recno);
}

Status EngineMemberStore::appendChangeLog(const ChangeLogRow& r) {
    Result<uint32_t> added = appendOneRow(*m_h.changeLog, {{"indx", r.indx},
                                                           {"name", r.name},
                                                           {"bname", r.bname},
                                                           {"baddr", r.baddr},
                                                           {"bsep", r.bsep},
                                                           {"otel", r.otel},
                                                           {"cdate", r.cdate}});
    return added ? Status::ok() : added.status();
}

Result<MemberValues> EngineMemberStore::passThroughReinstatementTable(const MemberValues& row) {
    // A work table still open under this alias would stand in the way of replacing its files.
    m_ws.close(kReinstatementTable);
    // Built from the member table's own structure, so the values read back have passed through the
    // same field types and widths as a member row.
    GO_TRY(m_ws.engine().copyStructure(m_h.member->table(), m_dir, kReinstatementTable,
                                       xbase::StructureCopy::Empty, xbase::IfExists::Replace));
    Result<xbase::Handle*> tmp = m_ws.use(m_dir, kReinstatementTable, kReinstatementTable);
    if (!tmp) return tmp.status();
    std::vector<std::pair<std::string, std::string>> values(row.begin(), row.end());
    Result<uint32_t> added = appendOneRow(**tmp, values);
    if (!added) {
        m_ws.close(kReinstatementTable);
        return added.status();
    }
    // Read before the table is closed, since the handle is of no use afterwards; the map owns its
    // strings and outlives it.
    MemberValues copy = memberValuesOf((*tmp)->table(), *added);
    m_ws.close(kReinstatementTable);
    return copy;
}

}  // namespace go::members
