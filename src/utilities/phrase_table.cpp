#include "utilities/phrase_table.h"

namespace go::utilities {

Result<std::vector<std::string>> readPhrases(xbase::Workspace& ws, const std::string& dir) {
    static int serial = 0;
    const std::string alias = "sentemp_" + std::to_string(++serial);
    Result<xbase::Handle*> h = ws.use(dir, "sentence", alias, xbase::Use::ReadOnly);
    if (!h) return h.status();
    std::vector<std::string> phrases;
    const int field = (*h)->table().fieldIndex("sentence");
    if (field >= 0) {
        (*h)->scan([&](const xbase::RecordView& row, uint32_t) {
            phrases.emplace_back(row.raw(field));
            return true;
        });
    }
    ws.close(alias);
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
