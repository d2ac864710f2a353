#pragma once
// Painting a laid-out report to a PDF file or to a printer, on paper: the printer offsets apply
// and what is for the preview only is left out.

#include <QPrinter>
#include <string>

#include "platform/base/status.h"
#include "platform/report_writer/document.h"
#include "platform/report_writer/report_font.h"

namespace go::report {

// Writes every page to the PDF file `path` (replaced). IoError when it cannot be written.
Status writePdf(const Document& doc, const ReportFonts& fonts, const std::string& path,
                const std::string& title = {});

// Prints every page (or the printer's chosen page range) on `printer`.
Status printDocument(const Document& doc, const ReportFonts& fonts, QPrinter& printer);

}  // namespace go::report
