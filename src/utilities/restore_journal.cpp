/*
 * Swaps a staged set of files into the data directory by renames, with a journal on disk that
 * tells how to undo them. swapJournalled writes the journal first, lets applyPlan rename, compares
 * the moved files and only then removes the journal; after a failure rollBackPlan reverses the
 * renames. recoverInterruptedRestore decodes a journal left behind and runs the same rollback, so
 * the journal must stay until either the swap or the rollback is complete.
 */
#include "utilities/restore_journal.h"

#include <sstream>

#include "utilities/verified_copy.h"

namespace go::utilities {

namespace {

constexpr const char* kHeading = "guildoffice restore 1";

// Moves `from` to `to` unless that was done already (only `to` is there).
Status moveIfPending(FileSystem& fs, const std::string& from, const std::string& to) {
    if (!fs.exists(from) || fs.exists(to)) return Status::ok();
    return fs.rename(from, to);
}

}  // namespace

std::string stagingFolder(const std::string& dataDir) {
    return joinPath(dataDir, "guildoffice_restore");
}

std::string journalPath(const std::string& dataDir) {
    return joinPath(dataDir, "guildoffice_restore.jnl");
}

std::string encodeJournal(const RestorePlan& plan) {
    std::string text = std::string(kHeading) + "\n";
    // The trailing 1 fills the third field, since decodeJournal refuses a line with fewer than
    // three. A plain restore needs no such line because work defaults to it.
    if (plan.work != "restore") text += "work\t" + plan.work + "\t1\n";
    for (const auto& a : plan.asides) text += "aside\t" + a.current + "\t" + a.aside + "\n";
    for (const auto& m : plan.moves) text += "move\t" + m.staged + "\t" + m.target + "\n";
    return text;
}

Result<RestorePlan> decodeJournal(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeading)
        return corrupt("guildoffice_restore.jnl: not a restore journal");
    RestorePlan plan;
    while (std::getline(in, line)) {
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        // Both names must be non-empty. In move, tab, a.dbf, tab, A.DBF the tabs are at 4 and 10,
        // so a is the five characters from 5 and b starts at 11.
        if (t2 == std::string::npos || t2 + 1 >= line.size() || t2 == t1 + 1)
            return corrupt("guildoffice_restore.jnl: damaged line: " + line);
        const std::string kind = line.substr(0, t1);
        std::string a = line.substr(t1 + 1, t2 - t1 - 1), b = line.substr(t2 + 1);
        if (kind == "work")
            plan.work = std::move(a);
        else if (kind == "aside")
            plan.asides.push_back({std::move(a), std::move(b)});
        else if (kind == "move")
            plan.moves.push_back({std::move(a), std::move(b)});
        else
            return corrupt("guildoffice_restore.jnl: damaged line: " + line);
    }
    return plan;
}

Status applyPlan(FileSystem& fs, const std::string& dataDir, const RestorePlan& plan) {
    for (const auto& a : plan.asides)
        GO_TRY(fs.rename(joinPath(dataDir, a.current), joinPath(dataDir, a.aside)));
    // Syncing here keeps a power cut from preserving a move while the set-aside before it is lost.
    GO_TRY(fs.syncDirectory(dataDir));
    const std::string staging = stagingFolder(dataDir);
    for (const auto& m : plan.moves)
        GO_TRY(fs.rename(joinPath(staging, m.staged), joinPath(dataDir, m.target)));
    GO_TRY(fs.syncDirectory(dataDir));
    return fs.syncDirectory(staging);
}

