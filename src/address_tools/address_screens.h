#pragma once
// The address and school clean-ups as a script opens them: the menu screens addr_modi and
// school_name, and the maintenance programs tran_school, modify_prg, tranaddr and city_bak.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::address_tools {

void registerHeadlessAddressTools(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::address_tools
