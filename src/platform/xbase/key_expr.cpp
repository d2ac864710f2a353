// KeyExpr: a compiled expression, its key type and length, and the key encodings.
#include "platform/xbase/key_expr.h"

#include <bit>
#include <cstring>

#include "platform/xbase/key_expr_node.h"

namespace go::xbase {

namespace {

constexpr uint32_t kMaxKeyBytes = 240;

void putBigEndian(uint64_t v, size_t bytes, std::string& out) {
    for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * (bytes - 1 - i))));
}

void appendNumericKey(double value, std::string& out) {
    if (value == 0) value = 0;  // -0.0 sorts with +0.0
    auto bits = std::bit_cast<uint64_t>(value);
    bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
    putBigEndian(bits, 8, out);
}

}  // namespace

Result<KeyExpr> KeyExpr::compile(std::string_view source, const Schema& schema) {
    auto parsed = parseKeyExpr(source, schema);
    if (!parsed) return parsed.status();
    std::unique_ptr<Node> root = std::move(parsed).value();
    KeyExpr expr;
    expr.m_source = std::string(source);
    auto fault = [&](const std::string& what) {
        return invalid("cannot compile \"" + expr.m_source + "\": " + what);
    };
    switch (root->type) {
        case ExprType::Text:
            if (root->length == 0) return fault("the key has no bytes");
            if (root->length > kMaxKeyBytes)
                return fault("the key has " + std::to_string(root->length) +
                             " bytes, more than 240");
            expr.m_type = KeyType::Character;
            expr.m_length = static_cast<uint16_t>(root->length);
            break;
        case ExprType::Number:
            if (root->op == ExprOp::Field && root->fieldType == 'I') {
                expr.m_type = KeyType::Integer;
                expr.m_length = 4;
            } else {
                expr.m_type = KeyType::Numeric;
                expr.m_length = 8;
            }
            break;
        case ExprType::Date:
            expr.m_type = KeyType::Date;
            expr.m_length = 8;
            break;
        case ExprType::Logical:
            expr.m_type = KeyType::Logical;
            expr.m_length = 1;
            break;
    }
    expr.m_root = std::shared_ptr<const Node>(std::move(root));
    return expr;
}

const std::string& KeyExpr::source() const {
    return m_source;
}
KeyType KeyExpr::keyType() const {
    return m_type;
}
uint16_t KeyExpr::keyLength() const {
    return m_length;
}

Value KeyExpr::evaluate(const RowView& row) const {
    Value v;
    switch (m_root->type) {
        case ExprType::Text:
            appendText(*m_root, row, v.text);
            break;
        case ExprType::Number:
            v.kind = Value::Kind::Number;
            v.number = numberOf(*m_root, row);
            break;
        case ExprType::Date:
            v.kind = Value::Kind::Date;
            appendDateText(dayOf(*m_root, row), v.text);
            break;
        case ExprType::Logical:
            v.kind = Value::Kind::Logical;
            v.logical = logicalOf(*m_root, row);
            break;
    }
    return v;
}

std::string KeyExpr::key(const RowView& row) const {
    std::string out;
    out.reserve(m_length);
    switch (m_type) {
        case KeyType::Character:
            appendText(*m_root, row, out);
            out.resize(m_length, ' ');
            break;
        case KeyType::Numeric:
            appendNumericKey(numberOf(*m_root, row), out);
            break;
        case KeyType::Date:
            appendNumericKey(static_cast<double>(dayOf(*m_root, row)), out);
            break;
        case KeyType::Integer: {
            std::string_view raw = row.raw(m_root->field);
            int32_t v = 0;
            if (raw.size() >= 4) std::memcpy(&v, raw.data(), 4);
            putBigEndian(static_cast<uint32_t>(v) + 0x80000000u, 4, out);
            break;
        }
        case KeyType::Logical:
            out.push_back(logicalOf(*m_root, row) ? 'T' : 'F');
            break;
    }
    return out;
}

bool KeyExpr::matches(const RowView& row) const {
    return m_root->type == ExprType::Logical && logicalOf(*m_root, row);
}

KeyExpr::KeyExpr(const KeyExpr&) = default;
KeyExpr& KeyExpr::operator=(const KeyExpr&) = default;
KeyExpr::KeyExpr(KeyExpr&&) noexcept = default;
KeyExpr& KeyExpr::operator=(KeyExpr&&) noexcept = default;
KeyExpr::~KeyExpr() = default;

std::string encodeNumericKey(double value) {
    std::string out;
    appendNumericKey(value, out);
    return out;
}

std::string encodeDateKey(std::string_view yyyymmdd) {
    std::string out;
    appendNumericKey(static_cast<double>(julianDay(yyyymmdd)), out);
    return out;
}

std::string encodeIntegerKey(int32_t value) {
    std::string out;
    putBigEndian(static_cast<uint32_t>(value) + 0x80000000u, 4, out);
    return out;
}

}  // namespace go::xbase
