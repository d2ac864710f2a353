/*
 * Builds the income screen for the current association and takes it down again. The association
 * row names the tables to open; the store and the main table are set on their handles, and the
 * screen on those two, with one shared object owning them.
 */
#include "income/income_screen_parts.h"

#include "data/catalogue_reader.h"

namespace go::income {

IncomeScreenParts::~IncomeScreenParts() {
    // The screen refers to the table and the store, so it goes first, and the tables are closed
    // last. This also runs when opening fails half-way, with some of these still null.
    screen.reset();
    table.reset();
    store.reset();
    if (ws) closeIncomeTables(*ws);
}

Result<std::shared_ptr<IncomeScreenParts>> openIncomeScreen(xbase::Engine& engine,
                                                            const std::string& dir,
                                                            ui::Dialogs& dialogs,
                                                            const data::Clock& clock) {
    auto parts = std::make_shared<IncomeScreenParts>();
    parts->ws = std::make_unique<xbase::Workspace>(engine);
    parts->dataDir = dir;
    // Only the addresses are kept, so the dialogs and the clock must outlive the returned parts.
    parts->dialogs = &dialogs;
    parts->clock = &clock;
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(*parts->ws, dir);
    if (!tst1) return tst1.status();
    const std::optional<data::Tst1Row> current = data::currentAssociation(*tst1);
    if (!current) return notFound("no association in " + dir + "/citem1");

    IncomeScreenSetup setup;
    setup.kind = current->no;
    for (int i = 0; i < 4; ++i) setup.money[i] = current->money[i];
    Result<IncomeHandles> handles = openIncomeTables(*parts->ws, dir, current->db);
    if (!handles) return handles.status();
    parts->associationCode = current->db;
    parts->store =
        std::make_unique<EngineIncomeStore>(*handles, data::personsAreMembers(current->no));
    parts->table = std::make_unique<forms::EngineMainTable>(*handles->income);
    parts->screen = std::make_unique<IncomeScreen>(*parts->table, *parts->store, dialogs, clock,
                                                   std::move(setup));
    parts->screen->open();
    return parts;
}

}  // namespace go::income
