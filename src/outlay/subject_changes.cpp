#include "outlay/subject_changes.h"

#include <algorithm>

#include "outlay/subject_rows.h"
#include "platform/xbase/workspace.h"

namespace go::outlay {
namespace {

struct NewRow {
    std::string subject;
    std::string year;
    int sortNo = 0;
    std::string budget;
};

Status putRow(xbase::Handle& h, const NewRow& r) {
    GO_TRY(h.appendBlank());
    GO_TRY(h.putText("subject", r.subject));
    GO_TRY(h.putText("year", r.year));
    GO_TRY(h.putNumber("sort_no", r.sortNo));
    return h.putString("budget", r.budget.empty() ? "0" : r.budget);
}

// Replaces scratch table `name` by one of the subject layout holding `rows`.
Status writeScratch(SubjectTable t, const std::string& name, const std::vector<NewRow>& rows) {
    GO_TRY(t.engine.copyStructure(t.handle.table(), t.dir, name, xbase::StructureCopy::Empty,
                                  xbase::IfExists::Replace));
    xbase::Workspace ws(t.engine);
    Result<xbase::Handle*> h = ws.use(t.dir, name, "scratch");
    if (!h) return h.status();
    GO_TRY((*h)->setBuffering(xbase::Buffering::Table));
    for (const NewRow& r : rows) GO_TRY(putRow(**h, r));
    return (*h)->writeAll();
}

// Appends `rows` to the subject handle and writes them in one commit; on failure nothing stays
// pending.
Status appendAndCommit(SubjectTable t, const std::vector<NewRow>& rows) {
    Status s = Status::ok();
    for (size_t i = 0; s && i < rows.size(); ++i) s = putRow(t.handle, rows[i]);
    if (s) s = t.handle.writeAll();
    if (!s) t.handle.revertAll();
    return s;
}

// Marks `rows` deleted in one commit; on failure nothing stays pending.
Status deleteAndCommit(SubjectTable t, const std::vector<SubjectRow>& rows) {
    Status s = Status::ok();
    for (size_t i = 0; s && i < rows.size(); ++i) {
        s = t.handle.gotoRecno(rows[i].recno);
        if (s) s = t.handle.markDeleted();
    }
    if (s) s = t.handle.writeAll();
    if (!s) t.handle.revertAll();
    return s;
}

}  // namespace

Status renumberYear(SubjectTable t, const std::string& year) {
    std::vector<SubjectRow> rows = rowsOfYear(committedSubjects(t.handle.table()), year);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SubjectRow& a, const SubjectRow& b) { return a.sortNo < b.sortNo; });
    std::vector<NewRow> renumbered;
    for (size_t i = 0; i < rows.size(); ++i)
        renumbered.push_back({rows[i].subject, year, static_cast<int>(i + 1), rows[i].budget});
    GO_TRY(writeScratch(t, "abctmp", renumbered));
    // The renumbered rows are written before the old ones are marked deleted: a commit writes
    // its changed rows before the count that makes its appended rows part of the table, so one
    // commit doing both could, cut short, leave the year's rows deleted and their copies uncounted.
    // In this order a failure leaves the old rows, or the old rows beside the new ones.
    GO_TRY(appendAndCommit(t, renumbered));
    return deleteAndCommit(t, rows);
}

Result<int> rollOver(SubjectTable t, const std::string& from, const std::string& to) {
    std::vector<NewRow> copied;
    for (const SubjectRow& r : rowsOfYear(committedSubjects(t.handle.table()), from))
        copied.push_back({r.subject, to, r.sortNo, "0"});
    if (copied.empty()) return 0;
    GO_TRY(writeScratch(t, "subject_tmp", copied));
    GO_TRY(appendAndCommit(t, copied));
    return static_cast<int>(copied.size());
}

}  // namespace go::outlay
