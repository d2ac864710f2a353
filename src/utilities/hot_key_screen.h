#pragma once
// The hot-key screen `func_key` ("快速鍵設定作業"): the amounts that F2-F5 put into the income
// screen and the texts that F2-F7 put into the outlay screen, kept in the first stored row of the
// catalogue citem1. It has no save or cancel: each field is written as the focus leaves it.

#include <map>
#include <string>
#include <vector>

#include "forms/main_table.h"

namespace go::utilities {

class HotKeyScreen {
public:
    // `catalogue` is citem1 opened without buffering and without an order.
    explicit HotKeyScreen(forms::MainTable& catalogue) : m_table(catalogue) {}

    // Moves to the first stored row; the errors of the move.
    Status open();
    // False when the catalogue has no row to edit; the fields are then disabled.
    bool hasRow() const { return m_hasRow; }
    std::string shown(const std::string& field) const;
    void edit(const std::string& field, const std::string& value);
    // Writes the field's value to the table at once.
    Status leave(const std::string& field);

    // "money1".."money4" (labels "[ F2 ]".."[ F5 ]") and "detail2".."detail7" ("[ F2 ]".."[ F7 ]").
    static const std::vector<std::string>& amountFields();
    static const std::vector<std::string>& textFields();
    static std::string keyLabel(const std::string& field);
    // The entry mask of an amount ("99999") or a text (40 bytes).
    static std::string maskOf(const std::string& field);

private:
    forms::MainTable& m_table;
    bool m_hasRow = false;
    // What was typed into a field that has not been left yet.
    std::map<std::string, std::string> m_typed;
};

}  // namespace go::utilities
