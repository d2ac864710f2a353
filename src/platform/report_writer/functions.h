#pragma once
// The program's functions that layouts call by name, and the named values they read.
//
// A function is called while the row being laid out is the cursor's current row, with the page
// that row prints on; it may move the cursor but must leave the same row current.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/row_source.h"
#include "platform/report_writer/value.h"

namespace go::report {

// A change a function asks for on the row being printed (a page stamp, a report number). The
// run only collects it; the caller commits the writes in one go once the report has been printed
// or saved, so that a preview closed without either changes nothing.
struct RowWrite {
    uint32_t record = 0;  // the row's record number (RowSource::recordNumber())
    std::string column;   // lower case
    Value value;
    bool operator==(const RowWrite&) const = default;
};

struct CallContext {
    int page = 0;               // the page the current row prints on
    RowSource* rows = nullptr;  // the cursor being printed
    // True while a first pass counts the pages (a layout that prints pages()): what a function
    // returns is used, what it writes is thrown away.
    bool counting = false;
    std::vector<RowWrite>* writes = nullptr;

    // Collects a write to `column` of the current row.
    void write(std::string column, Value value) const;
};

struct Function {
    ValueType result = ValueType::Null;  // the declared result; Null when it varies
    size_t minArgs = 0;
    size_t maxArgs = 0;
    std::function<Result<Value>(CallContext&, std::span<const Value>)> call;
};

class FunctionRegistry {
public:
    // Adds or replaces the function `name` (ASCII case ignored).
    void add(std::string_view name, Function f);
    const Function* find(std::string_view name) const;

private:
    std::map<std::string, Function> m_functions;
};

// The program's named values in force for one run: run-wide values and the ones a printing
// screen sets. Names ignore ASCII case.
class NamedValues {
public:
    void set(std::string_view name, Value v);
    const Value* find(std::string_view name) const;

private:
    std::map<std::string, Value> m_values;
};

// Makes the current row of a second cursor readable from a layout beside the one it prints:
// each column becomes the named value "CURSOR_COLUMN" (temptst1_name), null when the cursor is
// at its end (an empty cursor). Values already set under those names are replaced.
Status setCursorValues(NamedValues& values, std::string_view cursorName, const RowSource& rows);

}  // namespace go::report
