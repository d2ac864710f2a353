#pragma once
// The view of the subject screen `subject` ("會計科目建立作業"): the year list, the subject list
// (name, order number, budget), the four fields, the name pick list and the buttons, drawn from
// the SubjectScreen after each event. "年度轉檔" opens the roll-over screen; "回主畫面" closes
// the table, packing it.

#include <QListWidget>
#include <functional>
#include <map>
#include <memory>

#include "data/roc_date.h"
#include "outlay/subject_screen_parts.h"
#include "platform/ui/grid.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_source.h"

class QPushButton;

namespace go::outlay {

class SubjectScreenView : public ui::ScreenWindow {
    Q_OBJECT
public:
    SubjectScreenView(std::shared_ptr<SubjectScreenParts> parts, ui::Dialogs& dialogs,
                      const data::Clock& clock, QWidget* parent = nullptr);

    SubjectScreen& controller() { return m_screen; }
    QListWidget* yearList() const { return m_years; }
    ui::Grid* subjectList() const { return m_list; }
    ui::MaskedEntry* entry(const std::string& field) const { return m_entries.at(field); }
    ui::PickList* nameList() const { return m_names; }
    QPushButton* button(const std::string& name) const { return m_buttons.at(name); }
    // "年度轉檔": the roll-over screen, modal; `showing` runs once it is shown.
    void rollOver(const std::function<void(QWidget* dialog)>& showing = {});
    void redraw();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void after();
    std::string fieldOf(QObject* watched) const;

    std::shared_ptr<SubjectScreenParts> m_parts;
    SubjectScreen& m_screen;
    ui::Dialogs& m_dialogs;
    const data::Clock& m_clock;
    QListWidget* m_years = nullptr;
    ui::VectorTableSource m_lines;
    ui::Grid* m_list = nullptr;
    std::map<std::string, ui::MaskedEntry*> m_entries;
    ui::VectorTableSource m_nameRows;
    ui::PickList* m_names = nullptr;
    std::map<std::string, QPushButton*> m_buttons;
    bool m_redrawing = false;
};

}  // namespace go::outlay
