#pragma once
// Painting a laid-out report to a PDF file or to a printer.

#include <QPrinter>
#include <string>

#include "platform/base/status.h"
#include "platform/report_writer/document.h"

namespace go::report {

// Writes every page to the PDF file `path` (replaced). IoError when it cannot be written.
Status writePdf(const Document& doc, const std::string& path, const std::string& title = {});

// Prints every page (or the printer's chosen page range) on `printer`.
Status printDocument(const Document& doc, QPrinter& printer);

}  // namespace go::report
