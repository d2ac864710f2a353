#pragma once
// The address and school clean-ups as a script opens them: the menu screens addr_modi and
// school_name, and the maintenance programs tran_school, modify_prg, tranaddr and city_bak.

#include <vector>

#include "address_tools/member_cleanup.h"
#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::address_tools {

// The maintenance entries that change member rows, by id, in the order they are listed.
struct MemberProgram {
    const char* id;
    void (*run)(CleanupContext&);
};
const std::vector<MemberProgram>& memberPrograms();

void registerHeadlessAddressTools(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::address_tools
