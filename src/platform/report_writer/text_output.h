#pragma once
// The text run: the pages of a laid-out report as plain Big5 text, one text line per printed
// line, columns placed by their position on the page (one byte per half character width of the
// element's font), pages separated by a form feed. Only the pages of the requested range are
// written; a range beyond the last page gives an empty file.

#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/report_writer/document.h"

namespace go::report {

// The text of pages from..to (1-based, inclusive).
std::string pagesAsText(const Document& doc, int fromPage, int toPage, double leftMargin);

// Writes pagesAsText to `path`, replacing the file.
Status writeTextPages(FileSystem& fs, const Document& doc, int fromPage, int toPage,
                      double leftMargin, const std::string& path);

}  // namespace go::report
