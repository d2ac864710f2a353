// Every entry of the main menu leads to something the program registered, to the exit the main
// window handles itself, or is one of the screens that have not landed yet; that list only
// shrinks, since an id in it that gets a screen fails here until it leaves the list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forms/program.h"
#include "shell/engine_table_maintenance.h"
#include "shell/menu_table.h"
#include "shell/program_screens_view.h"
#include "shell/settings_files.h"
#include "tests/support/temp_dir.h"

namespace go::shell {
namespace {

// Menu entries whose screens are still to come; the main window says so when one is chosen.
const std::set<std::string> kNotYet = {"tr_email", "in_modi", "email_chk", "c03_modi"};

std::set<std::string> menuIds() {
    std::set<std::string> ids;
    auto walk = [&ids](auto&& self, std::span<const MenuItem> items) -> void {
        for (const MenuItem& item : items) {
            if (item.kind == MenuItemKind::Command) ids.emplace(item.id);
            if (item.kind == MenuItemKind::Submenu) self(self, item.children);
        }
    };
    for (const MenuPad& pad : mainMenu()) {
        if (!pad.id.empty()) ids.emplace(pad.id);
        walk(walk, pad.popup);
    }
    return ids;
}

TEST(MenuCommands, EveryEntryIsRegisteredHandledByTheWindowOrNotYetThere) {
    testing_support::TempDir dir;
    forms::Program program(dir.path());
    EngineTableMaintenance tables(program.engine, dir.path());
    const SettingsFiles settings(FileSystem::real(), dir.path());
    forms::ScreenRegistry registry;
    registerAllScreens(registry, tables, settings, program);

    const std::set<std::string> ids = menuIds();
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        const bool registered = registry.has(id);
        const bool window = id == commands::kExit;
        const bool notYet = kNotYet.count(id) != 0;
        EXPECT_EQ(registered + window + notYet, 1)
            << id << ": registered " << registered << ", exit " << window << ", not yet " << notYet;
    }
    for (const std::string& id : kNotYet)
        EXPECT_EQ(ids.count(id), 1u) << id << " is not in the menu";
    // The maintenance entries are run by the launcher, never from the menu.
    for (const std::string& id : registry.maintenanceEntries()) EXPECT_EQ(ids.count(id), 0u) << id;
}

}  // namespace
}  // namespace go::shell
