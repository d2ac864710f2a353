#pragma once
// The clean-ups of the member table c03, each inside the frame of member_cleanup.h:
//   replaceAddresses  a text by another in addr, idaddr and baddr, on whole characters
//   renameSchools     grad equal to an old name (trailing blanks aside) set to a new one
//   tran_school       the fixed school renames, in their order, with no closing message
//   modify_prg        大仁技術學院 to 大仁科技大學
//   tranaddr          the postal code of every mailing address moved to its front
//                     (postal_code.h), after a review of the addresses it cannot move
// Each reports what it changed in its closing box; a failure is shown in the stop box and
// nothing of it is written.

#include <string>
#include <utility>
#include <vector>

#include "address_tools/member_cleanup.h"

namespace go::address_tools {

// The changes over an open member handle (table buffering), for the frame and for tests.
// Cuts are recorded for every value that did not fit.
Result<CleanupCount> replaceInAddresses(xbase::Handle& member, const std::string& from,
                                        const std::string& to);
// Each rename in order on each row, so a later one sees what an earlier one made.
Result<CleanupCount> renameSchools(xbase::Handle& member,
                                   const std::vector<std::pair<std::string, std::string>>& renames);

// The fixed renames of tran_school (Big5), in their order.
std::vector<std::pair<std::string, std::string>> fixedSchoolRenames();

// The tools with their questions and closing boxes. `from` and `to` are Big5, trimmed and not
// empty (the screens check that). True when the change was made and written.
bool replaceAddresses(CleanupContext& context, const std::string& from, const std::string& to);
bool renameSchool(CleanupContext& context, const std::string& from, const std::string& to);
void runTranSchool(CleanupContext& context);
void runModifyPrg(CleanupContext& context);
void runTranaddr(CleanupContext& context);

}  // namespace go::address_tools
