#pragma once
// What the program's printing screens call: print a layout over a cursor with a preview (the
// call returns when the preview closes), or write it to a PDF file. Both lay the report out
// once, find its fonts (refusing the run before anything shows when they are not installed)
// and paint those pages. The silent text run needs no Qt: report_run.h.

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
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

// Lays the report out and shows it in a modal preview from which the user prints or saves it.
// Returns when the preview closes, with the outcome; a layout, evaluation or font fault is
// returned before any window opens.
Result<PrintResult> printWithPreview(const RunInput& in, const QString& caption,
                                     QWidget* parent = nullptr);

// Lays the report out and writes it to the PDF file `pdfPath` (the outcome SavedPdf).
Result<PrintResult> writePdfFile(const RunInput& in, const std::string& pdfPath);

// Lays the report out and paints every page, as on paper, onto a white image of `pxPerMm`
// pixels per millimetre: pictures of the printed pages, in order.
Result<std::vector<QImage>> renderPages(const RunInput& in, double pxPerMm);

}  // namespace go::report
