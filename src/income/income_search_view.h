#pragma once
// The views of the income search `insear` (a modal dialog over IncomeSearch) and of the browse
// screens `ibrow1` / `ibrow2` (a working screen with one read-only grid over the result and
// "結束瀏覽", which moves the income screen to the highlighted receipt).

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "income/income_search.h"
#include "platform/ui/grid.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_source.h"

class QLabel;

namespace go::income {

class IncomeSearchDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    IncomeSearchDialog(IncomeSearch& search, QWidget* parent = nullptr);
    ui::MaskedEntry* entry(const std::string& field) const;
    // The "確定" button's action, for tests and shots.
    void confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void after();

    IncomeSearch& m_search;
    std::map<std::string, ui::MaskedEntry*> m_entries;
    bool m_drawing = false;
};

// The browse result as a grid shows it.
class BrowseSource final : public ui::TableSource {
public:
    explicit BrowseSource(const IncomeBrowse& browse) : m_browse(browse) {}
    int columnCount() const override { return static_cast<int>(m_browse.columns().size()); }
    ui::ColumnInfo column(int index) const override;
    int rowCount() const override { return static_cast<int>(m_browse.rows().size()); }
    std::string cell(int row, int column) const override {
        return m_browse.cell(static_cast<size_t>(row), static_cast<size_t>(column));
    }

private:
    const IncomeBrowse& m_browse;
};

class IncomeBrowseView : public ui::ScreenWindow {
    Q_OBJECT
public:
    // `finish` receives the record number to move to when "結束瀏覽" is pressed; `keepAlive`
    // holds what it needs for as long as the browse screen lives.
    IncomeBrowseView(IncomeBrowse browse, std::function<void(uint32_t)> finish,
                     std::shared_ptr<void> keepAlive, QWidget* parent = nullptr);
    ui::Grid* grid() const { return m_grid; }
    IncomeBrowse& browse() { return m_browse; }
    void finish();

private:
    IncomeBrowse m_browse;
    BrowseSource m_source;
    std::function<void(uint32_t)> m_finish;
    std::shared_ptr<void> m_keepAlive;
    ui::Grid* m_grid = nullptr;
};

}  // namespace go::income
