/*
 * Registers a one-argument report function that asks for page stamps on the row being printed and
 * answers with that row's date.
 */
#include "ledger_reports/page_stamp.h"

namespace go::ledger_reports {

void registerPageStamp(report::FunctionRegistry& functions) {
    report::Function f;
    f.result = report::ValueType::Text;
    f.minArgs = 1;
    f.maxArgs = 1;
    f.call = [](report::CallContext& ctx,
                std::span<const report::Value> args) -> Result<report::Value> {
        if (ctx.rows == nullptr || ctx.rows->atEnd()) return invalid("rpt_no: no row is printed");
        // The column is looked up before the two writes, so rows without a date end in NotFound
        // with no stamp requested.
        const int date = ctx.rows->columnIndex("date");
        if (date < 0) return notFound("rpt_no: the rows have no date");
        ctx.write("rptpage", report::Value::number(args[0].asNumber()));
        ctx.write("rptflag", report::Value::logical(true));
        return ctx.rows->value(static_cast<size_t>(date));
    };
    functions.add("rpt_no", std::move(f));
}

}  // namespace go::ledger_reports
