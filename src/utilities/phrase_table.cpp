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
    Result<xbase::Handle*> h = ws.use(dir, "sentence", "sentence");
    if (!h) return h.status();
    if (Status s = (*h)->setBuffering(xbase::Buffering::Table); !s) {
        ws.close("sentence");
        return s;
    }
    auto parts = std::make_shared<SentenceScreenParts>(ws, **h, dialogs);
    parts->screen.open();
    return parts;
}

}  // namespace go::utilities
