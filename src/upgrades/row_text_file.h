#pragma once
// A table's rows as a text file and back, for the upgrade that takes a table through a text file
// and reads it back by position. Fixed-width lines cannot hold a value with a line break, so the
// file is comma-separated text (every field in double quotes, a quote inside doubled, rows ended
// by CR LF), which holds any byte of a value, line breaks included, and the memo texts too:
//
//   column i = field i of the table, in field order (the hidden _NullFlags field left out)
//   C       the stored bytes without trailing blanks (leading blanks kept)
//   N F I   the number as shortest decimal text; D as YYYYMMDD; L as T or F
//   M       the memo text
//
// Text is Big5 bytes throughout; no Big5 byte is a quote, a comma or a line break.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/append_from.h"
#include "platform/xbase/table.h"

namespace go::upgrades {

// The text file of every live row of `table`, in record order. The errors of reading a memo.
Result<std::string> rowsAsText(const xbase::Table& table);

// The rows of such a file, each a list of column texts. Corrupt when it is not well-formed
// comma-separated text.
Result<std::vector<std::vector<std::string>>> parseRowsText(std::string_view text);

// Appends the rows to `target` by position: column i goes into field i (the hidden _NullFlags
// field left out), text cut on a whole character to the field's width (the cuts added to `cuts`),
// other types read from their text form. Invalid, naming the row, when a row has more columns
// than the table has fields or a value does not suit its field; nothing is written then. In one
// commit; the number of rows appended.
Result<uint32_t> appendByPosition(xbase::Table& target,
                                  const std::vector<std::vector<std::string>>& rows,
                                  std::vector<xbase::AppendCut>& cuts);

}  // namespace go::upgrades
