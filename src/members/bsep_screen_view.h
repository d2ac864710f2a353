#pragma once
// The view of the business-category screen `bsep`.

#include <memory>

#include "members/member_screen_parts.h"
#include "utilities/list_screen_view.h"

namespace go::members {

utilities::ListScreenView* makeBsepScreenView(std::shared_ptr<BsepScreenParts> parts);

}  // namespace go::members
