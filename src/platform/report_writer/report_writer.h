#pragma once
// What the program's printing screens call: print a layout over a cursor with a preview (the
// call returns when the preview closes), or write it to a PDF file. Both lay the report out
// once, find its fonts (refusing the run before anything shows when they are not installed)
// and paint those pages. The silent text run needs no Qt: report_run.h.

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/print_result.h"
#include "platform/report_writer/report_run.h"

namespace go::report {

// Lays the report out and shows it in a modal preview from which the user prints or saves it.
// Returns when the preview closes, with the outcome; a layout, evaluation or font fault is
// returned before any window opens.
Result<PrintResult> printWithPreview(const RunInput& in, const QString& caption,
                                     QWidget* parent = nullptr);

// Lays the report out and writes it to the PDF file `pdfPath` (the outcome SavedPdf).
Result<PrintResult> writePdfFile(const RunInput& in, const std::string& pdfPath);

// Lays the report out and paints every page, as on paper, onto a white image of `pxPerMm`
// pixels per millimetre: pictures of the printed pages, in order.
Result<std::vector<QImage>> renderPages(const RunInput& in, double pxPerMm);
// The Qt application of a program without windows that paints reports: offscreen unless
// QT_QPA_PLATFORM says otherwise, and, when the environment names no XDG_RUNTIME_DIR (a cron job,
// a shell over ssh), a private runtime folder of its own, removed again at the end.
class OffscreenApplication {
public:
    OffscreenApplication(int& argc, char** argv);
    ~OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    std::string m_runtimeDir;
    std::unique_ptr<QGuiApplication> m_app;
};

// The PdfWriter of a program without windows: writePdfFile, with an OffscreenApplication made at
// the first run when the program has no application (painting text needs one).
class PdfFileWriter final : public PdfWriter {
public:
    Result<PrintResult> write(const RunInput& in, const std::string& pdfPath) override;

private:
    int m_argc = 1;
    char m_name[12] = "guildoffice";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<OffscreenApplication> m_app;
};

}  // namespace go::report
