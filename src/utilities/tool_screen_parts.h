#pragma once
// Opening the system tools' screens on a data directory: the hot-key screen in a workspace of its
// own and the association catalogue in the shared workspace, each with the controller over its
// tables, opened. The parts close their tables when they go.

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"
#include "utilities/engine_catalogue.h"
#include "utilities/hot_key_screen.h"

namespace go::utilities {

// citem1 without buffering and without an order, so that every field is written as soon as it is
// left.
struct HotKeyScreenParts {
    explicit HotKeyScreenParts(xbase::Engine& e) : ws(e) {}
    xbase::Workspace ws;
    std::unique_ptr<forms::EngineMainTable> table;
    std::unique_ptr<HotKeyScreen> screen;
};

struct CatalogueScreenParts {
    std::unique_ptr<EngineCatalogue> access;
    std::unique_ptr<CatalogueScreen> screen;
};

// The errors of opening citem1.
Result<std::shared_ptr<HotKeyScreenParts>> openHotKeyScreen(xbase::Engine& engine,
                                                            const std::string& dir);

// The errors of opening citem and citem1.
Result<std::shared_ptr<CatalogueScreenParts>> openCatalogueScreen(xbase::Workspace& ws,
                                                                  const std::string& dir,
                                                                  ui::Dialogs& dialogs);

}  // namespace go::utilities
