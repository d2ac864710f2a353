// guildoffice-report LAYOUT TABLE OUT.pdf [--set NAME=VALUE ...] [--text NAME=VALUE ...]
// Renders a report or label layout over a table (a .dbf file, in record order, deleted rows left
// out) or a cursor file (JSON lines, one row per line) to PDF,
// so that an installation can try and adjust its layouts without the program. A VALUE made of
// digits (with an optional sign and point) is a number, true/false a logical, anything else text;
// --text NAME=VALUE sets text whatever it looks like (a year " 99", an amount "1,000").

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ledger_reports/amount_text.h"
#include "ledger_reports/page_stamp.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/json_rows.h"
#include "platform/report_writer/report_writer.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/text/cp950.h"
#include "platform/xbase/workspace.h"

namespace {

go::report::Value parseValue(const std::string& s) {
    if (s == "true" || s == "false") return go::report::Value::logical(s == "true");
    char* end = nullptr;
    const double n = std::strtod(s.c_str(), &end);
    if (!s.empty() && end == s.c_str() + s.size()) return go::report::Value::number(n);
    return go::report::Value::text(go::text::encodeFromUtf8(s));
}

int usage() {
    std::fprintf(stderr,
                 "usage: guildoffice-report LAYOUT TABLE.dbf|ROWS.jsonl OUT.pdf "
                 "[--set NAME=VALUE ...] [--text NAME=VALUE ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    go::report::NamedValues values;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg != "--set" && arg != "--text") || i + 1 >= argc) return usage();
        const std::string pair = argv[++i];
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return usage();
        const std::string value = pair.substr(eq + 1);
        values.set(pair.substr(0, eq),
                   arg == "--text" ? go::report::Value::text(go::text::encodeFromUtf8(value))
                                   : parseValue(value));
    }
    go::report::OffscreenApplication app(argc, argv);

    const std::string source = argv[2];
    const bool isTable =
        source.size() > 4 && (source.ends_with(".dbf") || source.ends_with(".DBF"));
    go::xbase::Engine engine;
    go::xbase::Workspace workspace(engine);
    std::unique_ptr<go::report::RowSource> tableRows;
    std::optional<go::report::MemoryRowSource> jsonRows;
    if (isTable) {
        auto h = workspace.use(go::parentOf(source), go::fileNameOf(source), "report",
                               go::xbase::Use::ReadOnly);
        if (!h) {
            std::fprintf(stderr, "%s\n", h.status().message().c_str());
            return 1;
        }
        tableRows = std::make_unique<go::report::HandleRowSource>(**h);
    } else {
        auto rows = go::report::readJsonRows(go::FileSystem::real(), source);
        if (!rows) {
            std::fprintf(stderr, "%s\n", rows.status().message().c_str());
            return 1;
        }
        jsonRows.emplace(std::move(*rows));
    }
    go::report::RowSource* rows = isTable ? tableRows.get() : &*jsonRows;
    go::report::FunctionRegistry functions;
    go::ledger_reports::registerAmountText(functions);
    // The vouchers' page stamp runs as in a print; what it asks to write is not written here.
    go::ledger_reports::registerPageStamp(functions);
    go::report::RunInput in{argv[1], rows, &values, &functions, nullptr, {}, {}};
    const auto s = go::report::writePdfFile(in, argv[3]);
    if (!s) {
        std::fprintf(stderr, "%s\n", s.status().message().c_str());
        return 1;
    }
    for (const go::report::CutText& cut : s->cuts)
        std::fprintf(stderr, "page %d, record %u, %s: cut to fit\n", cut.page, cut.record,
                     cut.place.c_str());
    for (uint16_t code : s->placeholders)
        std::fprintf(stderr, "user-defined code %04X has no glyph: printed as its code in a box\n",
                     code);
    return 0;
}
