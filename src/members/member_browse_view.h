#pragma once
// The view of the browse screen mbrow1: the read-only grid of the set's first 28 columns, the
// caption with the row count, the print buttons with their option menus, the report years, the
// collection buttons and the exports, and the small dialogs mprnsel1 and key_name. Bound to
// MemberBrowse; no rules here.

#include <memory>

#include "members/member_search_parts.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_source.h"

class QCheckBox;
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

// The general report selection mprnsel1 ("列印選擇") over the browse: the two fixed columns, the
// seven the user chooses, the presets, 列印, 儲存文字檔 and 結束. Opening it opens the selection.
class GeneralSelectionDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit GeneralSelectionDialog(MemberBrowse& browse, QWidget* parent = nullptr);

private:
    void redraw();

    static constexpr bool GeneralColumns::*kFlags[] = {
        &GeneralColumns::birday, &GeneralColumns::grad, &GeneralColumns::bidno,
        &GeneralColumns::bname,  &GeneralColumns::addr, &GeneralColumns::tel,
        &GeneralColumns::inday};
    MemberBrowse& m_browse;
    std::vector<QCheckBox*> m_boxes;
};

// The sign-in sheet heading dialog key_name ("簽到簿報表抬頭輸入"): 報表抬頭, 確定 and 取消.
class SignInDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit SignInDialog(MemberBrowse& browse, QWidget* parent = nullptr);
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
