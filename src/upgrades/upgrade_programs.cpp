/*
 * Holds the table upgrade programs: a list of entries, each tying an id and a question to its
 * tables, a refusal check and a build function. runUpgrade holds the tables first, then calls the
 * check and the build with the same UpgradeWork. Most builds look up the held table, stage a new
 * one under the same name, add the old rows to it and then rewrite single fields in the staged
 * copy. They leave the swap to the caller, so an error returned halfway is enough to stop an
 * upgrade. The text helpers at the end work on stored bytes and keep blank values blank.
 */
#include "upgrades/upgrade_programs.h"

#include "data/table_layouts.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "upgrades/row_text_file.h"

namespace go::upgrades {
namespace {

using xbase::Table;
using xbase::TableSpec;

// Shared by the builds that save a copy first; both remakes in buildDocuments use this one name.
constexpr const char* kScratch = "abctmp";

// Deleted records do not count, so a table holding nothing else is treated as empty by the
// callers.
uint32_t liveRows(const Table& t) {
    uint32_t n = 0;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) n += t.deleted(r) ? 0 : 1;
    return n;
}

// Turns a missing table into an error naming the file, so a successful result is never a null
// pointer and the builds may dereference it at once.
Result<Table*> heldTable(UpgradeWork& work, const std::string& name) {
    Table* t = work.held(name);
    if (t == nullptr) return notFound("table " + name + ".dbf not found");
    return t;
}

// Save `name`, remake it from `templateName` and add the rows back. With `withRows`, the
// template's rows come first, but only into a table that had none.
Result<Table*> remake(UpgradeWork& work, const std::string& name, const std::string& templateName,
                      bool withRows) {
    Result<Table*> old = heldTable(work, name);
    if (!old) return old;
    // This copy is not read again here: the rows added back below come from the held table itself.
    GO_TRY(work.saveTo(**old, kScratch));
    Result<TableSpec> spec = work.layoutOf(templateName);
    if (!spec) return spec.status();
    Result<Table*> staged = work.stage(name, *spec);
    if (!staged) return staged;
    // The template's rows serve as starting content. Adding them to a table with live rows would
    // mix them with the user's own, and would do so again at each later run.
    if (withRows && liveRows(**old) == 0) {
        Result<std::shared_ptr<Table>> base =
            work.engine().open(work.dataDir(), templateName, xbase::Use::ReadOnly);
        if (!base) return base.status();
        Result<uint32_t> added = work.addBack(**staged, **base);
        if (!added) return added.status();
    }
    Result<uint32_t> added = work.addBack(**staged, **old);
    if (!added) return added.status();
    return staged;
}

// For programs that have nothing to alter in the staged table and need only success or failure.
Status remakeOnly(UpgradeWork& work, const std::string& name, const std::string& templateName,
                  bool withRows) {
    return remake(work, name, templateName, withRows).status();
}

// Sets text field `field` of every row to what `change` makes of its stored bytes.
template <typename Change>
Status changeField(Table& t, const std::string& field, Change change) {
    if (t.fieldIndex(field) < 0) return invalid(t.fileName() + " has no field " + field);
    // The callback can only answer whether a row changed, so an error from putText leaves through
    // this variable. Once it is set, later rows are passed over and the first error is the one
    // returned.
    Status put = Status::ok();
    GO_TRY(rewriteRows(t, [&](std::string& bytes) {
        const std::string before = fieldBytes(t, bytes, field);
        const std::string after = change(before);
        // Compared without trailing blanks, because the stored bytes are padded to the field's
        // width and the new value may not be. A row whose value stays the same is not rewritten.
        if (!put || text::trimmedRight(after) == text::trimmedRight(before)) return false;
        put = putText(t, bytes, field, after);
        return put.isOk();
    }));
    return put;
}

Status buildIncome(UpgradeWork& work) {
    Result<Table*> t = remake(work, "i03", "income_base", true);
    if (!t) return t.status();
    // Receipt number 123 becomes 0000000123.
    return changeField(**t, "ino", paddedReceiptNumber);
}

Status buildOutlay(UpgradeWork& work) {
    Result<Table*> old = heldTable(work, "o03");
    if (!old) return old.status();
    // The earlier layout's copy is written as the scratch o03tmp, but the rows reach the new
    // layout from the saved table itself: through o03tmp they would lose the end of long
    // subjects and the page and voucher numbers.
    Result<TableSpec> oldLayout = work.layoutOf("o03_old");
    if (!oldLayout) return oldLayout.status();
    // The scratch table takes rows only, so it is created without the layout's index tags.
    oldLayout->tags.clear();
    xbase::Engine& engine = work.engine();
    GO_TRY(engine.create(work.dataDir(), "o03tmp", *oldLayout, xbase::IfExists::Replace));
    {
        // The inner scope drops this exclusive handle on o03tmp before the remake begins.
        Result<std::shared_ptr<Table>> tmp =
            engine.open(work.dataDir(), "o03tmp", xbase::Use::Exclusive);
        if (!tmp) return tmp.status();
        Result<uint32_t> copied = xbase::appendFrom(**tmp, **old);
        if (!copied) return copied.status();
    }
    return remakeOnly(work, "o03", "outlay_base", true);
}

Status buildOutlayReserve(UpgradeWork& work) {
    Result<Table*> old = heldTable(work, "o03");
    if (!old) return old.status();
    // The new table takes its layout from the old one: this program changes subjects, not fields.
    Result<Table*> t = work.stage("o03", xbase::Engine::specOf(**old));
    if (!t) return t.status();
    Result<uint32_t> added = work.addBack(**t, **old);
    if (!added) return added.status();
    // The literals are UTF-8 while the table stores Big5 bytes, so both are converted once before
    // the rows are gone through.
    const std::string reserve = text::encodeFromUtf8("預備費");
    const std::string overpaid = text::encodeFromUtf8("會員溢收會費");
    Table& table = **t;
    // Checked once up front, since the row callback reads both fields and has no way to report a
    // missing one.
    if (table.fieldIndex("subject") < 0 || table.fieldIndex("date") < 0)
        return invalid("o03.dbf has no field subject or date");
    return rewriteRows(table, [&](std::string& bytes) {
        if (text::trimmed(fieldBytes(table, bytes, "subject")) != reserve) return false;
        // Dates begin with a blank and a two-digit year, so " 95/03/01" matches and " 94/12/31"
        // does not. The subject must match in full once its outer blanks are dropped.
        if (!fieldBytes(table, bytes, "date").starts_with(" 95")) return false;
        return putText(table, bytes, "subject", overpaid).isOk();
    });
}

// True when table `t` has exactly the fields of `spec`, in order, of the same types and widths.
bool sameFields(const Table& t, const TableSpec& spec) {
    const TableSpec have = xbase::Engine::specOf(t);
    // Equal counts are settled first, which also keeps the index below within both lists. Index
    // tags play no part in the comparison.
    if (have.fields.size() != spec.fields.size()) return false;
    for (size_t i = 0; i < spec.fields.size(); ++i) {
        const auto& a = have.fields[i];
        const auto& b = spec.fields[i];
        if (!xbase::namesEqual(a.name, b.name) || a.type != b.type || a.length != b.length ||
            a.decimals != b.decimals)
            return false;
    }
    return true;
}

// Guards against a second run: buildSubject sets the year of every row, so repeating it would
// overwrite years entered since the first conversion.
Result<std::string> subjectRefusal(UpgradeWork& work) {
    Result<Table*> old = heldTable(work, "subject");
    if (!old) return old.status();
    Result<TableSpec> spec = work.layoutOf("subject_base");
    if (!spec) return spec.status();
    if (sameFields(**old, *spec)) return std::string("科目資料庫已是新的格式，不必再更新。");
    return std::string();
}

Status buildSubject(UpgradeWork& work) {
    Result<Table*> t = remake(work, "subject", "subject_base", false);
    if (!t) return t.status();
    // The stored value is ignored on purpose; every row gets the same year.
    return changeField(**t, "year", [](const std::string&) { return std::string(" 94"); });
}

Status buildDocuments(UpgradeWork& work) {
    // The two registers are remade one after the other, and a failure in the first ends the build
    // before the second is begun. Neither takes rows from its template.
    GO_TRY(remakeOnly(work, "di03", "docu_in_base", false));
    return remakeOnly(work, "do03", "docu_out_base_m", false);
}

// The old outgoing register's fields must stand, in order, in front of the new layout's: the
// rows are read back by position.
Result<std::string> textTransferRefusal(UpgradeWork& work) {
    Result<Table*> old = heldTable(work, "do03");
    if (!old) return old.status();
    Result<TableSpec> spec = work.layoutOf("docu_out_base_m");
    if (!spec) return spec.status();
    const TableSpec have = xbase::Engine::specOf(**old);
    // The old table may have fewer fields but not more. Old fields A, B pass against new A, B, C;
    // old A, C do not, as the second column would land in B. Only names are compared, and the size
    // test keeps the index within the new layout.
    bool prefix = have.fields.size() <= spec->fields.size();
    for (size_t i = 0; prefix && i < have.fields.size(); ++i)
        prefix = xbase::namesEqual(have.fields[i].name, spec->fields[i].name);
    if (prefix) return std::string();
    return std::string("發文資料庫的欄位與新格式前面的欄位不同，依位置轉入會放錯欄位，未做更新。");
}

// Carries the rows through a real text file: written, read back, parsed, then appended by
// position. What reaches the new table is therefore what the file holds, and any fault in the text
// stops the build before a table is staged.
Status buildTextTransfer(UpgradeWork& work) {
    Result<Table*> old = heldTable(work, "do03");
    if (!old) return old.status();
    Result<std::string> text = rowsAsText(**old);
    if (!text) return text.status();
    FileSystem& fs = work.engine().fileSystem();
    const std::string file = joinPath(work.dataDir(), "do03.txt");
    GO_TRY(writeFileAtomically(fs, file, *text));
    Result<std::string> back = readWholeFile(fs, file);
    if (!back) return back.status();
    Result<std::vector<std::vector<std::string>>> rows = parseRowsText(*back);
    if (!rows) return rows.status();
    Result<TableSpec> spec = work.layoutOf("docu_out_base_m");
    if (!spec) return spec.status();
    Result<Table*> t = work.stage("do03", *spec);
    if (!t) return t.status();
    std::vector<xbase::AppendCut> cuts;
    Result<uint32_t> added = appendByPosition(**t, *rows, cuts);
    if (!added) return added.status();
    // These rows did not go through addBack, so their number and the cuts are reported to the work
    // by hand.
    work.expectRows(**t, *added, std::move(cuts));
    return Status::ok();
}

Status buildChangeLog(UpgradeWork& work) {
    Result<Table*> old = heldTable(work, "c03bak");
    if (!old) return old.status();
    GO_TRY(work.saveTo(**old, kScratch));
    // The change log's current layout, whose dates have room for the nine bytes.
    const data::TableLayout* layout = data::findLayout("c03bak");
    // The layout comes from the program's built-in list and not from a template table, so the spec
    // is put together here from its fields and tags.
    if (layout == nullptr) return notFound("no layout of c03bak");
    TableSpec spec;
    spec.fields = layout->fields;
    for (const data::TagDef& tag : layout->tags)
        spec.tags.push_back({tag.name, tag.key, tag.forExpr});
    Result<Table*> t = work.stage("c03bak", spec);
    if (!t) return t.status();
    Result<uint32_t> added = work.addBack(**t, **old);
    if (!added) return added.status();
    // Runs on the staged table, after the rows are in, because only the new layout has the width
    // for the result.
    return changeField(**t, "cdate", nineByteDate);
}

Result<std::string> memberConversionRefusal(UpgradeWork& work) {
    if (work.held("m3") == nullptr) return std::string("找不到舊會員資料檔 m3.dbf，無法轉換。");
    // A missing c03 is acceptable, and so is one with no live rows; only existing members block
    // the conversion.
    const Table* members = work.held("c03");
    if (members != nullptr && liveRows(*members) > 0)
        return std::string(
            "會員資料檔 c03 已有資料，不能再由 m3 轉換（會蓋掉現有的會員與繳費年度）。");
    return std::string();
}

// Builds two tables from m3: c03 receives one row per member with its dates rewritten, and f03 one
// row per year marked as paid. Both are only staged here, so an error in the fee part also keeps
// the new member table from being swapped in.
Status buildMemberConversion(UpgradeWork& work) {
    Result<Table*> m3 = heldTable(work, "m3");
    if (!m3) return m3.status();
    Result<TableSpec> memberSpec = work.layoutOf("c01_base");
    if (!memberSpec) return memberSpec.status();
    Result<Table*> c03 = work.stage("c03", *memberSpec);
    if (!c03) return c03.status();
    Result<uint32_t> added = work.addBack(**c03, **m3);
    if (!added) return added.status();
    Table& t = **c03;
    Status put = Status::ok();
    GO_TRY(rewriteRows(t, [&](std::string& bytes) {
        // Each step runs only while the earlier ones succeeded, so the first error is kept. Two
        // date fields already hold separators and need only the leading blank; the other five are
        // bare digits and get their slashes here.
        if (put) put = putText(t, bytes, "del_flag", "F");
        for (const char* f : {"inday", "birday"})
            if (put) put = putText(t, bytes, f, nineByteDate(fieldBytes(t, bytes, f)));
        for (const char* f : {"griday", "passdy", "biday", "meiday", "ofiday"})
            if (put) put = putText(t, bytes, f, sixDigitDate(fieldBytes(t, bytes, f)));
        return put.isOk();
    }));
    // Separate from the check on rewriteRows, which does not see what went wrong inside the
    // callback.
    GO_TRY(put);

    Result<TableSpec> feeSpec = work.layoutOf("fee_base");
    if (!feeSpec) return feeSpec.status();
    feeSpec->tags.clear();
    Result<Table*> f03 = work.stage("f03", *feeSpec);
    if (!f03) return f03.status();
    const Table& old = **m3;
    std::vector<xbase::RowWrite> fees;
    // Pairs each payment flag with its year, written with the leading blank. A member with Y in
    // pay1 and pay3 gets two fee rows, for " 89" and " 91"; one with no Y gets none.
    const std::pair<const char*, const char*> kYears[] = {
        {"pay1", " 89"}, {"pay2", " 90"}, {"pay3", " 91"}};
    for (uint32_t r = 1; r <= old.recordCount(); ++r) {
        if (old.deleted(r)) continue;
        // The fee loop reads m3 and not the staged c03, because the flags are fields of the old
        // table.
        const std::string row(old.record(r));
        const std::string indx = fieldBytes(old, row, "indx");
        for (const auto& [flag, year] : kYears) {
            if (text::trim(fieldBytes(old, row, flag)) != "Y") continue;
            xbase::RowWrite w{0, (*f03)->blankRecord(), {}};
            GO_TRY(putText(**f03, w.bytes, "indx", indx));
            GO_TRY(putText(**f03, w.bytes, "year", year));
            fees.push_back(std::move(w));
        }
    }
    // Counted before the rows are moved into the commit. With no fees the commit is skipped and
    // zero rows are expected.
    const auto n = static_cast<uint32_t>(fees.size());
    if (!fees.empty()) {
        auto report = (*f03)->commit(std::move(fees));
        if (!report) return report.status();
    }
    work.expectRows(**f03, n);
    return Status::ok();
}

// For programs that may be run repeatedly or on any content: the empty text means no objection.
Result<std::string> noRefusal(UpgradeWork&) {
    return std::string();
}

std::vector<UpgradeProgram> makePrograms() {
    using W = UpgradeWork;
    // In each entry the flag decides whether the closing box is shown. The first list names the
    // tables that are replaced and offered for backup, the second those only read. So trandbf
    // lists f03 in the first, although its build never reads the old one, and m3 in the second.
    return {
        {"c03_modi",
         "您確定要更新會員資料庫?",
         true,
         {"c03"},
         {},
         noRefusal,
         [](W& w) { return remakeOnly(w, "c03", "c03_base", true); }},
        {"in_modi", "您確定要更新收入資料庫?", true, {"i03"}, {}, noRefusal, buildIncome},
        {"citem1_modi",
         "您確定要更新公會名稱資料庫?",
         false,
         {"citem1"},
         {},
         noRefusal,
         [](W& w) { return remakeOnly(w, "citem1", "citem1_base", true); }},
        {"out_modi", "您確定要更新支出資料庫?", true, {"o03"}, {}, noRefusal, buildOutlay},
        {"out_modi_1",
         "您確定要更新支出資料庫(95年度：預備費-->會員溢收會費)?",
         true,
         {"o03"},
         {},
         noRefusal,
         buildOutlayReserve},
        {"subject_modi",
         "您確定要更新科目資料庫?",
         false,
         {"subject"},
         {},
         subjectRefusal,
         buildSubject},
        {"dio_modi",
         "您確定要更新收發文資料庫?",
         true,
         {"di03", "do03"},
         {},
         noRefusal,
         buildDocuments},
        {"trandbf1",
         "您確定要更新資料庫?",
         false,
         {"do03"},
         {},
         textTransferRefusal,
         buildTextTransfer},
        {"modi_cbak", "您確定要更新異動資料?", true, {"c03bak"}, {}, noRefusal, buildChangeLog},
        {"trandbf",
         "您確定要更新資料庫?",
         false,
         {"c03", "f03"},
         {"m3"},
         memberConversionRefusal,
         buildMemberConversion},
    };
}

}  // namespace

