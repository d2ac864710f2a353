// KeyExpr: the key dialect's binder (table fields, DELETED()) and evaluation environment over
// the expression core, a compiled expression's key type and length, and the key encodings.
#include "platform/xbase/key_expr.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "platform/expr/eval.h"
#include "platform/expr/language.h"

namespace go::xbase {

namespace {

// Compiles a key or FOR expression against a table's schema and then turns rows into typed values,
// key bytes or yes/no answers. compile() runs the expression core with KeyBinder, which turns each
// name into a leaf holding a field index and type letter, and stores the tree with the key type
// and length derived from its root. evaluate(), key() and matches() wrap the row in a RowEnv,
// through which the core reads those leaves, so the two classes must agree on letters and indexes.
// The free encoders at the end share their byte layout with key(), so a search value compares
// correctly with stored keys.
constexpr uint32_t kMaxKeyBytes = 240;
// Negative, so it cannot equal one of the type letters that bindName() accepts.
constexpr int kDeletedLeaf = -1;  // other leaves are fields: leaf is the field's type letter

expr::Rules keyRules() {
    expr::Rules rules;
    rules.fixedWidths = true;
    return rules;
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

class KeyBinder final : public expr::Binder {
public:
    explicit KeyBinder(const Schema& schema) : Binder(keyRules()), m_schema(schema) {}

    // The full name is tried first. A name of more than 10 characters is then retried by its first
    // 10, the most a DBF field name holds, so CUSTOMERNAME finds the field CUSTOMERNA.
    bool bindName(expr::Node& node, expr::Fault& fault) override {
        int index = m_schema.fieldIndex(node.text);
        if (index < 0 && node.text.size() > 10)
            index = m_schema.fieldIndex(node.text.substr(0, 10));
        if (index < 0) return refuse(fault, "unknown field " + node.text);
        const FieldDef& def = m_schema.field(index);
        node.op = expr::Op::Leaf;
        // Stored in capitals because leafNumber() and compile() test for capital letters only.
        node.leaf = upper(def.type);
        node.index = index;
        switch (node.leaf) {
            case 'C':
                node.type = expr::Type::Text;
                // The declared width, not the width of one row's content: key lengths have to be
                // known before a row is read.
                node.length = def.length;
                return true;
            case 'N':
            case 'F':
            case 'B':
            case 'I':
            case 'Y':
                node.type = expr::Type::Number;
                return true;
            case 'D':
                node.type = expr::Type::Date;
                return true;
            case 'L':
                node.type = expr::Type::Logical;
                return true;
            default:
                return refuse(fault, "field " + node.text + " of type " + std::string(1, def.type) +
                                         " cannot be used in an expression");
        }
    }

    bool bindCall(expr::Node& node, const std::vector<uint32_t>&, expr::Fault& fault) override {
        if (node.text != "DELETED") return refuse(fault, "unknown function " + node.text + "()");
        // Reported with its own fault code and the argument count, so describe() can word the
        // message.
        if (!node.args.empty()) {
            fault.code = expr::FaultCode::Arity;
            fault.text = node.text;
            fault.count = node.args.size();
            return false;
        }
        node.op = expr::Op::Leaf;
        node.leaf = kDeletedLeaf;
        node.type = expr::Type::Logical;
        return true;
    }

private:
    // Returns false so that a binder method can record the fault and give up in one statement.
    static bool refuse(expr::Fault& fault, std::string message) {
        fault.code = expr::FaultCode::Message;
        fault.text = std::move(message);
        return false;
    }

    const Schema& m_schema;
};

// std::from_chars takes neither leading blanks nor a plus sign, so both are removed first. It
// stops at the first character that does not fit: " +12AB" gives 12. Blank text and numbers out of
// range give 0.
double parseNumber(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    if (b < e && s[b] == '+') ++b;
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + b, s.data() + e, v);
    (void)ptr;
    return ec == std::errc() ? v : 0;
}

template <typename T>
T loadLittle(std::string_view raw) {
    // A field shorter than T reads as zero instead of running past its end; memcpy also copes with
    // unaligned row bytes.
    T v{};
    if (raw.size() >= sizeof(T)) std::memcpy(&v, raw.data(), sizeof(T));  // hosts are little-endian
    return v;
}

bool isTrue(char c) {
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

// A row's fields as the core reads them: the stored bytes, decoded by the field's type.
class RowEnv final : public expr::Env {
public:
    // Keeps a reference, so the row must outlive the environment; the methods of KeyExpr create
    // one for each call.
    explicit RowEnv(const RowView& row) : m_row(row) {}

    // Only character fields are read as text: the dialect types every node.
    void leafText(const expr::Node& leaf, std::string& out) override {
        out.append(m_row.raw(leaf.index));
    }
    double leafNumber(const expr::Node& leaf) override {
        const std::string_view raw = m_row.raw(leaf.index);
        switch (leaf.leaf) {
            case 'B':
                return loadLittle<double>(raw);
            case 'I':
                return loadLittle<int32_t>(raw);
            case 'Y':
                // The stored integer counts ten-thousandths: 123456 reads as 12.3456.
                return static_cast<double>(loadLittle<int64_t>(raw)) / 10000.0;
            default:
                return parseNumber(raw);
        }
    }
    int64_t leafDay(const expr::Node& leaf) override {
        return expr::julianDay(m_row.raw(leaf.index));
    }
    // Text that is no date becomes 8 blanks, so a date has the same width in every row.
    void leafDateText(const expr::Node& leaf, std::string& out) override {
        const std::string_view raw = m_row.raw(leaf.index);
        if (expr::isDate(raw))
            out.append(raw);
        else
            out.append(8, ' ');
    }
    bool leafLogical(const expr::Node& leaf) override {
        // Must come before the raw bytes are read: bindCall() sets no field index for DELETED().
        if (leaf.leaf == kDeletedLeaf) return m_row.deleted();
        const std::string_view raw = m_row.raw(leaf.index);
        return !raw.empty() && isTrue(raw[0]);
    }
    void leafValue(const expr::Node& leaf, Value& out) override {
        switch (leaf.type) {
            case expr::Type::Text:
                out = expr::textValue(std::string(m_row.raw(leaf.index)));
                return;
            case expr::Type::Number:
                out = expr::numberValue(leafNumber(leaf));
                return;
            case expr::Type::Date: {
                std::string text;
                leafDateText(leaf, text);
                out = expr::dateValue(std::move(text));
                return;
            }
            case expr::Type::Logical:
                out = expr::logicalValue(leafLogical(leaf));
                return;
            case expr::Type::Any:
                break;
        }
        out = expr::nullValue();
    }

private:
    const RowView& m_row;
};

// Puts the most significant byte first, so comparing keys byte by byte gives the order of the
// numbers. The count may not exceed 8, or the shift would be wider than the value.
void putBigEndian(uint64_t v, size_t bytes, std::string& out) {
    for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * (bytes - 1 - i))));
}

