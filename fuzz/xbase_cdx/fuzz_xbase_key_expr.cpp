// Any text given to the expression compiler compiles or gives Invalid; a compiled expression
// evaluates over a fixed row without a crash and yields exactly keyLength() key bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/key_expr.h"

namespace {

class FixedRow final : public go::xbase::RowView {
public:
    explicit FixedRow(const go::xbase::FieldList& fields) : m_fields(fields) {
        int32_t count = -7;
        double rate = 2.5;
        m_values = {"ab\xA4\x70\xA9\xFA    ",
                    "A00123",
                    "19960704",
                    "   1200.50",
                    std::string(reinterpret_cast<char*>(&count), 4),
                    "T",
                    std::string(reinterpret_cast<char*>(&rate), 8),
                    "        "};
    }
    int fieldIndex(std::string_view name) const override { return m_fields.fieldIndex(name); }
    const go::xbase::FieldDef& field(int index) const override { return m_fields.field(index); }
    std::string_view raw(int index) const override { return m_values[static_cast<size_t>(index)]; }
    bool deleted() const override { return false; }

private:
    const go::xbase::FieldList& m_fields;
    std::vector<std::string> m_values;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const go::xbase::FieldList fields({{"NAME", 'C', 10},
                                              {"INDX", 'C', 6},
                                              {"BIRTH", 'D', 8},
                                              {"AMT", 'N', 10, 2},
                                              {"CNT", 'I', 4},
                                              {"FLAG", 'L', 1},
                                              {"RATE", 'B', 8},
                                              {"EMPTYD", 'D', 8}});
    static const FixedRow row(fields);
    std::string_view source(reinterpret_cast<const char*>(data), size);
    auto expr = go::xbase::KeyExpr::compile(source, fields);
    if (!expr) {
        if (expr.status().code() != go::StatusCode::Invalid) std::abort();
        return 0;
    }
    if (expr->key(row).size() != expr->keyLength()) std::abort();
    // Any answer will do for arbitrary input; only that they return is checked.
    (void)expr->matches(row);
    (void)expr->evaluate(row);
    return 0;
}
