/*
 * Carries a table upgrade from holding the current tables to swapping in new ones. After hold(),
 * stage() makes each new table, and addBack() or expectRows() counts the rows written to it.
 * finish() then copies the rows to memory, closes the tables, compares the files on disk with the
 * copies and calls swap(). The entries of m_staged carry the table, the expected count and the
 * copies through these steps, and the destructor uses them to tell whether the staging folder
 * still has to be cleared.
 */
#include "upgrades/upgrade_work.h"

#include <cstring>

#include "platform/text/big5_text.h"
#include "platform/xbase/append_mark.h"
#include "platform/xbase/field_value.h"
#include "platform/xbase/table_check.h"
#include "utilities/restore_journal.h"

namespace go::upgrades {
namespace {

constexpr const char* kExtensions[] = {".dbf", ".cdx", ".fpt"};

// A name in `dir` that no file bears, whatever the case of its letters: `base`, or `base` with
// "_2", "_3" ... added.
std::string freeName(FileSystem& fs, const std::string& dir, const std::string& base) {
    // With "a.dbf.upg" and "a.dbf.upg_2" both taken, the result is "a.dbf.upg_3".
    std::string name = base;
    for (int n = 2; !findIgnoringCase(fs, dir, name).empty(); ++n)
        name = base + "_" + std::to_string(n);
    return name;
}

}  // namespace

UpgradeWork::UpgradeWork(xbase::Engine& engine, std::string dataDir)
    : m_engine(engine), m_dir(std::move(dataDir)), m_staging(utilities::stagingFolder(m_dir)) {}

UpgradeWork::~UpgradeWork() {
    // Noted before the list is emptied, since the tables have to be let go before their files are
    // deleted. After a swap left for the next start, swap() has already emptied m_staged, so the
    // staging folder is kept here for that start.
    const bool staged = !m_staged.empty();
    m_staged.clear();
    m_held.clear();
    // Staged tables of a run that stopped early are of no use to anyone.
    if (staged) (void)utilities::clearStaging(m_engine.fileSystem(), m_dir);
}

Status UpgradeWork::hold(const std::string& name) {
    // A name noted as missing has an entry too, so asking again for it does not look at the disk a
    // second time.
    if (m_held.count(name)) return Status::ok();
    if (!m_engine.tableExists(m_dir, name)) {
        m_held[name] = nullptr;
        m_heldNames.push_back(name);
        return Status::ok();
    }
    if (m_engine.isOpen(m_dir, name)) return locked(name + " is open in another screen");
    Result<std::shared_ptr<xbase::Table>> t = m_engine.open(m_dir, name, xbase::Use::Exclusive);
    if (!t) return t.status();
    // The table enters m_held only after this check, so one that fails it is not kept open.
    GO_TRY((*t)->pastCountFault());
    m_held[name] = std::move(*t);
    m_heldNames.push_back(name);
    return Status::ok();
}

xbase::Table* UpgradeWork::held(const std::string& name) const {
    auto it = m_held.find(name);
    return it == m_held.end() ? nullptr : it->second.get();
}

std::vector<const xbase::Table*> UpgradeWork::heldTables() const {
    // The map sorts by name; m_heldNames is what keeps the order in which the tables were taken.
    std::vector<const xbase::Table*> out;
    for (const std::string& n : m_heldNames)
        if (const xbase::Table* t = held(n)) out.push_back(t);
    return out;
}

Result<xbase::TableSpec> UpgradeWork::layoutOf(const std::string& name) {
    Result<std::shared_ptr<xbase::Table>> t = m_engine.open(m_dir, name, xbase::Use::ReadOnly);
    if (!t) return t.status();
    return xbase::Engine::specOf(**t);
}

Status UpgradeWork::saveTo(const xbase::Table& source, const std::string& scratch) {
    return m_engine.copyStructure(source, m_dir, scratch, xbase::StructureCopy::WithRows,
                                  xbase::IfExists::Replace);
}

Result<xbase::Table*> UpgradeWork::stage(const std::string& name, const xbase::TableSpec& spec) {
    FileSystem& fs = m_engine.fileSystem();
    // Done once, before the first staged table. The journal is looked for before the folder is
    // cleared, because clearing it would delete the files a pending roll-back still needs.
    if (!m_stagingMade) {
        // The staged files of a swap left for the next start are what that start puts back.
        if (fs.exists(utilities::journalPath(m_dir)))
            return locked(
                "a restore or upgrade that failed is to be put back first: start the "
                "program again");
        GO_TRY(utilities::clearStaging(fs, m_dir));
        if (!fs.isDirectory(m_staging)) GO_TRY(fs.makeDirectory(m_staging));
        m_stagingMade = true;
    }
    GO_TRY(m_engine.create(m_staging, name, spec, xbase::IfExists::Replace));
    Result<std::shared_ptr<xbase::Table>> t = m_engine.open(m_staging, name, xbase::Use::Exclusive);
    if (!t) return t.status();
    // The pointer returned stays valid when m_staged grows, since the table itself lives behind a
    // shared pointer. A Staged pointer from stagedOf() does not survive another stage().
    m_staged.push_back({name, std::move(*t), 0, {}, {}});
    return m_staged.back().table.get();
}

UpgradeWork::Staged* UpgradeWork::stagedOf(const xbase::Table& table) {
    // Matched by address, so only the very table that stage() returned is found, not a second
    // opening of the same file.
    for (Staged& s : m_staged)
        if (s.table.get() == &table) return &s;
    return nullptr;
}

Result<uint32_t> UpgradeWork::addBack(xbase::Table& target, const xbase::Table& source) {
    std::vector<xbase::AppendCut> cuts;
    Result<uint32_t> n = xbase::appendFrom(target, source, &cuts);
    if (!n) return n.status();
    expectRows(target, *n, std::move(cuts));
    return n;
}

void UpgradeWork::expectRows(const xbase::Table& target, uint32_t rows,
                             std::vector<xbase::AppendCut> cuts) {
    Staged* s = stagedOf(target);
    for (xbase::AppendCut& c : cuts) {
        // Cuts arrive numbered from 1 within their own write and are shifted by the rows counted
        // before it: with 40 rows already expected, a cut in row 3 is noted as row 43. The count
        // must therefore be raised after this loop, not before.
        c.row += s != nullptr ? s->expected : 0;
        m_cuts.push_back({s != nullptr ? s->name : target.fileName(), std::move(c)});
    }
    if (s != nullptr) s->expected += rows;
}

Result<std::vector<std::string>> memoTexts(const xbase::Table& table, uint32_t recno) {
    std::vector<std::string> out;
    const auto& fields = table.header().fields;
    for (size_t f = 0; f < fields.size(); ++f) {
        if (!xbase::isMemoType(fields[f].type)) continue;
        Result<std::string> text = table.memo(recno, static_cast<int>(f));
        if (!text) return text.status();
        out.push_back(std::move(*text));
    }
    return out;
}

Status UpgradeWork::readBack(Staged& s) const {
    FileSystem& fs = m_engine.fileSystem();
    const std::string path = m_engine.findTable(m_staging, s.name);
    const std::string file = s.name + ".dbf";
    if (path.empty()) return notFound(file + ": the new table is missing");
    xbase::OpenOptions options;
    options.use = xbase::Use::ReadOnly;
    Result<std::unique_ptr<xbase::Table>> opened = xbase::Table::open(fs, path, options);
    if (!opened) return opened.status();
    const xbase::Table& t = **opened;
    // A header whose append mark a failed write left behind is not finished either.
    if (xbase::readAppendMark(t.header().raw).present)
        return corrupt(file + ": the header of the new table was not finished");
    // Three counts have to agree: the rows on disk, the rows counted while writing and the rows
    // copied by finish(). The comparison below relies on this to index the copies by r - 1.
    if (t.recordCount() != s.expected || s.records.size() != s.expected)
        return corrupt(file + ": the new table holds " + std::to_string(t.recordCount()) +
                       " rows instead of " + std::to_string(s.expected));
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        Result<std::vector<std::string>> memos = memoTexts(t, r);
        if (!memos) return memos.status();
        if (t.record(r) != s.records[r - 1] || *memos != s.memos[r - 1])
            return corrupt(file + ": row " + std::to_string(r) + " did not read back as written");
    }
    const xbase::CheckReport report = xbase::checkTable(fs, path);
    if (!report.clean()) return corrupt(report.faults.front());
    return Status::ok();
}

