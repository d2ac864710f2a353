#pragma once
// The table upgrade programs as the program and a script run them: c03_modi and in_modi from the
// menu, the others as maintenance entries. Each runs in the program's engine on its data
// directory; none has a screen of its own.

#include <string>

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::upgrades {

// Runs upgrade program `id` with its questions and messages; the backup's folder picker starts
// in `homeFolder`.
void runUpgradeEntry(const std::string& id, forms::Program& program, ui::Dialogs& dialogs,
                     const std::string& homeFolder);

// Menu for the two upgrades on the main menu (c03_modi, in_modi), Maintenance for the others.
forms::EntryKind upgradeEntryKind(const std::string& id);

void registerHeadlessUpgrades(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::upgrades
