#pragma once
// Drives an open member screen through the states worth a picture (adding, modifying a withdrawn
// member, the category list and the phrase list open) and calls `shoot` with a name for each;
// the screenshot tool saves them. The screen is left browsing.

#include <functional>
#include <string>

#include "members/member_screen_view.h"

namespace go::members {

void driveMemberScreenStates(MemberScreenView& view,
                             const std::function<void(const std::string& state)>& shoot);

}  // namespace go::members
