#pragma once
// The view of the business-category screen `bsep`.

#include <memory>

#include "forms/list_screen_view.h"
#include "members/member_screen_parts.h"

namespace go::members {

forms::ListScreenView* makeBsepScreenView(std::shared_ptr<BsepScreenParts> parts);

}  // namespace go::members
