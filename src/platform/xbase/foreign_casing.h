#pragma once
// Tags whose keys another program upper-cased by the rule of its own single-byte code page. Our
// UPPER changes ASCII letters only and leaves both bytes of a Big5 character alone; a program of
// Windows-1252 turns é (E9) into É (C9), and a byte-wise upper-caser turns a trail byte 61-7A
// into 41-5A. Such a tag holds our keys but for bytes inside non-ASCII characters, so it is read
// as another program's order (never rewritten unasked) rather than as a stale index of ours.

#include <string_view>
#include <vector>

#include "platform/xbase/cdx_file.h"
#include "platform/xbase/order_tree.h"

namespace go::xbase {

// True when the expression calls UPPER (any case, blanks allowed before the parenthesis; text
// inside quotes does not count).
bool expressionUpperCases(std::string_view keyExpr);

// True when `stored` has the length of `ours` and every byte where they differ lies inside a
// non-ASCII character of `ours` (a lead byte 81-FE with the byte after it, or a single high byte)
// and is that byte upper-cased by a Latin or Cyrillic code page (Windows-1252, -1250, -1251) or
// an ASCII letter upper-cased byte-wise. ASCII characters must agree. Equal keys give true.
bool differsOnlyInForeignCasing(std::string_view ours, std::string_view stored);

// True when a tag over `keyExpr` stores `stored` where the rows give `ours` because another
// program upper-cased the keys: the expression upper-cases, both hold the same record numbers,
// the keys of each row differ only as differsOnlyInForeignCasing allows, and at least one
// differs.
bool upperCasedElsewhere(std::string_view keyExpr, const std::vector<OrderEntry>& ours,
                         const std::vector<OrderEntry>& stored);
// The same for a tag's orders against the keys an index file holds, packed or read whole.
bool upperCasedElsewhere(std::string_view keyExpr, const OrderTree& ours,
                         const CdxTreePages& stored);
bool upperCasedElsewhere(std::string_view keyExpr, const OrderTree& ours,
                         const std::vector<CdxEntry>& stored);

}  // namespace go::xbase
