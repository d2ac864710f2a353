/*
 * Sends laid-out pages to a PDF file or a printer through one shared painting loop. Both routes
 * set the page layout before the painter begins, and pass the loop a scale in pixels per
 * millimetre that matches the device's resolution.
 */
#include "platform/report_writer/pdf_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report_writer/page_painter.h"

namespace go::report {
namespace {

QPageLayout pageLayoutOf(const Document& doc) {
    // ExactMatch keeps the document's own size instead of snapping to a similar standard one. Zero
    // margins put the painter's origin at the paper's corner.
    const QPageSize size(QSizeF(doc.width, doc.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

Status paintAll(const Document& doc, const ReportFonts& fonts, QPagedPaintDevice& device,
                QPainter& painter, double pxPerMm, int from, int to) {
    bool first = true;
    for (const Page& page : doc.pages) {
        if (page.number < from || page.number > to) continue;
        // Beginning the painter already opens the first page, so a new one is requested only
        // between painted pages: a range of 3 to 4 asks once.
        if (!first && !device.newPage()) return ioError("cannot start a new page");
        first = false;
        paintPage(painter, page, pxPerMm, fonts, PaintTarget::Paper, doc.offsetX, doc.offsetY);
    }
    return Status::ok();
}

}  // namespace

Status writePdf(const Document& doc, const ReportFonts& fonts, const std::string& path,
                const std::string& title) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
    writer.setPageLayout(pageLayoutOf(doc));
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Guild Office"));
    QPainter painter;
    if (!painter.begin(&writer)) return ioError(path + ": cannot be written");
    // The scale must agree with the resolution set above: 600 dots per inch is about 23.6 pixels
    // per mm.
    Status s = paintAll(doc, fonts, writer, painter, 600 / 25.4, 1, INT32_MAX);
    // An error from painting takes precedence over one from closing the file.
    if (!painter.end() && s.isOk()) return ioError(path + ": cannot be written");
    return s;
}

Status printDocument(const Document& doc, const ReportFonts& fonts, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    int from = 1, to = INT32_MAX;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        // A range without a last page runs to the end of the document.
        to = printer.toPage() > 0 ? printer.toPage() : INT32_MAX;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return ioError("the printer cannot be opened");
    Status s = paintAll(doc, fonts, printer, painter, printer.resolution() / 25.4, from, to);
    painter.end();
    return s;
}

}  // namespace go::report
