/*
 * Runs a print request through prepareRun and turns the result into a PDF file or a list of
 * images. Both printers number repeated prints of a layout, and a failed print uses up no number.
 */
#include "members/member_print_files_view.h"

#include <algorithm>

#include "platform/base/file_system.h"

namespace go::members {

std::string printFileStem(const std::string& layout, int earlier) {
    return earlier == 0 ? layout : layout + "_" + std::to_string(earlier + 1);
}

Status PdfFilePrinter::print(const PrintRequest& request) {
    Result<std::unique_ptr<LayoutRun>> run =
        prepareRun(FileSystem::real(), m_dir, request, m_clock);
    if (!run) return run.status();
    // Counted before this print is recorded, so the first gives 0 and the plain name, the second 1
    // and "_2". Names are compared with letter case.
    const int earlier =
        static_cast<int>(std::count_if(m_written.begin(), m_written.end(), [&](const Written& w) {
            return w.layout == request.layout;
        }));
    const std::string path = m_folder + "/" + printFileStem(request.layout, earlier) + ".pdf";
    Result<report::PrintResult> done = report::writePdfFile((*run)->input, path);
    if (!done) return done.status();
    m_written.push_back({request.layout, path, std::move(*done)});
    return Status::ok();
}

Status PageImagePrinter::print(const PrintRequest& request) {
    Result<std::unique_ptr<LayoutRun>> run =
        prepareRun(FileSystem::real(), m_dir, request, m_clock);
    if (!run) return run.status();
    Result<std::vector<QImage>> pages = report::renderPages((*run)->input, m_pxPerMm);
    if (!pages) return pages.status();
    // A layout not yet in the map starts at 0, and the count rises only after rendering has
    // succeeded.
    m_take(printFileStem(request.layout, m_printed[request.layout]++), *pages);
    return Status::ok();
}

}  // namespace go::members
