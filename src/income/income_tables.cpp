/*
 * Opens the income screen's tables and answers the store's questions by scanning them.
 * openIncomeTables yields the handles that EngineIncomeStore works on, so it must succeed first
 * and the tables must stay open while the store is used. Members and income rows are read here
 * field by field as raw bytes, while fee-year work is passed on to the members functions. A scan
 * callback returns true to go on to the next row and false to stop.
 */
#include "income/income_tables.h"

#include "members/member_tables.h"
#include "platform/xbase/field_value.h"

namespace go::income {
namespace {

// A negative index means the table lacks the column, which then reads as empty text. The bytes are
// copied as stored, without trimming.
std::string rawText(const xbase::RecordView& row, int field) {
    return field < 0 ? std::string() : std::string(row.raw(field));
}

// Changes ASCII letters only, whatever the locale: "INO" becomes "ino", and bytes above 0x7F stay
// as they are.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

Result<IncomeHandles> openIncomeTables(xbase::Workspace& ws, const std::string& dir,
                                       const std::string& code) {
    IncomeHandles h;
    // Every failure below leaves through here, so tables opened by earlier steps are closed again.
    // The aliases of tables not yet opened are passed to close as well.
    auto fail = [&](Status s) -> Result<IncomeHandles> {
        closeIncomeTables(ws);
        return s;
    };
    Result<xbase::Handle*> fee = members::useFeeTable(ws, dir, code);
    if (!fee) return fail(fee.status());
    h.fee = *fee;
    Result<xbase::Handle*> member = ws.use(dir, "c" + code, "member");
    if (!member) return fail(member.status());
    h.member = *member;
    Result<xbase::Handle*> income = ws.use(dir, "i" + code, "income");
    if (!income) return fail(income.status());
    h.income = *income;
    // The order is set before goTop so that the table ends up on the first record by the tag
    // `date`, not on the first one stored.
    if (Status s = h.income->setOrder("date"); !s) return fail(s);
    if (Status s = h.income->setBuffering(xbase::Buffering::Row); !s) return fail(s);
    if (Status s = h.income->goTop(); !s) return fail(s);
    return h;
}

void closeIncomeTables(xbase::Workspace& ws) {
    for (const char* alias : {"income", "member", "fee"}) ws.close(alias);
}

std::vector<PickEntry> EngineIncomeStore::currentMembers() const {
    std::vector<PickEntry> rows;
    const xbase::Table& t = m_h.member->table();
    const int indx = t.fieldIndex("indx");
    const int name = t.fieldIndex(m_persons ? "name" : "bname");
    const int addr = t.fieldIndex(m_persons ? "addr" : "baddr");
    const int gone = t.fieldIndex("del_flag");
    m_h.member->scan([&](const xbase::RecordView& row, uint32_t) {
        // Skips withdrawn members. In a table without del_flag nobody counts as withdrawn and
        // every scanned row is listed.
        if (gone >= 0 && xbase::decodeField(t.schema().field(gone), row.raw(gone)).logical)
            return true;
        rows.push_back({rawText(row, indx), rawText(row, name), rawText(row, addr)});
        return true;
    });
    return rows;
}

// Compares the number byte for byte with the stored field, so it must have the field's full width
// and padding. The first match ends the scan; no match, or a missing column, gives empty text.
std::string EngineIncomeStore::joiningDate(std::string_view number) const {
    std::string date;
    const xbase::Table& t = m_h.member->table();
    const int indx = t.fieldIndex("indx");
    const int inday = t.fieldIndex("inday");
    if (indx < 0) return date;
    m_h.member->scan([&](const xbase::RecordView& row, uint32_t) {
        if (row.raw(indx) != number) return true;
        date = rawText(row, inday);
        return false;
    });
    return date;
}

std::vector<members::FeeRow> EngineIncomeStore::feeRowsOf(std::string_view indx) const {
    return members::feeRowsIn(*m_h.fee, indx);
}

Result<uint32_t> EngineIncomeStore::appendFee(std::string_view indx, std::string_view year) {
    return members::appendFeeRow(*m_h.fee, indx, year);
}

Status EngineIncomeStore::deleteFee(uint32_t recno) {
    return members::deleteFeeRow(*m_h.fee, recno);
}

// Finds the rows by an exact byte comparison, so a number shorter than the stored field matches
// nothing. The scan runs to the end because several rows may hold the same number.
std::vector<ReceiptRow> EngineIncomeStore::receiptsNumbered(std::string_view number) const {
    std::vector<ReceiptRow> rows;
    const xbase::Table& t = m_h.income->table();
    const int ino = t.fieldIndex("ino");
    const int date = t.fieldIndex("date");
    if (ino < 0) return rows;
    m_h.income->scan([&](const xbase::RecordView& row, uint32_t recno) {
        if (row.raw(ino) == number)
            rows.push_back({recno, rawText(row, date), std::string(number)});
        return true;
    });
    return rows;
}

std::vector<IncomeHit> EngineIncomeStore::incomeRows() const {
    std::vector<IncomeHit> rows;
    const xbase::Table& t = m_h.income->table();
    // Field names are lowered once, before the scan, and position i in names is field index i.
    // Lookups in a hit's values therefore need lower-case names.
    std::vector<std::string> names;
    for (int i = 0; i < t.schema().fieldCount(); ++i)
        names.push_back(lower(t.schema().field(i).name));
    m_h.income->scan([&](const xbase::RecordView& row, uint32_t recno) {
        IncomeHit hit;
        hit.rec = recno;
        for (size_t i = 0; i < names.size(); ++i)
            hit.values[names[i]] = std::string(row.raw(static_cast<int>(i)));
        rows.push_back(std::move(hit));
        return true;
    });
    return rows;
}

}  // namespace go::income
