#pragma once
// Opening a register on a data directory: the current association (the first row of tst1), its
// table di<code> or do<code> in the shared workspace in the order of tag dateno, row-buffered,
// under the alias `document` (the table's own name when another register holds that alias),
// its attachment folder, the phrases and the controller. The parts close the table when they go.

#include <memory>
#include <string>

#include "correspondence/document_screen.h"
#include "forms/engine_main_table.h"
#include "platform/xbase/workspace.h"

namespace go::correspondence {

struct DocumentScreenParts {
    ~DocumentScreenParts();
    xbase::Workspace* ws = nullptr;
    std::string alias;
    std::unique_ptr<AttachmentFolder> folder;
    std::unique_ptr<DesktopOpener> opener;
    std::unique_ptr<ReportPrinter> printer;
    std::unique_ptr<forms::EngineMainTable> table;
    std::unique_ptr<DocumentScreen> screen;
};

// "doc_in_append" or "doc_out_append".
const char* attachmentFolderName(Register reg);
// "di" or "do".
const char* tablePrefix(Register reg);

// NotFound when the catalogue has no association; the errors of opening the table.
Result<std::shared_ptr<DocumentScreenParts>> openDocumentScreen(
    Register reg, xbase::Workspace& ws, const std::string& dir, FileSystem& fs,
    ui::Dialogs& dialogs, const data::Clock& clock, std::unique_ptr<DesktopOpener> opener,
    std::unique_ptr<ReportPrinter> printer);

}  // namespace go::correspondence
