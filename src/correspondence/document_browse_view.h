#pragma once
// The browse screens dibrow and dobrow: a full-window read-only grid over the search's hits with
// " 列印報表" and "結束瀏覽", drawn from a DocumentBrowse. Printing shows the report writer's
// preview; a file is handed to the desktop as one local file.

#include <memory>

#include "correspondence/document_screen_parts.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_source.h"

class QPushButton;

namespace go::correspondence {

// The browse's cells as the grid reads them.
class BrowseSource final : public ui::TableSource {
public:
    explicit BrowseSource(const DocumentBrowse& browse) : m_browse(browse) {}
    int columnCount() const override { return static_cast<int>(m_browse.columns().size()); }
    ui::ColumnInfo column(int index) const override;
    int rowCount() const override { return static_cast<int>(m_browse.rowCount()); }
    std::string cell(int row, int column) const override {
        return m_browse.cell(static_cast<size_t>(row), static_cast<size_t>(column));
    }

private:
    const DocumentBrowse& m_browse;
};

class DocumentBrowseView : public ui::ScreenWindow {
    Q_OBJECT
public:
    DocumentBrowseView(std::shared_ptr<DocumentScreenParts> parts,
                       std::shared_ptr<DocumentBrowse> browse, QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }

private:
    std::shared_ptr<DocumentScreenParts> m_parts;
    std::shared_ptr<DocumentBrowse> m_keep;
    DocumentBrowse& m_browse;
    BrowseSource m_source;
    ui::Grid* m_grid = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
};

// The program's printer and desktop: the report writer's preview, and QDesktopServices.
std::unique_ptr<ReportPrinter> previewPrinter(const data::Clock& clock);
std::unique_ptr<DesktopOpener> desktopOpener();

}  // namespace go::correspondence
