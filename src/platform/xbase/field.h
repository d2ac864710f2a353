#pragma once
// Field descriptors and the read-only view of one row that key and FOR expressions evaluate over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace go::xbase {

// One field of a table: name (upper case, at most 10 ASCII characters), type letter as stored
// (C N F L D M I, or any other letter, which is preserved), length and decimals in bytes,
// descriptor flags (0x01 system, 0x02 nullable, 0x04 binary).
struct FieldDef {
    std::string name;
    char type = 'C';
    uint16_t length = 0;
    uint8_t decimals = 0;
    uint8_t flags = 0;
};

// A row as expressions see it: field lookup by name and the stored bytes of each field.
class RowView {
public:
    virtual ~RowView() = default;
    // Index of the field named `name` (compared without ASCII case), or -1.
    virtual int fieldIndex(std::string_view name) const = 0;
    virtual const FieldDef& field(int index) const = 0;
    // The stored bytes of the field, exactly field(index).length bytes.
    virtual std::string_view raw(int index) const = 0;
    // The deletion mark of the row.
    virtual bool deleted() const = 0;
};

// The fields of a table, in descriptor order. Expressions are compiled against it.
class Schema {
public:
    virtual ~Schema() = default;
    virtual int fieldIndex(std::string_view name) const = 0;
    virtual const FieldDef& field(int index) const = 0;
    virtual int fieldCount() const = 0;
};

// True when two field or tag names are equal without ASCII case.
bool namesEqual(std::string_view a, std::string_view b);

// A Schema over a plain list of fields.
class FieldList final : public Schema {
public:
    FieldList() = default;
    explicit FieldList(std::vector<FieldDef> fields) : m_fields(std::move(fields)) {}
    int fieldIndex(std::string_view name) const override;
    const FieldDef& field(int index) const override { return m_fields[static_cast<size_t>(index)]; }
    int fieldCount() const override { return static_cast<int>(m_fields.size()); }
    const std::vector<FieldDef>& fields() const { return m_fields; }

private:
    std::vector<FieldDef> m_fields;
};

}  // namespace go::xbase
