/*
 * Registers the headless `income_m`; each opening opens the tables afresh and hands the parts to
 * the new screen.
 */
#include "income/income_screens.h"

#include "income/income_screen_headless.h"
#include "income/income_screen_parts.h"

namespace go::income {

void registerHeadlessIncomeScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    // The lambda keeps a reference, so `program` must outlive the registry's use of it.
    registry.addScreen("income_m", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openIncomeScreen(program.engine, program.dataDir, dialogs, program.clock),
            [](auto parts) { return new IncomeScreenHeadless(std::move(parts)); });
    });
}

}  // namespace go::income
