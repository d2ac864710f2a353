#pragma once
// Rows as plain values, before they reach a table: what the setup and the demo generator produce
// and what the table writer appends. A row holds one cell per field of its layout, in field order.

#include <string>
#include <variant>
#include <vector>

namespace go::data {

// Text (Big5 bytes, unpadded; also memo text), a whole number, or a logical value.
using Cell = std::variant<std::string, long long, bool>;
using Row = std::vector<Cell>;

struct TableRows {
    std::string table;  // the layout's table name
    std::vector<Row> rows;
};

}  // namespace go::data
