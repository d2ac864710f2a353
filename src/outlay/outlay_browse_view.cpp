/*
 * Shows the search's rows in a modeless window and hands the chosen record on through a signal.
 * The grid's row changes go to m_browse, which remembers the row until the button asks it for the
 * record number.
 */
#include "outlay/outlay_browse_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/modal_dialog.h"
#include "platform/ui/qt_text.h"

namespace go::outlay {

OutlayBrowseView::OutlayBrowseView(xbase::Cursor results, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_browse(std::move(results)) {
    setWindowTitle(ui::fromUtf8("支出帳資料瀏覽"));
    setModal(false);
    // Closing deletes the window, so it must be created with new and not be used once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QVBoxLayout(this);
    m_grid = new ui::Grid(this);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setSource(&m_browse);
    m_grid->setMinimumSize(860, 400);
    top->addWidget(m_grid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_end = new QPushButton(ui::fromUtf8("結束瀏覽"), this);
    // Keeps the dialog from taking this as its default button, which Enter would press.
    m_end->setAutoDefault(false);
    row->addWidget(m_end);
    top->addLayout(row);
    connect(m_grid, &ui::Grid::currentRowChanged, this, [this](int r) { m_browse.choose(r); });
    connect(m_end, &QPushButton::clicked, this, [this] {
        // finish() has to run before close(): it sets the flag without which closeEvent refuses to
        // close.
        const uint32_t recno = m_browse.finish();
        emit finished(recno);
        close();
    });
}

void OutlayBrowseView::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ui::centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void OutlayBrowseView::closeEvent(QCloseEvent* e) {
    // Only "結束瀏覽" ends the browse.
    if (!m_browse.finished()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace go::outlay
