#include "platform/report_writer/report_writer.h"

#include "platform/report_writer/pdf_output.h"
#include "platform/report_writer/report_preview.h"

namespace go::report {

Status printWithPreview(const RunInput& in, const QString& caption, QWidget* parent) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    ReportPreview preview(*doc, caption, parent);
    preview.exec();
    return Status::ok();
}

Status writePdfFile(const RunInput& in, const std::string& pdfPath) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    const auto slash = in.layoutPath.find_last_of('/');
    return writePdf(*doc, pdfPath,
                    in.layoutPath.substr(slash == std::string::npos ? 0 : slash + 1));
}

}  // namespace go::report
