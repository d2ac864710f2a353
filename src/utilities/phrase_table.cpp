#include "utilities/phrase_table.h"

namespace go::utilities {

Result<std::vector<std::string>> readPhrases(xbase::Workspace& ws, const std::string& dir) {
    std::vector<std::string> phrases;
    Status s =
        xbase::scanOnce(ws, dir, "sentence", "", [&](const xbase::RecordView& row, uint32_t) {
            const int field = row.fieldIndex("sentence");
            if (field < 0) return false;
            phrases.emplace_back(row.raw(field));
            return true;
        });
    if (!s) return s;
    return phrases;
}

Result<std::shared_ptr<SentenceScreenParts>> openSentenceScreen(xbase::Workspace& ws,
                                                                const std::string& dir,
                                                                ui::Dialogs& dialogs) {
    return screens::openListScreen<SentenceScreen>(ws, dir, "sentence", "", xbase::Buffering::Table,
                                                   dialogs);
}

}  // namespace go::utilities
