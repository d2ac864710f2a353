#pragma once
// A row over a field list and one record's bytes (deletion byte first, as stored), for tests that
// evaluate expressions without a table.

#include <string>
#include <vector>

#include "platform/xbase/field.h"

namespace go::xbase::test {

class TestRow final : public RowView {
public:
    explicit TestRow(const FieldList& fields) : m_fields(fields) {
        size_t at = 1;
        for (const FieldDef& f : fields.fields()) {
            m_offsets.push_back(at);
            at += f.length;
        }
        m_record.assign(at, ' ');
    }
    // Stores `bytes` into the field, blank padded or cut to its length.
    TestRow& set(const std::string& name, const std::string& bytes) {
        int i = m_fields.fieldIndex(name);
        std::string value = bytes;
        value.resize(m_fields.field(i).length, ' ');
        m_record.replace(m_offsets[static_cast<size_t>(i)], value.size(), value);
        return *this;
    }
    TestRow& setDeleted(bool deleted) {
        m_record[0] = deleted ? '*' : ' ';
        return *this;
    }
    int fieldIndex(std::string_view name) const override { return m_fields.fieldIndex(name); }
    const FieldDef& field(int index) const override { return m_fields.field(index); }
    std::string_view raw(int index) const override {
        return std::string_view(m_record).substr(m_offsets[static_cast<size_t>(index)],
                                                 m_fields.field(index).length);
    }
    bool deleted() const override { return m_record[0] == '*'; }

private:
    const FieldList& m_fields;
    std::vector<size_t> m_offsets;
    std::string m_record;
};

}  // namespace go::xbase::test
