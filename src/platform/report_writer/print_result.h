#pragma once
// What a print with preview tells its caller, without Qt: whether the pages went out (printed or
// saved as PDF) and the writes the layout's functions asked for, which the caller commits only
// then. PdfWriter is the seam through which a program without windows (a scripted run) has a run
// painted into a PDF file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/document.h"
#include "platform/report_writer/report_run.h"

namespace go::report {

enum class PrintOutcome {
    Closed,    // the preview closed without printing or saving
    Printed,   // printed (perhaps saved as PDF as well)
    SavedPdf,  // saved as PDF, not printed
};

// What a run tells its caller. The writes are the changes the layout's functions asked for on
// the printed rows: the caller commits them, in one commit, only when the outcome says the
// pages went out (printed or saved), so that stamps match what was printed.
struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Closed;
    std::vector<RowWrite> writes;
    std::vector<CutText> cuts;           // texts cut to fit, in print order
    std::vector<uint16_t> placeholders;  // user-defined codes printed as a boxed code
    bool wentOut() const { return outcome != PrintOutcome::Closed; }
};

class PdfWriter {
public:
    virtual ~PdfWriter() = default;
    // Lays the run out and writes it to `pdfPath` (outcome SavedPdf); the errors of laying out,
    // of the fonts and of writing the file.
    virtual Result<PrintResult> write(const RunInput& in, const std::string& pdfPath) = 0;
};

}  // namespace go::report
