/*
 * Carries a report from its layout to a preview, a PDF file or page images. Each of these entry
 * points lays out the document, loads the fonts it names and only then paints, so a fault in the
 * first two steps is returned before any output. The preview and PDF paths finish in resultOf(),
 * which moves lists out of the document. The two classes at the end supply a Qt application to
 * programs that have none.
 */
#include "platform/report_writer/report_writer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/file_system.h"
#include "platform/base/process.h"
#include "platform/report_writer/page_painter.h"
#include "platform/report_writer/pdf_output.h"
#include "platform/report_writer/report_preview.h"

namespace go::report {
namespace {

std::string userCharacterFontOf(const RunInput& in) {
    return in.dataDirectory.empty() ? std::string()
                                    : in.dataDirectory + "/" + kUserCharacterFontFile;
}

PrintResult resultOf(Document& doc, const ReportFonts& fonts, PrintOutcome outcome) {
    PrintResult r;
    r.outcome = outcome;
    r.placeholders = fonts.placeholders(doc);
    // The moves take these lists out of `doc`, so this call should be the last use of the
    // document.
    r.cuts = std::move(doc.cuts);
    // A preview closed without printing or saving returns no writes; its cuts and placeholders are
    // still reported.
    if (outcome != PrintOutcome::Closed) r.writes = std::move(doc.writes);
    return r;
}

}  // namespace

Result<PrintResult> printWithPreview(const RunInput& in, const QString& caption, QWidget* parent) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    auto fonts = ReportFonts::load(*doc, userCharacterFontOf(in));
    if (!fonts) return fonts.status();
    // The preview keeps references to the document and fonts, which live in this function until
    // after it is gone.
    ReportPreview preview(*doc, *fonts, caption, parent);
    preview.exec();
    // Printing takes precedence: a user who both saves and prints gets Printed.
    const PrintOutcome outcome = preview.printed()    ? PrintOutcome::Printed
                                 : preview.savedPdf() ? PrintOutcome::SavedPdf
                                                      : PrintOutcome::Closed;
    return resultOf(*doc, *fonts, outcome);
}

Result<PrintResult> writePdfFile(const RunInput& in, const std::string& pdfPath) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    auto fonts = ReportFonts::load(*doc, userCharacterFontOf(in));
    if (!fonts) return fonts.status();
    GO_TRY(writePdf(*doc, *fonts, pdfPath, fileNameOf(in.layoutPath)));
    return resultOf(*doc, *fonts, PrintOutcome::SavedPdf);
}

Result<std::vector<QImage>> renderPages(const RunInput& in, double pxPerMm) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    auto fonts = ReportFonts::load(*doc, userCharacterFontOf(in));
    if (!fonts) return fonts.status();
    // Fonts take whole pixel sizes: at a few pixels a millimetre that rounding widens a line
    // enough to lose its last character to the clip. Painted at least 12 pixels a millimetre,
    // then scaled down, a page shows what paper shows.
    const double scale = std::max(1.0, std::ceil(12 / pxPerMm));
    auto sized = [&](double k) {
        return QSize(static_cast<int>(doc->width * k + 0.5),
                     static_cast<int>(doc->height * k + 0.5));
    };
    std::vector<QImage> pages;
    for (const Page& page : doc->pages) {
        QImage image(sized(pxPerMm * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, page, pxPerMm * scale, *fonts, PaintTarget::Paper, doc->offsetX,
                  doc->offsetY);
        // The painter must let go of the image before the image is moved into the list.
        painter.end();
        // The reduced size is computed from the page itself, so images have the same dimensions
        // whether or not they were scaled.
        pages.push_back(scale == 1 ? std::move(image)
                                   : image.scaled(sized(pxPerMm), Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
    }
    return pages;
}

OffscreenApplication::OffscreenApplication(int& argc, char** argv) {
    // Both variables must be set before the QGuiApplication is constructed, since Qt chooses its
    // platform plugin then. Values already in the environment are kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        m_runtimeDir = makeTemporaryFolder("go-report-");
        if (!m_runtimeDir.empty()) qputenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str());
    }
    m_app = std::make_unique<QGuiApplication>(argc, argv);
}

OffscreenApplication::~OffscreenApplication() {
    // Members are destroyed only after this body, so without the reset the folder would be removed
    // while the application still exists.
    m_app.reset();
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!m_runtimeDir.empty()) std::filesystem::remove_all(m_runtimeDir, ignored);
}

Result<PrintResult> PdfFileWriter::write(const RunInput& in, const std::string& pdfPath) {
    // An existing application is used as it is. One made here stays in m_app for later writes, and
    // its argc and argv are members because Qt needs them for as long as the application lives.
    if (QCoreApplication::instance() == nullptr)
        m_app = std::make_unique<OffscreenApplication>(m_argc, m_argv);
    return writePdfFile(in, pdfPath);
}

}  // namespace go::report
