#pragma once
// What the program's printing screens call: print a layout over a cursor with a preview (the
// call returns when the preview closes), or write it to a PDF file. Both lay the report out
// once and paint those pages. The silent text run needs no Qt: report_run.h.

#include <QString>
#include <QWidget>
#include <string>

#include "platform/base/status.h"
#include "platform/report_writer/report_run.h"

namespace go::report {

// Lays the report out and shows it in a modal preview from which the user prints or saves it.
// Returns when the preview closes; a layout or evaluation fault is returned before any window
// opens. The caller is not told whether the user printed.
Status printWithPreview(const RunInput& in, const QString& caption, QWidget* parent = nullptr);

// Lays the report out and writes it to the PDF file `pdfPath`.
Status writePdfFile(const RunInput& in, const std::string& pdfPath);

}  // namespace go::report
