#pragma once
// Opening the income screen on a data directory: the current association (the first row of
// tst1, of any kind), its tables in a workspace of the screen's own, and the controller over them.
// The parts close their tables when they go.

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "income/income_screen.h"
#include "income/income_tables.h"

namespace go::income {

struct IncomeScreenParts {
    ~IncomeScreenParts();
    std::unique_ptr<xbase::Workspace> ws;
    std::string dataDir;
    std::string associationCode;
    ui::Dialogs* dialogs = nullptr;
    const data::Clock* clock = nullptr;
    std::unique_ptr<EngineIncomeStore> store;
    std::unique_ptr<forms::EngineMainTable> table;
    std::unique_ptr<IncomeScreen> screen;
};

// NotFound when the catalogue has no association; the errors of opening the tables.
Result<std::shared_ptr<IncomeScreenParts>> openIncomeScreen(xbase::Engine& engine,
                                                            const std::string& dir,
                                                            ui::Dialogs& dialogs,
                                                            const data::Clock& clock);

}  // namespace go::income
