// Any text given to the expression core compiles or gives Invalid, in both of its dialects:
// - as a key expression (the table engine's), a compiled expression evaluates over a fixed row
//   without a crash and yields exactly keyLength() key bytes;
// - as a report expression (columns, named values, sums and counts, registered functions), a
//   compiled expression evaluates over a fixed row to a value or Invalid, without a crash.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report_writer/expression.h"
#include "platform/report_writer/memory_row_source.h"
#include "platform/xbase/key_expr.h"

namespace {

// One row that is not deleted, held as raw field bytes. The values go by position, so they must
// stay in the order and widths of the field list in keyExpression; a field added there needs a
// value here.
class FixedRow final : public go::xbase::RowView {
public:
    explicit FixedRow(const go::xbase::FieldList& fields) : m_fields(fields) {
        // The integer and the double are stored as the bytes they have in memory, four and eight
        // of them, as binary fields rather than digits.
        int32_t count = -7;
        double rate = 2.5;
        // Text is blank filled to the full width: the name is two letters, two Big5 characters and
        // four blanks, which makes 10 bytes. The last value is a date of eight blanks, so
        // expressions also meet an empty date.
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
    // The view points into m_values, so it holds as long as the row does. The index is not checked
    // and must come from fieldIndex or the field list.
    std::string_view raw(int index) const override { return m_values[static_cast<size_t>(index)]; }
    bool deleted() const override { return false; }

private:
    // A reference, not a copy: the list must outlive the row.
    const go::xbase::FieldList& m_fields;
    std::vector<std::string> m_values;
};

// The fields and the row are static, so they are built on the first input and shared by the later
// ones. The row is declared after the fields because it refers to them.
void keyExpression(std::string_view source) {
    static const go::xbase::FieldList fields({{"NAME", 'C', 10},
                                              {"INDX", 'C', 6},
                                              {"BIRTH", 'D', 8},
                                              {"AMT", 'N', 10, 2},
                                              {"CNT", 'I', 4},
                                              {"FLAG", 'L', 1},
                                              {"RATE", 'B', 8},
                                              {"EMPTYD", 'D', 8}});
    static const FixedRow row(fields);
    auto expr = go::xbase::KeyExpr::compile(source, fields);
    if (!expr) {
        // A refusal must carry Invalid; another code counts as a failure of the compiler and
        // aborts.
        if (expr.status().code() != go::StatusCode::Invalid) std::abort();
        return;
    }
    if (expr->key(row).size() != expr->keyLength()) std::abort();
    // Any answer will do for arbitrary input; only that they return is checked.
    (void)expr->matches(row);
    (void)expr->evaluate(row);
}

// Compiles the text against fixed columns, named values and functions, then evaluates the whole
// expression and, one by one, the arguments of the aggregates found in it.
void reportExpression(std::string_view source) {
    using namespace go::report;
    // The last column holds a null value, so expressions also meet a column without a value; the
    // named value "nothing" does the same for names.
    static MemoryRowSource rows({{"name", ColumnType::Text, 10},
                                 {"in1", ColumnType::Number, 8},
                                 {"paid", ColumnType::Logical, 1},
                                 {"gone", ColumnType::Text, 4}},
                                {{Value::text("ab\xA4\x70\xA9\xFA    "), Value::number(1500),
                                  Value::logical(true), Value()}});
    static const NamedValues values = [] {
        NamedValues v;
        v.set("title", Value::text("\xB7\x7C\xAD\xFB"));
        v.set("tyear1", Value::number(100));
        v.set("nothing", Value());
        return v;
    }();
    static const FunctionRegistry functions = [] {
        FunctionRegistry f;
        // "twice" and "echo" read a[0] without a check, so they rely on being called with at least
        // one argument. "echo" hands its argument back unchanged, whatever type it has.
        f.add("twice", {ValueType::Number, 1, 1,
                        [](CallContext&, std::span<const Value> a) -> go::Result<Value> {
                            return Value::number(a[0].asNumber() * 2);
                        }});
        f.add("echo",
              {ValueType::Null, 1, 1,
               [](CallContext&, std::span<const Value> a) -> go::Result<Value> { return a[0]; }});
        f.add("refuse", {ValueType::Text, 0, 0,
                         [](CallContext&, std::span<const Value>) -> go::Result<Value> {
                             // Fails at evaluation rather than at compile time, so a compiled
                             // expression can still end in Invalid, which the checks below accept.
                             return go::invalid("refused");
                         }});
        return f;
    }();
    // The source is static and has to stand on its row before columns are read, so it is
    // positioned once, on the first input.
    static const bool positioned = rows.first().isOk();
    if (!positioned) std::abort();
    std::vector<Aggregate> aggregates;
    // The compiler adds the aggregates it meets through the pointer in the scope, so the vector
    // must stay alive and is only complete after compileExpr.
    CompileScope scope{&rows.columns(), &values, &functions, &aggregates, 0};
    auto expr = compileExpr(source, scope);
    if (!expr) {
        if (expr.status().code() != go::StatusCode::Invalid) std::abort();
        return;
    }
    // One made-up result of 3.0 for each aggregate, sized after compiling because the count is not
    // known earlier.
    const std::vector<double> sums(aggregates.size(), 3.0);
    EvalContext ctx{&rows, &values, &functions, &sums, 2, 1, 3, "20260101", false, nullptr};
    auto value = evaluate(*expr, ctx);
    if (!value && value.status().code() != go::StatusCode::Invalid) std::abort();
    // The evaluation above takes the aggregates' results from sums, so their arguments are
    // evaluated here on their own.
    for (const Aggregate& a : aggregates) {
        auto v = evaluate(a.argument, ctx);
        if (!v && v.status().code() != go::StatusCode::Invalid) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    // A text refused as a key expression still goes on to the report dialect, since keyExpression
    // just returns.
    keyExpression(source);
    reportExpression(source);
    return 0;
}