Status rollBackPlan(FileSystem& fs, const std::string& dataDir, const RestorePlan& plan) {
    const std::string staging = stagingFolder(dataDir);
    // Moves are undone before asides, because moveIfPending does nothing while the new file still
    // occupies the original's name.
    for (auto m = plan.moves.rbegin(); m != plan.moves.rend(); ++m) {
        // A target whose original is not set aside yet is still the original.
        bool originalAside = true;
        // A target without an aside entry had no original, so it may go back to staging. With
        // a.dbf to be set aside as a.old, a missing a.old means that a.dbf was never renamed, or
        // is back already, and must stay.
        for (const auto& a : plan.asides)
            if (a.current == m->target) originalAside = fs.exists(joinPath(dataDir, a.aside));
        if (!originalAside) continue;
        GO_TRY(moveIfPending(fs, joinPath(dataDir, m->target), joinPath(staging, m->staged)));
    }
    for (auto a = plan.asides.rbegin(); a != plan.asides.rend(); ++a)
        GO_TRY(moveIfPending(fs, joinPath(dataDir, a->aside), joinPath(dataDir, a->current)));
    if (fs.isDirectory(staging)) GO_TRY(fs.syncDirectory(staging));
    return fs.syncDirectory(dataDir);
}

SwapResult swapJournalled(FileSystem& fs, const std::string& dataDir, const RestorePlan& plan,
                          const std::map<std::string, std::string>& staged) {
    const std::string journal = journalPath(dataDir);
    if (Status written = writeFileAtomically(fs, journal, encodeJournal(plan)); !written) {
        // Nothing was set aside yet. A journal that made it to disk must go before the staged
        // copies it names; what cannot be removed now is removed at the next start.
        if (fs.exists(journal) && !fs.remove(journal))
            return {SwapOutcome::LeftForRestart, written};
        return {SwapOutcome::PutBack, written};
    }
    Status done = applyPlan(fs, dataDir, plan);
    // staged needs an entry for the staged name of each move, since at throws otherwise.
    for (const auto& m : plan.moves) {
        if (!done) break;
        done = compareFile(fs, joinPath(dataDir, m.target), staged.at(m.staged));
    }
    if (done) done = fs.remove(journal);
    if (done) done = fs.syncDirectory(dataDir);
    if (done) return {};
    Status back = rollBackPlan(fs, dataDir, plan);
    // The journal may be gone already, when removing it worked and the sync after it failed.
    if (back && fs.exists(journal)) back = fs.remove(journal);
    if (back) back = fs.syncDirectory(dataDir);
    // The caller gets the status of the step that failed first, not that of the rollback.
    return {back ? SwapOutcome::PutBack : SwapOutcome::LeftForRestart, done};
}

Status clearStaging(FileSystem& fs, const std::string& dataDir) {
    const std::string staging = stagingFolder(dataDir);
    if (!fs.isDirectory(staging)) return Status::ok();
    Result<std::vector<std::string>> names = fs.list(staging);
    if (!names) return names.status();
    for (const std::string& name : *names) GO_TRY(fs.remove(joinPath(staging, name)));
    return Status::ok();
}

std::string journalWork(FileSystem& fs, const std::string& dataDir) {
    const std::string journal = journalPath(dataDir);
    if (!fs.exists(journal)) return {};
    Result<std::string> text = readWholeFile(fs, journal);
    if (!text) return {};
    Result<RestorePlan> plan = decodeJournal(*text);
    return plan ? plan->work : std::string();
}

Result<bool> recoverInterruptedRestore(FileSystem& fs, const std::string& dataDir) {
    const std::string journal = journalPath(dataDir);
    bool rolledBack = false;
    if (fs.exists(journal)) {
        Result<std::string> text = readWholeFile(fs, journal);
        // An unreadable or damaged journal ends the recovery here, before the staging folder is
        // cleared, as its copies may be the files the journal names.
        if (!text) return text.status();
        Result<RestorePlan> plan = decodeJournal(*text);
        if (!plan) return plan.status();
        GO_TRY(rollBackPlan(fs, dataDir, *plan));
        // Removed only after the full rollback; if the work is cut short before this, the next
        // start repeats it and finds the renames already undone.
        GO_TRY(fs.remove(journal));
        GO_TRY(fs.syncDirectory(dataDir));
        rolledBack = true;
    }
    // A journal cut off before its rename, and staged copies that no journal names.
    GO_TRY(fs.remove(journal + ".tmp"));
    GO_TRY(clearStaging(fs, dataDir));
    return rolledBack;
}

}  // namespace go::utilities
