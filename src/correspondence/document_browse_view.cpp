/*
 * Draws a DocumentBrowse as a window and supplies the Qt printer and desktop. The grid pulls its
 * cells through BrowseSource, a change of row flows back into select(), and the buttons print or
 * end the browse. The window shares ownership of the browse and the screen parts, because its
 * source and its button handlers refer to them for as long as it lives.
 */
#include "correspondence/document_browse_view.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/report_writer/report_writer.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/ui/qt_text.h"

namespace go::correspondence {
namespace {

class PreviewPrinter final : public ReportPrinter {
public:
    explicit PreviewPrinter(const data::Clock& clock) : m_clock(clock) {}
    Status print(const std::string& layoutPath, xbase::Cursor& rows,
                 const std::string& captionUtf8) override {
        // The source, values and functions are only pointed to by the input, so they are locals
        // that last until the preview returns.
        report::CursorRowSource source(rows);
        report::NamedValues values;
        report::FunctionRegistry functions;
        const report::RunInput in = runInputFor(layoutPath, source, values, functions, m_clock);
        // Nothing is written back from these layouts, so only a fault matters.
        return report::printWithPreview(in, ui::fromUtf8(captionUtf8)).status();
    }

private:
    const data::Clock& m_clock;
};

class QtDesktop final : public DesktopOpener {
public:
    Status openFile(const std::string& path) override {
        // Building the URL from a local path keeps characters such as "#" part of the file name
        // instead of starting a URL fragment.
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
        // A true result means only that the desktop accepted the request; the application it
        // starts may still fail to show the file.
        if (!QDesktopServices::openUrl(url)) return ioError("cannot open " + path);
        return Status::ok();
    }
};

}  // namespace

std::unique_ptr<ReportPrinter> previewPrinter(const data::Clock& clock) {
    return std::make_unique<PreviewPrinter>(clock);
}

std::unique_ptr<DesktopOpener> desktopOpener() {
    return std::make_unique<QtDesktop>();
}

ui::ColumnInfo BrowseSource::column(int index) const {
    // The index is not checked here: the grid must stay within 0 to columnCount() - 1.
    const BrowseColumn& c = m_browse.columns()[static_cast<size_t>(index)];
    return {c.caption, c.width, ui::CellAlign::Left};
}

// The base reads browse before it is moved into m_keep. The members then follow in the order of
// their declaration, so m_browse can refer to *m_keep and m_source to m_browse; reordering them in
// the class would break this.
DocumentBrowseView::DocumentBrowseView(std::shared_ptr<DocumentScreenParts> parts,
                                       std::shared_ptr<DocumentBrowse> browse, QWidget* parent)
    : ui::ScreenWindow(QString::fromUtf8(browse->reg() == Register::Incoming ? "dibrow" : "dobrow"),
                       ui::fromUtf8(browse->caption()), parent),
      m_parts(std::move(parts)),
      m_keep(std::move(browse)),
      m_browse(*m_keep),
      m_source(m_browse) {
    auto* top = new QVBoxLayout(this);
    m_grid = new ui::Grid(this);
    m_grid->setSource(&m_source);
    top->addWidget(m_grid);
    auto* bar = new QHBoxLayout;
    m_print = new QPushButton(ui::fromUtf8(" 列印報表"), this);
    m_close = new QPushButton(ui::fromUtf8("結束瀏覽"), this);
    for (QPushButton* b : {m_print, m_close}) {
        // Keeps the Enter key from pressing one of these buttons when the window acts as a dialog.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    top->addLayout(bar);
    m_grid->setCurrentRow(0);
    // A negative row, meaning that none is current, is taken as row 0; select() ignores even that
    // when there are no hits.
    connect(m_grid, &ui::Grid::currentRowChanged, this,
            [this](int row) { m_browse.select(static_cast<size_t>(std::max(row, 0))); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        m_browse.print();
        // A print puts the highlight back to row 0, and the grid has to follow. When the layout
        // was not found the highlight has not moved, and the grid stays put.
        m_grid->setCurrentRow(static_cast<int>(m_browse.current()));
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        // The register ends the browse first, and only then does the window leave.
        DocumentScreen& screen = *m_parts->screen;
        screen.closeBrowse();
        leave();
    });
    resize(1000, 600);
}

}  // namespace go::correspondence
