#pragma once
// What the program's printing screens call: print a layout over a cursor with a preview (the
// call returns when the preview closes), or write it to a PDF file. Both lay the report out
// once, find its fonts (refusing the run before anything shows when they are not installed)
// and paint those pages. The silent text run needs no Qt: report_run.h.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/print_result.h"
#include "platform/report_writer/report_run.h"

namespace go::report {

// Lays the report out and shows it in a modal preview from which the user prints or saves it.
// Returns when the preview closes, with the outcome; a layout, evaluation or font fault is
// returned before any window opens.
Result<PrintResult> printWithPreview(const RunInput& in, const QString& caption,
                                     QWidget* parent = nullptr);

// Lays the report out and writes it to the PDF file `pdfPath` (the outcome SavedPdf).
Result<PrintResult> writePdfFile(const RunInput& in, const std::string& pdfPath);

// The PdfWriter of a program without windows: writePdfFile, with an offscreen application made
// at the first run when the program has none (painting text needs one).
class PdfFileWriter final : public PdfWriter {
public:
    Result<PrintResult> write(const RunInput& in, const std::string& pdfPath) override;
};

}  // namespace go::report
