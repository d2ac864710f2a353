#pragma once
// Index key and FOR expressions of the xBase family, compiled once against a table's fields and
// evaluated per row: the table engine's dialect of the expression core (platform/expr).
//
// Grammar: field names, string literals ('..' or ".."), numbers, .T. .F., the operators + (text
// concatenation or numeric addition) - * / %, comparisons = == # <> != < <= > >=, .AND. .OR.
// .NOT. and !, parentheses, the core's functions UPPER LEFT RIGHT SUBSTR STR DTOS ALLTRIM LTRIM
// RTRIM TRIM VAL LEN EMPTY IIF, and DELETED(). Names and functions ignore ASCII case. = on text
// holds when the right side is a prefix of the left; TRIM is RTRIM; LEFT and SUBSTR count bytes.
// UPPER changes ASCII letters only and leaves both bytes of a Big5 character alone. Every
// character result has a fixed length, so the counts of LEFT RIGHT SUBSTR STR are constants.
// An expression that uses anything else fails to compile with a message that names the
// expression and the place.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/expr/value.h"
#include "platform/xbase/field.h"

namespace go::expr {
struct Node;
}

namespace go::xbase {

// What an expression yields, and therefore how its key bytes are made.
enum class KeyType {
    Character,  // raw bytes, fill 0x20
    Numeric,    // N F B fields and numeric expressions: 8-byte transformed double, fill 0x00
    Date,       // D fields: Julian day as a transformed double, fill 0x00
    Integer,    // a bare I field: 4 bytes, BE value + 0x80000000, fill 0x00
    Logical,    // 1 byte 'T' or 'F'
};

// The engine's typed value: the expression core's (expr::textValue() and the other factories
// make one).
using Value = expr::Value;

class KeyExpr {
public:
    // Compiles `source` against `schema`. Fails with Invalid naming the expression and the fault.
    static Result<KeyExpr> compile(std::string_view source, const Schema& schema);

    const std::string& source() const;
    KeyType keyType() const;
    // Length of the key bytes: for character results the fixed length the expression yields.
    uint16_t keyLength() const;

    Value evaluate(const RowView& row) const;
    // The encoded key of the row, exactly keyLength() bytes, in the byte order of the index.
    std::string key(const RowView& row) const;
    // For a FOR expression: the logical result (a non-logical result counts as false).
    bool matches(const RowView& row) const;

    KeyExpr(const KeyExpr&);
    KeyExpr& operator=(const KeyExpr&);
    KeyExpr(KeyExpr&&) noexcept;
    KeyExpr& operator=(KeyExpr&&) noexcept;
    ~KeyExpr();

private:
    KeyExpr() = default;
    std::string m_source;
    std::shared_ptr<const expr::Node> m_root;
    KeyType m_type = KeyType::Character;
    uint16_t m_length = 0;
};

// Key encodings, shared with seeks: a value typed by the user is encoded the same way.
std::string encodeNumericKey(double value);            // 8 bytes
std::string encodeDateKey(std::string_view yyyymmdd);  // 8 bytes; blanks give the value 0
std::string encodeIntegerKey(int32_t value);           // 4 bytes

}  // namespace go::xbase
