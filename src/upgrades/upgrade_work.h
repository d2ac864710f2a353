#pragma once
// The work of one table upgrade, whole or not at all. The tables it changes are held exclusively
// from the start; the new tables are written in the staging folder inside the data directory
// under their own names (with their memo and index files), read back from disk and checked, and
// only then swapped in for the old files with a journalled set of renames (restore_journal.h):
// a failure at any step puts the old files back, and a run cut short is rolled back by the next
// start. The old files set aside by the swap are removed once the new ones are in.
//
// What is not a table's own business here: the questions (upgrade_entry.h) and what each
// program puts into its new tables (upgrade_programs.h).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/append_from.h"
#include "platform/xbase/engine.h"

namespace go::upgrades {

// A value cut to fit its new field, in table `table`.
struct TableCut {
    std::string table;
    xbase::AppendCut cut;
};

class UpgradeWork {
public:
    UpgradeWork(xbase::Engine& engine, std::string dataDir);
    UpgradeWork(const UpgradeWork&) = delete;
    UpgradeWork& operator=(const UpgradeWork&) = delete;
    ~UpgradeWork();

    xbase::Engine& engine() const { return m_engine; }
    const std::string& dataDir() const { return m_dir; }

    // Takes table `name` exclusively for the rest of the work (a table that is missing is noted
    // as such and made new by the swap). Locked, naming the table, while a screen of this program
    // or another program has it open; the errors of opening it otherwise.
    Status hold(const std::string& name);
    // The held table `name`, or nullptr when it is missing.
    xbase::Table* held(const std::string& name) const;
    // The held tables that exist, in the order they were taken.
    std::vector<const xbase::Table*> heldTables() const;

    // The layout of table `name` of the data directory (a template), read only.
    Result<xbase::TableSpec> layoutOf(const std::string& name);

    // Copies the live rows of `source` into the scratch table `scratch` of the data directory,
    // made new ("abctmp"); it is left there after the run.
    Status saveTo(const xbase::Table& source, const std::string& scratch);

    // Makes table `name` new and empty in the staging folder with `spec`; it is what the swap
    // puts in place of `name`.
    Result<xbase::Table*> stage(const std::string& name, const xbase::TableSpec& spec);
    // Appends every live row of `source` to the staged table `target` by field name (add back);
    // the values cut to fit are noted. The rows count towards what the check expects.
    Result<uint32_t> addBack(xbase::Table& target, const xbase::Table& source);
    // Counts `rows` written into staged table `target` by other means towards what the check
    // expects, and notes the values cut on the way (rows counted from 1 in that write).
    void expectRows(const xbase::Table& target, uint32_t rows,
                    std::vector<xbase::AppendCut> cuts = {});

    // Closes the staged tables, reads each back from disk and checks it: its rows must be the
    // rows written (as many as expected, byte for byte, memos too), and the table check must
    // pass. Then swaps them in. The errors of the check (Corrupt naming the table) or of a
    // rename; the old files stand then. `leftForRestart` is set when putting them back failed
    // too, so that only the next start can do it.
    Status finish(bool& leftForRestart);
    // Set-aside files that could not be removed after a swap that succeeded.
    const std::vector<std::string>& leftOver() const { return m_leftOver; }

    const std::vector<TableCut>& cuts() const { return m_cuts; }

private:
    struct Staged {
        std::string name;
        std::shared_ptr<xbase::Table> table;
        uint32_t expected = 0;
        std::vector<std::string> records;             // committed bytes, as written
        std::vector<std::vector<std::string>> memos;  // per record, per memo field
    };
    Staged* stagedOf(const xbase::Table& table);
    Status readBack(Staged& s) const;
    Status swap(bool& leftForRestart);

    xbase::Engine& m_engine;
    std::string m_dir;
    std::string m_staging;
    bool m_stagingMade = false;
    std::vector<std::string> m_heldNames;
    std::map<std::string, std::shared_ptr<xbase::Table>> m_held;
    std::vector<Staged> m_staged;
    std::vector<TableCut> m_cuts;
    std::vector<std::string> m_leftOver;
};

// The memo texts of every memo field of committed row `recno`, in field order.
Result<std::vector<std::string>> memoTexts(const xbase::Table& table, uint32_t recno);

// Rewrites every live row of staged table `t` for which `change` returns true after changing
// its record bytes; in one commit.
template <typename Change>
Status rewriteRows(xbase::Table& t, Change change) {
    std::vector<xbase::RowWrite> writes;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.deleted(r)) continue;
        std::string bytes(t.record(r));
        if (!change(bytes)) continue;
        writes.push_back({r, std::move(bytes), {}});
    }
    if (writes.empty()) return Status::ok();
    auto report = t.commit(std::move(writes));
    return report ? Status::ok() : report.status();
}

// The stored bytes of field `field` in record bytes `bytes` of `t` (empty when no such field).
std::string fieldBytes(const xbase::Table& t, const std::string& bytes, const std::string& field);
// Puts `value` into text field `field` of record bytes `bytes`, cut on a whole character or
// filled with blanks to the field's width. Invalid when there is no such field.
Status putText(const xbase::Table& t, std::string& bytes, const std::string& field,
               const std::string& value);

}  // namespace go::upgrades
