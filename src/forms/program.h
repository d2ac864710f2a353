#pragma once
// What one run of the program holds for its whole life: the table engine (one object per open
// table file), the main window's workspace that the sharing screens use, the data directory and
// the clock. Screens with a workspace of their own make it from the engine. Subsystems register
// their screens over it.

#include <functional>
#include <string>

#include "data/roc_date.h"
#include "platform/base/status.h"
#include "platform/xbase/workspace.h"

namespace go::report {
struct RunInput;
}

namespace go::forms {

// Paints a layout run into a PDF file; only a program that can paint (Qt) has one.
using PdfWriter = std::function<Status(const report::RunInput& run, const std::string& pdfPath)>;

struct Program {
    explicit Program(std::string dir = ".", const data::Clock& c = data::Clock::system(),
                     xbase::EngineOptions options = {})
        : dataDir(std::move(dir)), clock(c), engine(FileSystem::real(), options) {}

    std::string dataDir;
    const data::Clock& clock;
    xbase::Engine engine;
    xbase::Workspace mainWorkspace{engine};
    // How a scripted run writes a print into the PDF file its script asked for; empty when the
    // run cannot paint.
    PdfWriter writePdf;
};

}  // namespace go::forms
