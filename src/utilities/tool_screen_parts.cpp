/*
 * Builds each screen's parts on the heap in the order they depend on each other: tables first,
 * then the controller over them, then the controller's open. The first error returned ends the
 * function, and the parts built so far go with the local pointer.
 */
#include "utilities/tool_screen_parts.h"

namespace go::utilities {

Result<std::shared_ptr<HotKeyScreenParts>> openHotKeyScreen(xbase::Engine& engine,
                                                            const std::string& dir) {
    auto parts = std::make_shared<HotKeyScreenParts>(engine);
    Result<xbase::Handle*> h = parts->ws.use(dir, "citem1", "citem1");
    if (!h) return h.status();
    parts->table = std::make_unique<forms::EngineMainTable>(**h);
    // The screen is built over the table that parts owns. Members are destroyed in reverse order,
    // so the screen goes before its table.
    parts->screen = std::make_unique<HotKeyScreen>(*parts->table);
    GO_TRY(parts->screen->open());
    return parts;
}

Result<std::shared_ptr<CatalogueScreenParts>> openCatalogueScreen(xbase::Workspace& ws,
                                                                  const std::string& dir,
                                                                  ui::Dialogs& dialogs) {
    auto parts = std::make_shared<CatalogueScreenParts>();
    Result<std::unique_ptr<EngineCatalogue>> access = EngineCatalogue::open(ws, dir);
    if (!access) return access.status();
    parts->access = std::move(*access);
    parts->screen = std::make_unique<CatalogueScreen>(*parts->access, dialogs);
    parts->screen->open();
    return parts;
}

}  // namespace go::utilities
