#pragma once
// Splitting a mailing address (three digits of postal code, then the county or city, then the
// rest) into its parts, as the table `city` holds them. Every marker character is found on
// character positions of the text (char_match.h), never as two bytes anywhere, and every split
// falls on a character boundary.

#include <optional>
#include <string>
#include <string_view>

namespace go::address_tools {

struct AddressParts {
    std::string tmp;  // the address after its code, without any blank
    std::string city, area, road, lane, alley, no, no1, floor;
};

// The parts of `addr` (a member's `addr` field as stored); nullopt for a post-office box (the
// text holds 信箱), which gets no row.
std::optional<AddressParts> parseAddress(std::string_view addr);

// The parts' length as `t1` counts it: each part without trailing blanks, lane, alley, house
// number and sub-number with two bytes more for their marker when they are not empty.
size_t partsLength(const AddressParts& p);

// The address joined again from its parts (the sub-number behind 之 when `tmp` holds one,
// behind "-" otherwise), each part without trailing blanks.
std::string joinedAddress(const AddressParts& p);

// True when the joined address is not as long as `tmp`: the split lost or gained something and
// the row goes to review.
inline bool needsReview(const AddressParts& p) {
    return joinedAddress(p).size() != p.tmp.size();
}

}  // namespace go::address_tools