void appendNumericKey(double value, std::string& out) {
    if (value == 0) value = 0;  // -0.0 sorts with +0.0
    auto bits = std::bit_cast<uint64_t>(value);
    // Makes unsigned byte order follow numeric order. Positive values get the top bit set, which
    // puts them above the negative ones; negative values have all bits inverted, since a larger
    // magnitude must sort lower. So 1.0 goes from 3FF0... to BFF0..., -1.0 from BFF0... to
    // 400F..., -2.0 from C000... to 3FFF..., and 0 becomes 8000...
    bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
    putBigEndian(bits, 8, out);
}

}  // namespace

Result<KeyExpr> KeyExpr::compile(std::string_view source, const Schema& schema) {
    KeyExpr expr;
    // Set before anything can fail, because the fault lambda quotes it.
    expr.m_source = std::string(source);
    auto fault = [&](const std::string& what) {
        return invalid("cannot compile \"" + expr.m_source + "\": " + what);
    };
    KeyBinder binder(schema);
    expr::Compiled compiled = expr::compile(source, binder);
    if (!compiled.root)
        return fault(binder.describe(compiled.fault) + " at column " +
                     std::to_string(compiled.fault.offset + 1));
    const expr::Node& root = *compiled.root;
    switch (root.type) {
        case expr::Type::Text:
            if (root.length == 0) return fault("the key has no bytes");
            // The limit also guarantees that the cast to uint16_t below loses nothing.
            if (root.length > kMaxKeyBytes)
                return fault("the key has " + std::to_string(root.length) +
                             " bytes, more than 240");
            expr.m_type = KeyType::Character;
            expr.m_length = static_cast<uint16_t>(root.length);
            break;
        case expr::Type::Number:
            // Only the bare field qualifies, since key() reads its bytes through the root's index.
            // An expression such as the field plus 1 is Numeric and takes 8 bytes.
            if (root.op == expr::Op::Leaf && root.leaf == 'I') {
                expr.m_type = KeyType::Integer;
                expr.m_length = 4;
            } else {
                expr.m_type = KeyType::Numeric;
                expr.m_length = 8;
            }
            break;
        case expr::Type::Date:
            expr.m_type = KeyType::Date;
            // The size of the encoded double that holds the day number, not of the YYYYMMDD text.
            expr.m_length = 8;
            break;
        case expr::Type::Logical:
            expr.m_type = KeyType::Logical;
            expr.m_length = 1;
            break;
        case expr::Type::Any:  // the key dialect binds every node to a type
            return fault("the key has no type");
    }
    expr.m_root = std::shared_ptr<const expr::Node>(std::move(compiled.root));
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
    RowEnv env(row);
    Value v;
    expr::valueOf(*m_root, env, v);
    return v;
}

