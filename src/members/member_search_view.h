#pragma once
// The modal dialogs of the member search msear1 and the change query msear2, with the change
// query's read-only table window, and the printer that shows a layout in the preview. Widgets
// bound to the controllers of member_search_screen.h and change_query.h; no rules here.

#include <QWidget>
#include <map>
#include <memory>

#include "members/member_search_parts.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/table_source.h"

class QCheckBox;
class QRadioButton;

namespace go::ui {
class MaskedEntry;
class PickList;
}  // namespace go::ui

namespace go::members {

// Finds the layout in the data directory and shows it in the print preview.
class PreviewPrinter final : public MemberPrinter {
public:
    PreviewPrinter(std::string dir, QWidget* parent, const data::Clock* clock = nullptr)
        : m_dir(std::move(dir)), m_parent(parent), m_clock(clock) {}
    Status print(const PrintRequest& request) override;

private:
    std::string m_dir;
    QWidget* m_parent;
    const data::Clock* m_clock;
};

class MemberSearchDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit MemberSearchDialog(std::shared_ptr<SearchParts> parts, QWidget* parent = nullptr);
    MemberSearchScreen& controller() { return *m_parts->screen; }
    ui::MaskedEntry* entry(MemberSearchScreen::Field f) const { return m_entries.at(f); }
    ui::PickList* categoryList() const { return m_categoryList; }
    // Puts the focus in field `f`, as a click in it would.
    void enterField(MemberSearchScreen::Field f);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void after();

    std::shared_ptr<SearchParts> m_parts;
    std::map<MemberSearchScreen::Field, ui::MaskedEntry*> m_entries;
    QWidget* m_monthCaption = nullptr;
    ui::VectorTableSource m_categories{{{"業別", 20, ui::CellAlign::Left}}, {}};
    ui::PickList* m_categoryList = nullptr;
    QCheckBox* m_male = nullptr;
    QCheckBox* m_female = nullptr;
};

class ChangeQueryDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit ChangeQueryDialog(std::shared_ptr<ChangeQueryParts> parts, QWidget* parent = nullptr);
    ChangeQueryScreen& controller() { return *m_parts->screen; }

private:
    void after();
    void showWindow();

    std::shared_ptr<ChangeQueryParts> m_parts;
    std::map<ChangeQueryScreen::Field, ui::MaskedEntry*> m_entries;
};

}  // namespace go::members
