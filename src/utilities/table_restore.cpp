#include "utilities/table_restore.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/text/big5_text.h"
#include "platform/xbase/table_check.h"
#include "utilities/backup_set.h"
#include "utilities/restore_journal.h"
#include "utilities/table_backup.h"
#include "utilities/verified_copy.h"

namespace go::utilities {

namespace {

using Stage = RestoreOutcome::Stage;

RestoreOutcome fail(Stage stage, Status status) {
    return {stage, std::move(status), {}};
}

// The files of every table of the set in the source folder, each table opened and checked.
Result<std::vector<std::string>> sourceFiles(FileSystem& fs, const std::string& source,
                                             const std::vector<SetTable>& tables) {
    std::vector<std::string> files;
    for (const SetTable& t : tables) {
        const std::string dbf = findIgnoringCase(fs, source, t.name + ".dbf");
        if (dbf.empty()) return notFound(t.name + ".dbf is missing in " + source);
        xbase::OpenOptions options;
        options.use = xbase::Use::ReadOnly;
        Result<std::unique_ptr<xbase::Table>> table = xbase::Table::open(fs, dbf, options);
        if (!table) return table.status();
        const xbase::CheckReport report = xbase::checkTable(fs, dbf);
        if (!report.clean()) return corrupt(report.faults.front());
        for (std::string& f : filesOfTable(fs, **table)) files.push_back(std::move(f));
    }
    return files;
}

// The plan: every current file of the set goes aside, every source file comes in under the
// current file's name when there is one (whatever the case of its letters).
RestorePlan planFor(FileSystem& fs, const RestoreRequest& r, const std::vector<SetTable>& tables,
                    const std::vector<std::string>& files) {
    const std::string stamp = asideStamp(r.today, r.time);
    const std::string suffix = freeAsideSuffix(fs, r.dataDir, tables, stamp);
    RestorePlan plan;
    for (const SetTable& t : tables) {
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
            const std::string current = findIgnoringCase(fs, r.dataDir, t.name + ext);
            if (!current.empty())
                plan.asides.push_back({fileNameOf(current), asideName(t, ext, stamp, suffix)});
        }
    }
    for (const std::string& f : files) {
        const std::string name = fileNameOf(f);
        const std::string current = findIgnoringCase(fs, r.dataDir, name);
        plan.moves.push_back({name, current.empty() ? name : fileNameOf(current)});
    }
    return plan;
}

// Copies the source files into an emptied staging folder; their bytes by staged name.
Result<std::map<std::string, std::string>> stage(FileSystem& fs, const std::string& dataDir,
                                                 const std::vector<std::string>& files) {
    GO_TRY(clearStaging(fs, dataDir));
    const std::string staging = stagingFolder(dataDir);
    if (!fs.isDirectory(staging)) GO_TRY(fs.makeDirectory(staging));
    std::map<std::string, std::string> bytes;
    for (const std::string& f : files) {
        Result<std::string> b = readWholeFile(fs, f);
        if (!b) return b.status();
        GO_TRY(writeVerified(fs, joinPath(staging, fileNameOf(f)), *b));
        bytes[fileNameOf(f)] = std::move(*b);
    }
    GO_TRY(fs.syncDirectory(staging));
    return bytes;
}

}  // namespace

RestoreOutcome restoreSet(xbase::Engine& engine, const RestoreRequest& r) {
    FileSystem& fs = engine.fileSystem();
    const bool isData = isSameOrInside(r.source, r.dataDir) && isSameOrInside(r.dataDir, r.source);
    if (isData || isSameOrInside(r.source, stagingFolder(r.dataDir)))
        return fail(Stage::SourceIsData, invalid(r.source + " is the data directory"));
    const std::vector<SetTable> tables = setTables(r.code);
    Result<std::vector<std::string>> files = sourceFiles(fs, r.source, tables);
    if (!files) return fail(Stage::BadSource, files.status());

    // Held until the new files are in, so that nothing opens the old ones meanwhile.
    std::vector<std::shared_ptr<xbase::Table>> held;
    for (const SetTable& t : tables) {
        Result<std::shared_ptr<xbase::Table>> open =
            engine.isOpen(r.dataDir, t.name)
                ? Result<std::shared_ptr<xbase::Table>>(locked(t.name + " is open"))
                : engine.open(r.dataDir, t.name, xbase::Use::Exclusive);
        if (open) {
            held.push_back(std::move(*open));
        } else if (open.status().code() == StatusCode::Locked) {
            return {Stage::TableHeld, open.status(), t.name};
        }
        // A table that is missing or does not open is replaced all the same.
    }

    const RestorePlan plan = planFor(fs, r, tables, *files);
    Result<std::map<std::string, std::string>> bytes = stage(fs, r.dataDir, *files);
    if (!bytes) {
        (void)clearStaging(fs, r.dataDir);
        return fail(Stage::PutBack, bytes.status());
    }
    const SwapResult swapped = swapJournalled(fs, r.dataDir, plan, *bytes);
    held.clear();
    if (swapped.outcome == SwapOutcome::LeftForRestart)
        return fail(Stage::LeftForRestart, swapped.status);
    // Staged copies that cannot be removed now are removed at the next start.
    (void)clearStaging(fs, r.dataDir);
    if (swapped.outcome == SwapOutcome::PutBack) return fail(Stage::PutBack, swapped.status);
    return {};
}

}  // namespace go::utilities
