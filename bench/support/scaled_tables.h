#pragma once
// Tables beyond the demo's size for the benchmarks: a member table or an income table of any
// number of rows (100,000 or 1,000,000), in the field layout and with the tags of a data
// directory's tables, made by repeating the rows of a demo of 9,999 members. Membership numbers
// stay four characters and unique: after 9999 they go on with a capital letter in front (A000,
// A001, ..., Z...); the repeated receipts get receipt numbers of their own.

#include <string>

#include "platform/base/status.h"
#include "platform/xbase/engine.h"

namespace go::bench {

// The four-character membership number of the n-th member (n from 1 to 1,223,055).
std::string scaledMemberNumber(size_t n);

// Makes `table` in `dir`: "c" + code (members) or "i" + code (receipts), of `rows` rows,
// appended in commits of 100,000 rows. Invalid for another table name; Exists when the table is
// already there; the engine's errors otherwise.
Status writeScaledTable(xbase::Engine& engine, const std::string& dir, const std::string& table,
                        size_t rows);

// Appends to such a table, in one commit, the scaled rows `first` to `first + count - 1` (from 0),
// the rows that a table of `first` rows would have next.
Status appendScaledRows(xbase::Engine& engine, const std::string& dir, const std::string& table,
                        size_t first, size_t count);

}  // namespace go::bench
