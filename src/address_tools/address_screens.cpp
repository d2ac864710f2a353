/*
 * Makes the address and school clean-ups available to scripts and builds the CleanupContext for
 * those that change member rows. The context is made when an entry is opened, with the dialogs of
 * that opening, while its engine and clock stay references into the one Program. The registered
 * functions hold that Program by reference, so it must outlive the registry.
 */
#include "address_tools/address_screens.h"

#include <cstdlib>

#include "address_tools/city_table.h"
#include "address_tools/member_cleanups.h"
#include "address_tools/replace_screen_headless.h"

namespace go::address_tools {
namespace {

// The member screens share the main workspace; when it holds the member table, they do.
std::string mainWorkspaceHolder(const forms::Program& program) {
    // An empty name makes refuseHeld speak of another screen in general instead of quoting a
    // title.
    return program.mainWorkspace.find("member") != nullptr ? "會員資料維護作業" : "";
}

CleanupContext contextOf(forms::Program& program, ui::Dialogs& dialogs) {
    const char* home = std::getenv("HOME");
    // The holder is a function so that the workspace is looked at when the table is refused, not
    // when the context is built. Without HOME the folder picker starts at the root.
    return {program.engine,
            program.dataDir,
            program.clock,
            dialogs,
            [&program] { return mainWorkspaceHolder(program); },
            home != nullptr ? home : "/"};
}

void addReplaceScreen(forms::HeadlessRegistry& registry, forms::Program& program, ReplaceKind kind,
                      const char* id) {
    registry.addScreen(id, [&program, kind](ui::Dialogs& dialogs) {
        return Result<std::unique_ptr<forms::HeadlessScreen>>(
            std::make_unique<ReplaceScreenHeadless>(
                std::make_unique<ReplaceScreen>(kind, contextOf(program, dialogs))));
    });
}

}  // namespace

const std::vector<MemberProgram>& memberPrograms() {
    // The windowed registration walks this same list, so an entry added here appears in both.
    static const std::vector<MemberProgram> kPrograms = {
        {"tran_school", runTranSchool}, {"modify_prg", runModifyPrg}, {"tranaddr", runTranaddr}};
    return kPrograms;
}

void registerHeadlessAddressTools(forms::HeadlessRegistry& registry, forms::Program& program) {
    addReplaceScreen(registry, program, ReplaceKind::Address, "addr_modi");
    addReplaceScreen(registry, program, ReplaceKind::School, "school_name");
    for (const MemberProgram& p : memberPrograms()) {
        registry.addProgram(
            p.id,
            [&program, run = p.run](ui::Dialogs& dialogs) {
                CleanupContext context = contextOf(program, dialogs);
                run(context);
            },
            forms::EntryKind::Maintenance);
    }
    registry.addProgram(
        "city_bak",
        [&program](ui::Dialogs& dialogs) {
            runCityBakEntry(program.engine, program.dataDir, dialogs);
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::address_tools