std::string KeyExpr::key(const RowView& row) const {
    RowEnv env(row);
    std::string out;
    out.reserve(m_length);
    switch (m_type) {
        case KeyType::Character:
            expr::appendText(*m_root, env, out);
            // Brings shorter text, such as a trimmed field, up to the fixed key length: "ABC" with
            // length 5 becomes "ABC" and two blanks.
            out.resize(m_length, ' ');
            break;
        case KeyType::Numeric:
            appendNumericKey(expr::numberOf(*m_root, env), out);
            break;
        case KeyType::Date:
            appendNumericKey(static_cast<double>(expr::dayOf(*m_root, env)), out);
            break;
        case KeyType::Integer: {
            const std::string_view raw = row.raw(m_root->index);
            int32_t v = 0;
            if (raw.size() >= 4) std::memcpy(&v, raw.data(), 4);
            // Adding 2^31 in unsigned arithmetic moves the negative numbers below the positive
            // ones: -1 becomes 7FFFFFFF, 0 becomes 80000000 and 1 becomes 80000001.
            putBigEndian(static_cast<uint32_t>(v) + 0x80000000u, 4, out);
            break;
        }
        case KeyType::Logical:
            // 'F' has the lower code, so false sorts before true.
            out.push_back(expr::logicalOf(*m_root, env) ? 'T' : 'F');
            break;
    }
    return out;
}

bool KeyExpr::matches(const RowView& row) const {
    RowEnv env(row);
    // The type test comes first, so a numeric or text expression selects no row and logicalOf() is
    // not asked about it.
    return m_root->type == expr::Type::Logical && expr::logicalOf(*m_root, env);
}

// Copies share one immutable tree through the shared pointer, so copying does not duplicate nodes.
KeyExpr::KeyExpr(const KeyExpr&) = default;
KeyExpr& KeyExpr::operator=(const KeyExpr&) = default;
// The source object is left without a tree; assign to it or destroy it, but do not evaluate it.
KeyExpr::KeyExpr(KeyExpr&&) noexcept = default;
KeyExpr& KeyExpr::operator=(KeyExpr&&) noexcept = default;
KeyExpr::~KeyExpr() = default;

std::string encodeNumericKey(double value) {
    std::string out;
    appendNumericKey(value, out);
    return out;
}

// Goes through the day number like a Date key, so the 8 bytes are not the digits of the text.
std::string encodeDateKey(std::string_view yyyymmdd) {
    std::string out;
    appendNumericKey(static_cast<double>(expr::julianDay(yyyymmdd)), out);
    return out;
}

// Must use the same offset as the Integer case of key(): 5 gives the bytes 80 00 00 05.
std::string encodeIntegerKey(int32_t value) {
    std::string out;
    putBigEndian(static_cast<uint32_t>(value) + 0x80000000u, 4, out);
    return out;
}

}  // namespace go::xbase
