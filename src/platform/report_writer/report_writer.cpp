#include "platform/report_writer/report_writer.h"

#include <cstdlib>
#include <filesystem>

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
    const auto slash = in.layoutPath.find_last_of('/');
    GO_TRY(writePdf(*doc, *fonts, pdfPath,
                    in.layoutPath.substr(slash == std::string::npos ? 0 : slash + 1)));
    return resultOf(*doc, *fonts, PrintOutcome::SavedPdf);
}

OffscreenApplication::OffscreenApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/go-report-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_runtimeDir = pattern;
            qputenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str());
        }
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
