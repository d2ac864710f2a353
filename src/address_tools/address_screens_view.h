#pragma once
// The address and school clean-ups in the program: the menu screens addr_modi and school_name
// and the maintenance entries tran_school, modify_prg, tranaddr and city_bak.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::address_tools {

void registerAddressTools(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::address_tools
