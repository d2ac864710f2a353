/*
 * Collects the shell's commands and the subsystems' screens in one registry by calling their
 * registration functions in turn, with `tables` and `settings` going to the shell and `program` to
 * the subsystems.
 */
#include "shell/program_screens_view.h"

#include "address_tools/address_screens_view.h"
#include "correspondence/correspondence_screens_view.h"
#include "income/income_screens_view.h"
#include "ledger_reports/ledger_report_screens_view.h"
#include "ledger_reports/statement_screens_view.h"
#include "members/member_screens_view.h"
#include "outlay/outlay_screens_view.h"
#include "shell/main_window_view.h"
#include "utilities/utility_screens_view.h"

namespace go::shell {

void registerAllScreens(forms::ScreenRegistry& registry, TableMaintenance& tables,
                        const SettingsFiles& settings, forms::Program& program) {
    // The shell's actions capture `tables` and `settings` by reference, so both must live as long
    // as the registry can run them.
    registerShellCommands(registry, tables, settings);
    members::registerMemberScreens(registry, program);
    income::registerIncomeScreens(registry, program);
    utilities::registerUtilityScreens(registry, program);
    outlay::registerOutlayScreens(registry, program);
    ledger_reports::registerLedgerReportScreens(registry, program);
    correspondence::registerCorrespondenceScreens(registry, program);
    ledger_reports::registerStatementScreens(registry, program);
    address_tools::registerAddressTools(registry, program);
}

}  // namespace go::shell
