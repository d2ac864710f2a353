/*
 * Fills the registry for scripted runs in two steps: programs and screens are added under their
 * ids, then the menu table is walked to add each caption as a further name for its id. The shell's
 * own programs keep references to `tables` and `settings`, so both must outlive the last run from
 * the registry.
 */
#include "shell/program_screens.h"

#include "address_tools/address_screens.h"
#include "correspondence/correspondence_screens.h"
#include "income/income_screens.h"
#include "ledger_reports/ledger_report_screens.h"
#include "ledger_reports/statement_screens.h"
#include "members/member_screens.h"
#include "outlay/outlay_screens.h"
#include "shell/background_picture.h"
#include "shell/menu_table.h"
#include "utilities/utility_screens.h"

namespace go::shell {
namespace {

// Goes down into submenus, so 設回預設值 becomes a name for pict_reset. Separators and the submenu
// entry itself have an empty id and get no name.
void nameMenuItems(forms::HeadlessRegistry& registry, std::span<const MenuItem> items) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::Submenu) nameMenuItems(registry, item.children);
        if (!item.id.empty()) registry.addName(item.label, std::string(item.id));
    }
}

}  // namespace

void registerAllHeadlessScreens(forms::HeadlessRegistry& registry, TableMaintenance& tables,
                                const SettingsFiles& settings, forms::Program& program) {
    // The returned flag can be dropped, because reorganise has already told the user the outcome
    // through the dialogs, whether it succeeded or not.
    registry.addProgram(std::string(commands::kReorganise),
                        [&tables](ui::Dialogs& dialogs) { (void)reorganise(tables, dialogs); });
    // The background picture is only saved here: there is no window to show it in.
    registry.addProgram(std::string(commands::kChoosePicture), [&settings](ui::Dialogs& dialogs) {
        (void)BackgroundPicture(settings).choose(dialogs);
    });
    registry.addProgram(std::string(commands::kResetPicture), [&settings](ui::Dialogs& dialogs) {
        (void)BackgroundPicture(settings).reset(dialogs);
    });
    members::registerHeadlessMemberScreens(registry, program);
    income::registerHeadlessIncomeScreens(registry, program);
    utilities::registerHeadlessUtilityScreens(registry, program);
    outlay::registerHeadlessOutlayScreens(registry, program);
    ledger_reports::registerHeadlessLedgerReportScreens(registry, program);
    correspondence::registerHeadlessCorrespondenceScreens(registry, program);
    ledger_reports::registerHeadlessStatementScreens(registry, program);
    address_tools::registerHeadlessAddressTools(registry, program);
    // The menu's captions name what they run.
    for (const MenuPad& pad : mainMenu()) {
        // Pads that run a command at once carry the id themselves and have no popup items, so the
        // walk below would miss their captions.
        if (!pad.id.empty()) registry.addName(pad.label, std::string(pad.id));
        nameMenuItems(registry, pad.popup);
    }
}

}  // namespace go::shell
