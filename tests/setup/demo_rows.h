#pragma once
// Reading the demo generator's rows in tests: the rows of one demo table by field name, with
// the table's layout (association tables under their templates' layouts).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/table_layouts.h"
#include "data/table_rows.h"

namespace go::setup::test_support {

using data::Row;
using data::TableLayout;
using data::TableRows;

class DemoRows {
public:
    explicit DemoRows(const TableRows& rows)
        : m_rows(rows), m_layout(*data::findLayout(layoutName(rows.table))) {}
    size_t size() const { return m_rows.rows.size(); }
    const std::string& text(size_t row, const char* field) const {
        return std::get<std::string>(m_rows.rows[row][column(field)]);
    }
    long long number(size_t row, const char* field) const {
        return std::get<long long>(m_rows.rows[row][column(field)]);
    }
    bool logical(size_t row, const char* field) const {
        return std::get<bool>(m_rows.rows[row][column(field)]);
    }
    // The ROC year of the row's `date`.
    int year(size_t row) const { return std::stoi(text(row, "date").substr(0, 3)); }
    const TableLayout& layout() const { return m_layout; }

private:
    static std::string layoutName(const std::string& table) {
        static const std::map<std::string, std::string> kTemplates = {
            {"c03", "c01_base"},    {"f03", "fee_base"},      {"i03", "income_base"},
            {"o03", "outlay_base"}, {"di03", "docu_in_base"}, {"do03", "docu_out_base"}};
        const auto it = kTemplates.find(table);
        return it == kTemplates.end() ? table : it->second;
    }
    size_t column(const char* field) const {
        const int i = m_layout.fieldIndex(field);
        EXPECT_GE(i, 0) << field;
        return static_cast<size_t>(i);
    }
    const TableRows& m_rows;
    const TableLayout& m_layout;
};

}  // namespace go::setup::test_support
