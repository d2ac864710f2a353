#pragma once
// The view of the outlay browse screen `obrow` ("支出帳資料瀏覽"): a window over the main window
// that does not block it, without a close box, with the read-only grid of the search's rows and
// the button "結束瀏覽", which closes it and hands the row under the grid's cursor on.

#include <QDialog>

#include "outlay/outlay_browse.h"
#include "platform/ui/grid.h"

class QPushButton;

namespace go::outlay {

class OutlayBrowseView : public QDialog {
    Q_OBJECT
public:
    OutlayBrowseView(xbase::Cursor results, QWidget* parent = nullptr);

    OutlayBrowse& controller() { return m_browse; }
    ui::Grid* grid() const { return m_grid; }
    QPushButton* endButton() const { return m_end; }

signals:
    // 結束瀏覽, with the record number of the row under the grid's cursor.
    void finished(uint32_t recno);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    OutlayBrowse m_browse;
    ui::Grid* m_grid = nullptr;
    QPushButton* m_end = nullptr;
};

}  // namespace go::outlay
