/*
 * Builds the subject screen in layers, the workspace handle, the table over it and the controller
 * over that, and takes them down in reverse. closeSubjectScreen() also packs the table; the
 * destructor only releases, so parts dropped without closing leave it unpacked.
 */
#include "outlay/subject_screen_parts.h"

namespace go::outlay {
namespace {

constexpr const char* kAlias = "subject";

void release(SubjectScreenParts& parts) {
    // The screen refers to the table and the table to the handle, so they go in this order before
    // the handle is closed. The null handle at the end makes a second call do nothing.
    parts.screen.reset();
    parts.table.reset();
    if (parts.ws != nullptr && parts.handle != nullptr) {
        parts.handle->revertAll();
        parts.ws->close(kAlias);
    }
    parts.handle = nullptr;
}

}  // namespace

SubjectScreenParts::~SubjectScreenParts() {
    release(*this);
}

Result<std::shared_ptr<SubjectScreenParts>> openSubjectScreen(xbase::Workspace& ws,
                                                              const std::string& dir,
                                                              ui::Dialogs& dialogs) {
    Result<xbase::Handle*> h = ws.use(dir, "subject", kAlias);
    if (!h) return h.status();
    if (Status s = (*h)->setBuffering(xbase::Buffering::Table); !s) {
        ws.close(kAlias);
        return s;
    }
    auto parts = std::make_shared<SubjectScreenParts>();
    parts->ws = &ws;
    parts->dir = dir;
    parts->handle = *h;
    parts->table = std::make_unique<forms::EngineMainTable>(**h);
    parts->screen = std::make_unique<SubjectScreen>(*parts->table,
                                                    SubjectTable{ws.engine(), dir, **h}, dialogs);
    parts->screen->start();
    return parts;
}

void closeSubjectScreen(SubjectScreenParts& parts, ui::Dialogs& dialogs) {
    if (parts.ws == nullptr || parts.handle == nullptr) return;
    xbase::Engine& engine = parts.ws->engine();
    // Packing needs the table for itself, so this screen's own handle must be closed first.
    release(parts);
    const Status packed = engine.pack(parts.dir, "subject");
    if (packed.code() == StatusCode::Locked) {
        dialogs.inform(kPackRefused, "注意", ui::Icon::Information);
        return;
    }
    forms::succeeded(packed, dialogs);
}

}  // namespace go::outlay
