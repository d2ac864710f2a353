/*
 * Builds the objects behind the outlay entry screen and takes them down again. openOutlayScreen()
 * reads the current association from the catalogue, opens its table in the parts' own workspace,
 * wraps the handle for the record cycle and starts the controller on it.
 */
#include "outlay/outlay_screen_parts.h"

#include "data/catalogue_reader.h"

namespace go::outlay {

// The controller refers to the table wrapper, and the wrapper to a handle of the workspace, so
// they go in that order before closeAll() closes the tables beneath them.
OutlayScreenParts::~OutlayScreenParts() {
    screen.reset();
    table.reset();
    ws.closeAll();
}

Result<std::shared_ptr<OutlayScreenParts>> openOutlayScreen(xbase::Engine& engine,
                                                            const std::string& dir, OutlayRun& run,
                                                            ui::Dialogs& dialogs,
                                                            const data::Clock& clock) {
    // An early return below drops the only reference to the parts, and their destructor then
    // closes whatever was already opened.
    auto parts = std::make_shared<OutlayScreenParts>(engine);
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(parts->ws, dir);
    if (!tst1) return tst1.status();
    const std::optional<data::Tst1Row> current = data::currentAssociation(*tst1);
    if (!current) return notFound("no association in " + dir + "/citem1");

    // The association's code completes the table name: code 03 opens o03.
    Result<xbase::Handle*> h = parts->ws.use(dir, "o" + current->db, "outlay");
    if (!h) return h.status();
    GO_TRY((*h)->setBuffering(xbase::Buffering::Row));
    HotKeyTexts hotKeys;
    for (size_t i = 0; i < hotKeys.size(); ++i) hotKeys[i] = current->detail[i];
    parts->dir = dir;
    parts->associationCode = current->db;
    parts->outlay = *h;
    parts->table = std::make_unique<forms::EngineMainTable>(**h);
    parts->screen = std::make_unique<OutlayScreen>(*parts->table, subjectsFromTable(parts->ws, dir),
                                                   run, dialogs, clock, hotKeys);
    parts->screen->start();
    return parts;
}

}  // namespace go::outlay
