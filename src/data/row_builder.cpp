/*
 * Builds rows by field name: the constructor maps each lower-cased name to its position once,
 * start() lays down one typed default per field, and the setters overwrite cells in place. After
 * take() has moved the row out, start() must run again before the next setter. The layout is held
 * by reference, so it must outlive the builder.
 */
#include "data/row_builder.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/text/cp950.h"

namespace go::data {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which bytes above 0x7F give where char is signed;
    // hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

RowBuilder::RowBuilder(const TableLayout& layout) : m_layout(layout) {
    for (size_t i = 0; i < layout.fields.size(); ++i) m_index[lower(layout.fields[i].name)] = i;
    start();
}

RowBuilder& RowBuilder::start() {
    m_row.clear();
    m_row.reserve(m_layout.fields.size());
    for (const xbase::FieldDef& f : m_layout.fields) {
        switch (f.type) {
            // The three numeric types share the long long cell; any type not listed, such as C or
            // M, becomes blank text.
            case 'N':
            case 'F':
            case 'I':
                m_row.emplace_back(0LL);
                break;
            case 'L':
                m_row.emplace_back(false);
                break;
            default:
                m_row.emplace_back(std::string());
        }
    }
    return *this;
}

size_t RowBuilder::indexOf(std::string_view field) const {
    const auto it = m_index.find(lower(field));
    if (it == m_index.end()) {
        // A field name that the layout lacks is a fault in the calling code, not in the data.
        std::fprintf(stderr, "row builder: table %s has no field %.*s\n", m_layout.name.c_str(),
                     static_cast<int>(field.size()), field.data());
        std::abort();
    }
    return it->second;
}

RowBuilder& RowBuilder::big5(std::string_view field, std::string bytes) {
    // The field's type is not checked: the assignment replaces whatever kind of value start() put
    // in the cell.
    m_row[indexOf(field)] = std::move(bytes);
    return *this;
}

RowBuilder& RowBuilder::utf8(std::string_view field, std::string_view text) {
    return big5(field, text::encodeFromUtf8(text));
}

RowBuilder& RowBuilder::number(std::string_view field, long long value) {
    m_row[indexOf(field)] = value;
    return *this;
}

RowBuilder& RowBuilder::logical(std::string_view field, bool value) {
    m_row[indexOf(field)] = value;
    return *this;
}

}  // namespace go::data
