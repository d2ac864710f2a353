/*
 * Runs the registers and the renumbering without windows, by giving the shared screen code its own
 * desktop and printer. Opening a screen builds a new pair of these, ties the printer to that run's
 * dialogs and wraps the finished parts for scripted driving. The registered lambdas hold the
 * program by reference, so it must live as long as the entries can be opened.
 */
#include "correspondence/correspondence_screens.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "correspondence/di_index.h"
#include "correspondence/document_screen_headless.h"
#include "forms/main_table.h"
#include "forms/run_dialogs.h"
#include "platform/report_writer/report_run.h"
#include "platform/report_writer/xbase_row_source.h"

namespace go::correspondence {
namespace {

// Says which file would be opened, as one JSON line, and opens nothing.
class PrintingDesktop final : public DesktopOpener {
public:
    Status openFile(const std::string& path) override {
        // The nested braces make a JSON object: a list of pairs that start with a string becomes
        // keys and values. std::endl flushes, so the line is out before the script goes on.
        std::cout << nlohmann::json{{"opened", path}}.dump() << std::endl;
        return Status::ok();
    }
};

class SilentPrinter final : public ReportPrinter {
public:
    SilentPrinter(ui::Dialogs& dialogs, const data::Clock& clock)
        : m_dialogs(dialogs), m_clock(clock) {}
    Status print(const std::string& layoutPath, xbase::Cursor& rows,
                 const std::string& captionUtf8) override {
        (void)captionUtf8;
        // These three locals are only pointed to by the RunInput, so they must stay in scope until
        // the run returns.
        report::CursorRowSource source(rows);
        report::NamedValues values;
        report::FunctionRegistry functions;
        const report::RunInput in = runInputFor(layoutPath, source, values, functions, m_clock);
        // Only a forms::RunDialogs can name a print file; with other dialogs the cast gives null
        // and the print is laid out only.
        auto* run = dynamic_cast<forms::RunDialogs*>(&m_dialogs);
        const std::optional<std::string> file = run ? run->takePrintFile() : std::nullopt;
        if (file) return report::runSilent(in, *file, 1, 9999);
        // The document is dropped, but a fault in laying it out still reaches the caller through
        // the status.
        Result<report::Document> laidOut = report::layOutFile(in);
        return laidOut.status();
    }

private:
    ui::Dialogs& m_dialogs;
    const data::Clock& m_clock;
};

void addRegister(forms::HeadlessRegistry& registry, forms::Program& program, const char* id,
                 Register reg) {
    // reg is copied because the lambda runs later, after addRegister has returned.
    registry.addScreen(id, [&program, reg](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openDocumentScreen(reg, program.mainWorkspace, program.dataDir,
                               program.engine.fileSystem(), dialogs, program.clock,
                               std::make_unique<PrintingDesktop>(),
                               std::make_unique<SilentPrinter>(dialogs, program.clock)),
            [](auto parts) { return new DocumentScreenHeadless(std::move(parts)); });
    });
}

}  // namespace

void registerHeadlessCorrespondenceScreens(forms::HeadlessRegistry& registry,
                                           forms::Program& program) {
    addRegister(registry, program, "docu_in", Register::Incoming);
    addRegister(registry, program, "docu_out", Register::Outgoing);
    registry.addProgram(
        "di_index",
        [&program](ui::Dialogs& dialogs) {
            runDiIndexEntry(program.engine, program.dataDir, dialogs);
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::correspondence
