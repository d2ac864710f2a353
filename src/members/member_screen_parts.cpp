/*
 * Opens the member screen and the category list on a data directory, and closes the member tables
 * again. The opening runs in stages: the current association names the database, the category
 * names and phrases are collected into a setup, the tables are opened, and then the store, the
 * main table and the controller are built on top of them. The resulting parts own these objects,
 * so whoever holds the shared pointer keeps the tables open.
 */
#include "members/member_screen_parts.h"

#include "data/catalogue_reader.h"
#include "forms/phrase_list.h"

namespace go::members {

// The controller refers to the table and the store, so it goes before them, and the tables close
// last. Left to the members' own destruction, these objects would outlive the closing of their
// tables.
MemberScreenParts::~MemberScreenParts() {
    screen.reset();
    table.reset();
    store.reset();
    if (ws != nullptr) closeMemberTables(*ws);
}

// A row counts only when both columns are found; a negative index means the column is missing and
// nothing is added.
Result<std::vector<Category>> readCategories(xbase::Workspace& ws, const std::string& dir) {
    std::vector<Category> rows;
    Status s = xbase::scanOnce(ws, dir, "bsep", "", [&](const xbase::RecordView& row, uint32_t) {
        const int no = row.fieldIndex("bsep_no");
        const int name = row.fieldIndex("bsep");
        if (no < 0 || name < 0) return false;
        rows.push_back({std::string(row.raw(no)), std::string(row.raw(name))});
        return true;
    });
    if (!s) return s;
    return rows;
}

Result<std::shared_ptr<MemberScreenParts>> openMemberScreen(xbase::Workspace& ws,
                                                            const std::string& dir,
                                                            ui::Dialogs& dialogs,
                                                            const data::Clock& clock) {
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(ws, dir, std::string("01"));
    if (!tst1) return tst1.status();
    const std::optional<data::Tst1Row> current = data::currentAssociation(*tst1);
    if (!current) return notFound("no association of kind 01 in " + dir + "/citem1");

    MemberScreenSetup setup;
    setup.associationName = current->orvel;
    Result<std::vector<Category>> categories = readCategories(ws, dir);
    // An unreadable category table doesn't stop the opening: the setup keeps its empty list. The
    // phrases below are treated the same way.
    if (categories) setup.categories = categoryNamesByCode(std::move(*categories));
    Result<std::vector<std::string>> phrases = forms::readPhrases(ws, dir);
    if (phrases) setup.phrases = std::move(*phrases);

    Result<MemberHandles> handles = openMemberTables(ws, dir, current->db);
    if (!handles) return handles.status();
    auto parts = std::make_shared<MemberScreenParts>();
    // With ws set, the destructor closes the tables.
    parts->ws = &ws;
    parts->associationCode = current->db;
    parts->store = std::make_unique<EngineMemberStore>(ws, dir, *handles);
    parts->table = std::make_unique<forms::EngineMainTable>(*handles->member);
    parts->screen = std::make_unique<MemberScreen>(*parts->table, *parts->store, dialogs, clock,
                                                   std::move(setup));
    parts->screen->open();
    return parts;
}

Result<std::shared_ptr<BsepScreenParts>> openBsepScreen(xbase::Workspace& ws,
                                                        const std::string& dir,
                                                        ui::Dialogs& dialogs) {
    return forms::openListScreen<BsepScreen>(ws, dir, "bsep", "bsep", xbase::Buffering::Row,
                                             dialogs);
}

}  // namespace go::members
