/*
 * Builds the preview dialog and paints the current page into a label inside a scroll area. Page
 * and zoom changes go through showPage() and setZoom(), which clamp the request and call redraw()
 * to paint a new image and bring the page label and buttons up to date. print() and savePdf() ask
 * through replaceable hooks, hand over the document and set their flag only on success. The
 * document and fonts are held by reference, so both must outlive the dialog.
 */
#include "platform/report_writer/report_preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/report_writer/page_painter.h"
#include "platform/report_writer/pdf_output.h"

namespace go::report {
namespace {

// 96 pixels per inch, about 3.78 per mm: a page 210 mm wide is 793 pixels wide at 100%.
constexpr double kScreenPxPerMm = 96.0 / 25.4;

}  // namespace

ReportPreview::ReportPreview(const Document& doc, const ReportFonts& fonts, const QString& caption,
                             QWidget* parent)
    : QDialog(parent), m_doc(doc), m_fonts(fonts) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("reportPreview"));
    auto* bar = new QHBoxLayout;
    // Buttons join the bar in the order of these calls, so moving a call moves the button on
    // screen.
    auto button = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("第一頁"), "first", &ReportPreview::firstPage);
    m_prev = button(QStringLiteral("上一頁"), "previous", &ReportPreview::previousPage);
    m_next = button(QStringLiteral("下一頁"), "next", &ReportPreview::nextPage);
    button(QStringLiteral("最後頁"), "last", &ReportPreview::lastPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(m_pageLabel);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    // Each entry carries its factor as item data (125% holds 1.25), so the handler need not parse
    // the shown text.
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is 100%, the same as the initial m_zoom. It is selected before the signal is
    // connected because the handler leads to redraw(), which needs m_image, and that label is not
    // created yet.
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    button(QStringLiteral("列印"), "print", &ReportPreview::print);
    button(QStringLiteral("存成 PDF"), "savePdf", &ReportPreview::savePdf);
    button(QStringLiteral("關閉"), "close", &ReportPreview::accept);

    m_image = new QLabel;
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    // Lets the label grow to fill the view, so a page smaller than the window is centred; a larger
    // one scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    resize(900, 1000);

    // These are the default hooks; a replacement has to be assigned after construction.
    askPdfPath = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("存成 PDF"), QString(),
                                            QStringLiteral("PDF (*.pdf)"));
    };
    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, pageCount());
        return dialog.exec() == QDialog::Accepted;
    };
    // Comes last, since it uses the image label, the page label and both stepping buttons.
    redraw();
}

QImage ReportPreview::shownImage() const {
    const double k = kScreenPxPerMm * m_zoom;
    QImage img(static_cast<int>(m_doc.width * k), static_cast<int>(m_doc.height * k),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    // With no pages, m_page is still 1 and fails this test, so the result is a blank white sheet.
    if (m_page >= 1 && m_page <= pageCount()) {
        QPainter p(&img);
        paintPage(p, m_doc.pages[static_cast<size_t>(m_page - 1)], k, m_fonts,
                  PaintTarget::Preview);
    }
    return img;
}

void ReportPreview::showPage(int page) {
    // std::clamp needs its upper bound to be no lower than its lower one, so an empty document
    // must return before it. Otherwise an out-of-range request stops at the first or last page.
    if (pageCount() == 0) return;
    m_page = std::clamp(page, 1, pageCount());
    redraw();
}

void ReportPreview::setZoom(double zoom) {
    // The range is wider than the 50% to 200% of the box, for callers that set the zoom directly.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    redraw();
}

void ReportPreview::redraw() {
    m_image->setPixmap(QPixmap::fromImage(shownImage()));
    m_pageLabel->setText(QStringLiteral("第 %1 / %2 頁").arg(m_page).arg(pageCount()));
    m_prev->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(printer)) return;
    Status s = printDocument(m_doc, m_fonts, printer);
    // A failure shows its message and returns before the flag is set; a flag set by an earlier
    // successful print stays set.
    if (!s) {
        QMessageBox::warning(this, QStringLiteral("警告"), QString::fromStdString(s.message()));
        return;
    }
    m_printed = true;
}

void ReportPreview::savePdf() {
    const QString path = askPdfPath();
    // An empty path means the user cancelled, so there is no message and the flag is left alone.
    if (path.isEmpty()) return;
    Status s = writePdf(m_doc, m_fonts, path.toStdString(), windowTitle().toStdString());
    if (!s) {
        QMessageBox::warning(this, QStringLiteral("警告"), QString::fromStdString(s.message()));
        return;
    }
    m_savedPdf = true;
}

}  // namespace go::report
