#pragma once
// Reading layout files. Every fault names the file and the place: for a file that is not JSON
// the line and column, otherwise the path of the entry ("detail.elements[2].h"). Geometry is
// checked here (elements inside their band, bands and labels inside the page); names in
// expressions are checked when the layout is compiled against its data (compiled_layout.h).

#include <string>
#include <string_view>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/report_writer/layout.h"

namespace go::report {

// Parses layout text. `fileName` decides the kind: ".lbl.json" is a label layout, anything else
// a banded report. Invalid for any fault.
Result<Layout> parseLayout(std::string_view json, const std::string& fileName);

// Checks that the bands of a report fit its page (the detail band alone first, then with the
// title and the group headers), and that its rows per page fit with the headers.
Status checkReportFits(const Layout& layout);

// Reads and parses the layout file at `path`. NotFound when there is no such file.
Result<Layout> loadLayout(FileSystem& fs, const std::string& path);

// The path of layout `name` in `dir` ("NAME.rpt.json" or else "NAME.lbl.json", ASCII case of
// the name ignored), or an empty string when there is neither.
std::string findLayout(FileSystem& fs, const std::string& dir, const std::string& name);

}  // namespace go::report
