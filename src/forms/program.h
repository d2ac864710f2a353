#pragma once
// What one run of the program holds for its whole life: the table engine (one object per open
// table file), the main window's workspace that the sharing screens use, the data directory and
// the clock. Screens with a workspace of their own make it from the engine. Subsystems register
// their screens over it. It also holds the run-wide count `cnt` that the report screen sets before
// it prints, for layouts to read, and, in a run without windows, what paints a scripted print
// into a PDF file.

#include <string>

#include "data/roc_date.h"
#include "platform/report_writer/print_result.h"
#include "platform/xbase/workspace.h"

namespace go::forms {

struct Program {
    explicit Program(std::string dir = ".", const data::Clock& c = data::Clock::system(),
                     xbase::EngineOptions options = {})
        : dataDir(std::move(dir)), clock(c), engine(FileSystem::real(), options) {}

    std::string dataDir;
    const data::Clock& clock;
    xbase::Engine engine;
    xbase::Workspace mainWorkspace{engine};
    double cnt = 0;
    // Set by a run without windows that can paint (guildoffice-run); null otherwise.
    report::PdfWriter* pdfWriter = nullptr;
};

}  // namespace go::forms
