#pragma once
// Opening the outlay entry screen on a data directory: a workspace of its own, the current
// association (the first row of tst1) with its outlay hot-key texts, its outlay table `o`NN under
// the alias `outlay` in stored order with row buffering, and the controller over it, opened. The
// search and browse screens work on the same handle. The parts close the table when they go.

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "outlay/outlay_screen.h"
#include "platform/xbase/workspace.h"

namespace go::outlay {

struct OutlayScreenParts {
    explicit OutlayScreenParts(xbase::Engine& e) : ws(e) {}
    ~OutlayScreenParts();
    xbase::Workspace ws;
    std::string dir;
    std::string associationCode;
    xbase::Handle* outlay = nullptr;
    std::unique_ptr<forms::EngineMainTable> table;
    std::unique_ptr<OutlayScreen> screen;
};

// NotFound when the catalogue has no association; the errors of opening the outlay table.
Result<std::shared_ptr<OutlayScreenParts>> openOutlayScreen(xbase::Engine& engine,
                                                            const std::string& dir, OutlayRun& run,
                                                            ui::Dialogs& dialogs,
                                                            const data::Clock& clock);

}  // namespace go::outlay
