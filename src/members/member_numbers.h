#pragma once
// Membership numbers: four digits with leading zeros ("0012"), unique among the written,
// undeleted member rows (withdrawn members keep theirs).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "members/member_store.h"

namespace go::members {

// What was typed, trimmed, given zeros in front and cut to its last four bytes (12 -> 0012).
std::string formMembershipNumber(std::string_view typed);

// The greatest number in `rows`, taken as a number, plus one, formed; "0001" when there is none.
// Numbers that are not digits count as 0.
std::string nextMembershipNumber(const std::vector<NumberRow>& rows);

// The number a new member is given: the next number after the greatest in `members`, moved on
// past every number that still has rows in `fees` (paid years of a member deleted or never
// saved), so a new member never starts with someone else's paid years.
std::string presetMembershipNumber(const std::vector<NumberRow>& members,
                                   const std::vector<FeeRow>& fees);

// True when a row other than `exceptRecno` (0: none, a new row) holds `number`.
bool numberInUse(const std::vector<NumberRow>& rows, std::string_view number, uint32_t exceptRecno);

}  // namespace go::members
