#pragma once
// The states of the member search, the change query and the browse worth a picture, shot from
// the member screen: each dialog shown inside the main window's area for the picture, then the
// browse over the whole register.

#include <functional>
#include <string>

#include "forms/program.h"

namespace go::members {

class MemberScreenView;

void driveSearchStates(MemberScreenView& view, forms::Program& program,
                       const std::function<void(const std::string& state)>& shoot);

}  // namespace go::members
