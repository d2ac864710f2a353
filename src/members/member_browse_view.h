#pragma once
// The view of the browse screen mbrow1: the read-only grid of the set's first 28 columns, the
// caption with the row count, the print buttons with their option menus, the report years, the
// collection buttons and the exports, and the small dialogs mprnsel1 and key_name. Bound to
// MemberBrowse; no rules here.

#include <memory>

#include "members/member_search_parts.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_source.h"

class QPushButton;

namespace go::ui {
class Grid;
}

namespace go::members {

// The set's first 28 columns under the browse's headings.
class BrowseTableSource final : public ui::TableSource {
public:
    explicit BrowseTableSource(MemberBrowse& browse) : m_browse(browse) {}
    int columnCount() const override;
    ui::ColumnInfo column(int index) const override;
    int rowCount() const override;
    std::string cell(int row, int column) const override;

private:
    MemberBrowse& m_browse;
};

class MemberBrowseView : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit MemberBrowseView(std::shared_ptr<BrowseParts> parts, QWidget* parent = nullptr);
    MemberBrowse& controller() { return *m_parts->browse; }
    ui::Grid* grid() const { return m_grid; }
    QPushButton* titleButton() const { return m_title; }
    // Opens the general report selection and the sign-in header dialogs (modal).
    void runGeneralSelection();
    void runSignIn();

private:
    void after();
    void showOptions(QPushButton* at, const std::vector<const char*>& captions);

    std::shared_ptr<BrowseParts> m_parts;
    BrowseTableSource m_source;
    ui::Grid* m_grid = nullptr;
    QPushButton* m_title = nullptr;
};

}  // namespace go::members
