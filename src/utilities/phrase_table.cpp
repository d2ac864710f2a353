/*
 * Opens the table sentence with whole-table buffering and an empty order argument, and returns the
 * phrase screen together with the parts it works on.
 */
#include "utilities/phrase_table.h"

namespace go::utilities {

Result<std::shared_ptr<SentenceScreenParts>> openSentenceScreen(xbase::Workspace& ws,
                                                                const std::string& dir,
                                                                ui::Dialogs& dialogs) {
    return forms::openListScreen<SentenceScreen>(ws, dir, "sentence", "", xbase::Buffering::Table,
                                                 dialogs);
}

}  // namespace go::utilities