Status UpgradeWork::finish(bool& leftForRestart) {
    leftForRestart = false;
    // The rows are copied while the table is still open, then the table is closed so that
    // readBack() works from a new opening of the file. The reference t must not be used after the
    // reset.
    for (Staged& s : m_staged) {
        const xbase::Table& t = *s.table;
        GO_TRY(t.indexFault());
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            Result<std::vector<std::string>> memos = memoTexts(t, r);
            if (!memos) return memos.status();
            s.records.emplace_back(t.record(r));
            s.memos.push_back(std::move(*memos));
        }
        s.table.reset();
    }
    // All tables are checked before the first rename, so one bad table leaves the old files
    // untouched.
    for (Staged& s : m_staged) GO_TRY(readBack(s));
    return swap(leftForRestart);
}

Status UpgradeWork::swap(bool& leftForRestart) {
    FileSystem& fs = m_engine.fileSystem();
    utilities::RestorePlan plan;
    plan.work = "upgrade";
    std::map<std::string, std::string> bytes;
    for (const Staged& s : m_staged) {
        for (const char* ext : kExtensions) {
            // The old file of each extension is set aside even when the new table has none of that
            // kind; otherwise an old memo or index file would be left beside a table it does not
            // belong to.
            const std::string current = findIgnoringCase(fs, m_dir, s.name + ext);
            if (!current.empty()) {
                const std::string name = fileNameOf(current);
                plan.asides.push_back({name, freeName(fs, m_dir, name + ".upg")});
            }
            const std::string staged = findIgnoringCase(fs, m_staging, s.name + ext);
            if (staged.empty()) continue;
            const std::string name = fileNameOf(staged);
            Result<std::string> b = readWholeFile(fs, staged);
            if (!b) return b.status();
            bytes[name] = std::move(*b);
            // A file that replaces an existing one takes over its name with the letter case it
            // had: staged "citem1.dbf" becomes "CITEM1.DBF" if the old file was called that.
            plan.moves.push_back({name, current.empty() ? name : fileNameOf(current)});
        }
    }
    const utilities::SwapResult swapped = utilities::swapJournalled(fs, m_dir, plan, bytes);
    // The old tables stay held until the renames are over, and are let go before their set-aside
    // files are removed below.
    m_held.clear();
    if (swapped.outcome == utilities::SwapOutcome::LeftForRestart) {
        leftForRestart = true;
        // Emptied without clearing the folder, so that the destructor leaves the staged files for
        // the next start.
        m_staged.clear();
        return swapped.status;
    }
    m_staged.clear();
    (void)utilities::clearStaging(fs, m_dir);
    if (swapped.outcome == utilities::SwapOutcome::PutBack) return swapped.status;
    // The new tables are in place by now, so a set-aside file that cannot be removed is only noted
    // and does not fail the upgrade.
    for (const auto& a : plan.asides) {
        if (!fs.remove(joinPath(m_dir, a.aside))) m_leftOver.push_back(a.aside);
    }
    return Status::ok();
}

std::string fieldBytes(const xbase::Table& t, const std::string& bytes, const std::string& field) {
    const int f = t.fieldIndex(field);
    if (f < 0) return {};
    return std::string(t.view(bytes).raw(f));
}

Status putText(const xbase::Table& t, std::string& bytes, const std::string& field,
               const std::string& value) {
    const int f = t.fieldIndex(field);
    if (f < 0) return invalid(t.fileName() + " has no field " + field);
    const xbase::FieldDef& def = t.header().fields[static_cast<size_t>(f)];
    // Cutting on a whole character can leave the value a byte short, which the padding fills:
    // three two-byte characters in a field of width 5 become two characters and one blank. The
    // result is exactly def.length bytes, as the copy below requires.
    const std::string stored = text::padRight(text::cut(value, def.length), def.length);
    std::memcpy(&bytes[t.header().offsets[static_cast<size_t>(f)]], stored.data(), def.length);
    return Status::ok();
}

}  // namespace go::upgrades
