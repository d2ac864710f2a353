#pragma once
// The preview window: shows the laid-out pages with page navigation and zoom, prints them
// through the printer dialog and saves them as PDF. It only paints; nothing is evaluated again.

#include <QDialog>
#include <functional>

#include "platform/report_writer/document.h"
#include "platform/report_writer/report_font.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QPrinter;

namespace go::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const Document& doc, const ReportFonts& fonts, const QString& caption,
                  QWidget* parent = nullptr);

    int currentPage() const { return m_page; }  // 1-based
    int pageCount() const { return static_cast<int>(m_doc.pages.size()); }
    double zoom() const { return m_zoom; }
    // Whether the user has printed the pages or saved them as PDF so far.
    bool printed() const { return m_printed; }
    bool savedPdf() const { return m_savedPdf; }
    // The image of the current page as shown.
    QImage shownImage() const;

    // Hooks that tests replace: where "save as PDF" writes (empty: cancelled), and the printer
    // dialog (false: cancelled).
    std::function<QString()> askPdfPath;
    std::function<bool(QPrinter&)> askPrinter;

public slots:
    void showPage(int page);
    void setZoom(double zoom);
    void nextPage() { showPage(m_page + 1); }
    void previousPage() { showPage(m_page - 1); }
    void firstPage() { showPage(1); }
    void lastPage() { showPage(pageCount()); }
    void print();
    void savePdf();

private:
    void redraw();

    const Document& m_doc;
    const ReportFonts& m_fonts;
    bool m_printed = false;
    bool m_savedPdf = false;
    int m_page = 1;
    double m_zoom = 1.0;
    QLabel* m_image = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
};

}  // namespace go::report
