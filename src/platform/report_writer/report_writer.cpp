#include "platform/report_writer/report_writer.h"

#include <filesystem>

#include "platform/base/file_system.h"
#include "platform/base/process.h"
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
    r.cuts = std::move(doc.cuts);
    if (outcome != PrintOutcome::Closed) r.writes = std::move(doc.writes);
    return r;
}

}  // namespace

Result<PrintResult> printWithPreview(const RunInput& in, const QString& caption, QWidget* parent) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    auto fonts = ReportFonts::load(*doc, userCharacterFontOf(in));
    if (!fonts) return fonts.status();
    ReportPreview preview(*doc, *fonts, caption, parent);
    preview.exec();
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

OffscreenApplication::OffscreenApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        m_runtimeDir = makeTemporaryFolder("go-report-");
        if (!m_runtimeDir.empty()) qputenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str());
    }
    m_app = std::make_unique<QGuiApplication>(argc, argv);
}

OffscreenApplication::~OffscreenApplication() {
    m_app.reset();
    std::error_code ignored;
    if (!m_runtimeDir.empty()) std::filesystem::remove_all(m_runtimeDir, ignored);
}

Result<PrintResult> PdfFileWriter::write(const RunInput& in, const std::string& pdfPath) {
    if (QCoreApplication::instance() == nullptr)
        m_app = std::make_unique<OffscreenApplication>(m_argc, m_argv);
    return writePdfFile(in, pdfPath);
}

}  // namespace go::report