const std::vector<UpgradeProgram>& upgradePrograms() {
    // Built on the first call and kept for the rest of the run, so the pointers findUpgrade gives
    // out stay valid.
    static const std::vector<UpgradeProgram> programs = makePrograms();
    return programs;
}

// The id must match exactly; an unknown one gives null, which the caller has to check.
const UpgradeProgram* findUpgrade(std::string_view id) {
    for (const UpgradeProgram& p : upgradePrograms())
        if (p.id == id) return &p;
    return nullptr;
}

std::string paddedReceiptNumber(std::string_view stored) {
    const std::string v = text::trim(stored);
    // A blank number stays blank and does not turn into ten zeros.
    if (v.empty()) return {};
    // Ten zeros in front guarantee enough length for the cut: 123 gives 0000000123. A longer
    // number keeps its last ten characters, so 123456789012 gives 3456789012.
    const std::string padded = std::string(10, '0') + v;
    return padded.substr(padded.size() - 10);
}

std::string nineByteDate(std::string_view stored) {
    const std::string v = text::trim(stored);
    if (v.empty()) return {};
    const std::string withBlank = " " + v;
    // Keeping the last nine bytes serves both year widths: 89/03/12 gains a leading blank, while
    // 100/03/12 would be ten bytes with it and loses it again. Applied to its own result, the
    // function changes nothing.
    return withBlank.size() <= 9 ? withBlank : withBlank.substr(withBlank.size() - 9);
}

std::string sixDigitDate(std::string_view stored) {
    const std::string v = text::ltrim(stored);
    if (text::trim(v).empty()) return {};
    // 890312 becomes " 89/03/12". The min calls hold the start of each slice within the text,
    // since substr throws beyond its end; a short value leaves the later parts empty, so 8903
    // gives " 89/03/".
    return " " + v.substr(0, 2) + "/" + v.substr(std::min<size_t>(2, v.size()), 2) + "/" +
           v.substr(std::min<size_t>(4, v.size()), 2);
}

}  // namespace go::upgrades
