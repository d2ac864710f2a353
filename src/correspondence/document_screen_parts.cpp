/*
 * Opens a register on a data directory and ties its pieces into one shared object. The catalogue
 * gives the current association, whose code picks the table; the table is ordered and
 * row-buffered, then wrapped for the controller, which gets raw pointers to the folder, opener and
 * printer. The returned parts own those pieces, so they must outlive any use of the controller.
 */
#include "correspondence/document_screen_parts.h"

#include "data/catalogue_reader.h"
#include "forms/phrase_list.h"

namespace go::correspondence {

DocumentScreenParts::~DocumentScreenParts() {
    // The controller refers to the table wrapper, and the wrapper to the workspace's handle, so
    // they go in that order before the alias is closed.
    screen.reset();
    table.reset();
    if (ws != nullptr && !alias.empty()) ws->close(alias);
}

const char* attachmentFolderName(Register reg) {
    return reg == Register::Incoming ? "doc_in_append" : "doc_out_append";
}

const char* tablePrefix(Register reg) {
    return reg == Register::Incoming ? "di" : "do";
}

Result<std::shared_ptr<DocumentScreenParts>> openDocumentScreen(
    Register reg, xbase::Workspace& ws, const std::string& dir, FileSystem& fs,
    ui::Dialogs& dialogs, const data::Clock& clock, std::unique_ptr<DesktopOpener> opener,
    std::unique_ptr<ReportPrinter> printer) {
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(ws, dir);
    if (!tst1) return tst1.status();
    const std::optional<data::Tst1Row> current = data::currentAssociation(*tst1);
    if (!current) return notFound("no association in " + dir + "/citem1");

    DocumentScreenSetup setup;
    setup.reg = reg;
    setup.kind = current->no;
    setup.associationName = current->orvel;
    Result<std::vector<std::string>> phrases = forms::readPhrases(ws, dir);
    // Phrases that cannot be read do not stop the opening; the setup just goes on without them.
    if (phrases) setup.phrases = std::move(*phrases);

    const std::string name = tablePrefix(reg) + current->db;
    // With code A, an incoming register opened first gets diA as "document"; an outgoing one
    // opened beside it gets doA as doA.
    const std::string alias = ws.find("document") == nullptr ? "document" : name;
    Result<xbase::Handle*> handle = ws.use(dir, name, alias);
    if (!handle) return handle.status();
    auto parts = std::make_shared<DocumentScreenParts>();
    // Set before the steps that can fail, so that an early return closes the table through the
    // destructor.
    parts->ws = &ws;
    parts->alias = alias;
    xbase::Handle& h = **handle;
    GO_TRY(h.setOrder("dateno"));
    GO_TRY(h.setBuffering(xbase::Buffering::Row));
    GO_TRY(h.goTop());
    parts->folder = std::make_unique<AttachmentFolder>(fs, dir, attachmentFolderName(reg));
    parts->opener = std::move(opener);
    parts->printer = std::move(printer);
    parts->table = std::make_unique<forms::EngineMainTable>(h);

    DocumentServices services;
    services.savedRows = [&h] { return readDocumentRows(h); };
    services.folder = parts->folder.get();
    services.opener = parts->opener.get();
    services.printer = parts->printer.get();
    services.fs = &fs;
    services.dataDir = dir;
    parts->screen = std::make_unique<DocumentScreen>(*parts->table, std::move(services), dialogs,
                                                     clock, std::move(setup));
    parts->screen->open();
    return parts;
}

}  // namespace go::correspondence
