#pragma once
// Builds rows for a layout by field name: every cell starts empty (blank text, 0, false) and the
// caller sets the fields it knows. Text is given as Big5 bytes or as UTF-8 to be encoded.

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/table_layouts.h"
#include "data/table_rows.h"

namespace go::data {

class RowBuilder {
public:
    explicit RowBuilder(const TableLayout& layout);

    // Starts a new, empty row.
    RowBuilder& start();
    RowBuilder& big5(std::string_view field, std::string bytes);
    RowBuilder& utf8(std::string_view field, std::string_view text);
    RowBuilder& number(std::string_view field, long long value);
    RowBuilder& logical(std::string_view field, bool value);
    // The row built since start().
    const Row& row() const { return m_row; }
    Row take() { return std::move(m_row); }

private:
    size_t indexOf(std::string_view field) const;

    const TableLayout& m_layout;
    std::unordered_map<std::string, size_t> m_index;  // lower-case field name -> position
    Row m_row;
};

}  // namespace go::data
