/*
 * Lays out the subject screen in Qt widgets and keeps them in step with the SubjectScreen
 * controller, which holds the state. A button, list or focus event calls the controller, and
 * redraw() then copies its state back into the widgets; typing in a field only passes the value
 * on. Filling the widgets can raise the same signals, so m_redrawing mutes the handlers meanwhile.
 * after() also moves the focus where the controller wants it. "回主畫面" destroys the controller
 * before the window leaves, so late events first check that it still exists.
 */
#include "outlay/subject_screen_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "outlay/roll_over_view.h"
#include "platform/ui/qt_text.h"

namespace go::outlay {
namespace {

using forms::Button;

// One labelled entry; `field` is both the controller's field name and the widget's object name. An
// empty mask makes a free text entry of length 40.
struct SubjectField {
    const char* field;
    const char* caption;
    const char* mask;
    bool chinese;
};

const SubjectField kFields[] = {
    {"year", "年　　度", "999", false},
    {"sort_no", "排序編號", "99", false},
    {"subject", "科目名稱", "", true},
    {"budget", "預  算  數", "999999999", false},
};

struct ScreenButton {
    const char* id;
    const char* caption;
};

const ScreenButton kButtons[] = {
    {"append", "新增"}, {"modify", "修改"},       {"save", "儲存"},         {"cancel", "取消"},
    {"delete", "刪除"}, {"renumber", "重新排序"}, {"rollover", "年度轉檔"}, {"return", "回主畫面"},
};

}  // namespace

SubjectScreenView::SubjectScreenView(std::shared_ptr<SubjectScreenParts> parts,
                                     ui::Dialogs& dialogs, const data::Clock& clock,
                                     QWidget* parent)
    : ui::ScreenWindow("subject", ui::fromUtf8("會計科目建立作業"), parent),
      m_parts(std::move(parts)),
      m_screen(*m_parts->screen),
      m_dialogs(dialogs),
      m_clock(clock),
      m_lines({{"科目名稱", 40},
               {"排序", 4, ui::CellAlign::Right},
               {"預算數", 10, ui::CellAlign::Right}},
              {}),
      m_nameRows({{"科目名稱", 40}}, {}) {
    auto* top = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    m_years = new QListWidget(this);
    m_years->setObjectName("years");
    m_years->setFixedWidth(90);
    lists->addWidget(m_years);
    m_list = new ui::Grid(this);
    m_list->setObjectName("subjects");
    m_list->setSource(&m_lines);
    m_list->setMinimumSize(820, 260);
    // The name takes what the two narrow columns leave.
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lists->addWidget(m_list, 1);
    top->addLayout(lists, 1);

    // The fields stand below the lists, leaving room at their right for the name pick list.
    auto* below = new QHBoxLayout;
    auto* form = new QGroupBox(this);
    auto* grid = new QGridLayout(form);
    int row = 0;
    for (const SubjectField& f : kFields) {
        grid->addWidget(new QLabel(ui::fromUtf8(f.caption), form), row, 0);
        auto* e =
            new ui::MaskedEntry(*f.mask ? ui::EntryMask(f.mask) : ui::EntryMask::text(40), form);
        e->setObjectName(f.field);
        e->setInputMethodOn(f.chinese);
        e->setMinimumWidth(e->sizeHint().width());
        // Focus changes of the entries arrive in eventFilter(), which drives the name pick list
        // and the completion of the year.
        e->installEventFilter(this);
        grid->addWidget(e, row, 1, Qt::AlignLeft);
        const std::string field = f.field;
        connect(e, &ui::MaskedEntry::valueEdited, this, [this, e, field] {
            // redraw() sets the entries too; without this test a displayed text could be written
            // back to the controller as an edit.
            if (!m_redrawing) m_screen.edit(field, e->storedValue());
        });
        m_entries[f.field] = e;
        ++row;
    }
    below->addWidget(form);
    below->addStretch(1);
    top->addLayout(below);

    auto* bar = new QHBoxLayout;
    for (const ScreenButton& b : kButtons) {
        auto* p = new QPushButton(ui::fromUtf8(b.caption), this);
        p->setObjectName(b.id);
        p->setAutoDefault(false);
        bar->addWidget(p);
        m_buttons[b.id] = p;
    }
    bar->addStretch();
    top->addLayout(bar);

    const std::pair<const char*, Button> cycleButtons[] = {{"append", Button::Append},
                                                           {"modify", Button::Modify},
                                                           {"save", Button::Save},
                                                           {"cancel", Button::Cancel},
                                                           {"delete", Button::Delete}};
    for (const auto& [id, b] : cycleButtons) {
        connect(m_buttons[id], &QPushButton::clicked, this, [this, b = b] {
            m_screen.press(b);
            after();
        });
    }
    connect(m_buttons["renumber"], &QPushButton::clicked, this, [this] {
        m_screen.renumber();
        after();
    });
    connect(m_buttons["rollover"], &QPushButton::clicked, this, [this] { rollOver(); });
    connect(m_buttons["return"], &QPushButton::clicked, this, [this] {
        if (!m_screen.enabled(Button::Return)) return;
        // Closing destroys the controller that m_screen refers to, so neither redraw() nor after()
        // may follow here, only leave().
        closeSubjectScreen(*m_parts, m_dialogs);
        leave();
    });
    connect(m_years, &QListWidget::currentRowChanged, this, [this](int r) {
        // redraw() clears and refills this list, which changes its current row; without this test
        // a refill would call chooseYear() and start a nested redraw().
        if (m_redrawing) return;
        m_screen.chooseYear(r);
        redraw();
    });
    connect(m_list, &ui::Grid::currentRowChanged, this, [this](int r) {
        if (m_redrawing) return;
        m_screen.choose(r);
        redraw();
    });

    m_names = new ui::PickList(this);
    m_names->setSource(&m_nameRows);
    connect(m_names, &ui::PickList::picked, this, [this](int r) {
        // pickName() asks for the focus on "budget"; after() redraws and then moves it there.
        m_screen.pickName(r);
        after();
    });
    redraw();
}

std::string SubjectScreenView::fieldOf(QObject* watched) const {
    for (const auto& [field, e] : m_entries)
        if (e == watched) return field;
    return {};
}

void SubjectScreenView::redraw() {
    // Once the table is closed the controller is gone, and m_screen must not be touched.
    if (m_parts->screen == nullptr) return;
    m_redrawing = true;
    const bool editing = m_screen.mode() == forms::Mode::Edit;
    m_years->clear();
    for (const std::string& y : m_screen.years()) m_years->addItem(ui::fromBig5(y));
    m_years->setCurrentRow(m_screen.chosenYear());
    m_years->setEnabled(m_screen.yearListEnabled());
    m_lines.setRows(m_screen.listLines());
    m_list->refresh();
    m_list->setCurrentRow(m_screen.currentIndex());
    m_list->setEnabled(m_screen.listEnabled());
    for (const auto& [field, e] : m_entries) {
        e->setStoredValue(m_screen.shown(field));
        e->setEnabled(m_screen.fieldEnabled(field));
    }
    const std::pair<const char*, Button> cycleButtons[] = {
        {"append", Button::Append}, {"modify", Button::Modify}, {"save", Button::Save},
        {"cancel", Button::Cancel}, {"delete", Button::Delete}, {"return", Button::Return}};
    for (const auto& [id, b] : cycleButtons) m_buttons[id]->setEnabled(m_screen.enabled(b));
    m_buttons["renumber"]->setEnabled(m_screen.renumberEnabled());
    m_buttons["rollover"]->setEnabled(m_screen.rollOverEnabled());

    std::vector<std::vector<std::string>> names;
    for (const std::string& n : m_screen.names()) names.push_back({n});
    m_nameRows.setRows(std::move(names));
    m_names->refresh();
    // namesShown() changes only with a focus change, a pick or a write, so the mode is tested as
    // well: an edit that ends in another way must not leave the list open.
    if (m_screen.namesShown() && editing) {
        if (!m_names->isVisible()) m_names->showBeside(m_entries["subject"]);
    } else {
        m_names->hide();
    }
    m_redrawing = false;
}

void SubjectScreenView::after() {
    // The redraw comes first because it enables the widget that is to take the focus, and Qt gives
    // no focus to a disabled one. It also leaves m_redrawing false, so the FocusIn that follows
    // reaches the controller. A name matching neither "append" nor a field leaves the focus where
    // it is.
    redraw();
    const std::string& f = m_screen.focus();
    if (f == "append") {
        m_buttons["append"]->setFocus();
    } else if (auto it = m_entries.find(f); it != m_entries.end()) {
        it->second->setFocus();
    }
}

void SubjectScreenView::rollOver(const std::function<void(QWidget*)>& showing) {
    if (!m_screen.rollOverEnabled()) return;
    // Declared before the dialog that works on it, so that it is destroyed after the dialog.
    RollOverScreen screen(m_screen.subjects(), m_dialogs, m_clock);
    RollOverView dialog(screen, this);
    if (showing) {
        // exec() blocks until the dialog closes, so the callback is queued beforehand and runs
        // inside the dialog's event loop. The captured references stay valid because both objects
        // outlive exec().
        QMetaObject::invokeMethod(
            &dialog, [&dialog, &showing] { showing(&dialog); }, Qt::QueuedConnection);
    }
    dialog.exec();
    m_screen.rollOverClosed();
    redraw();
}

// Leaving "year" may right-align it and fill "sort_no", and entering "subject" opens the pick
// list, hence a redraw after either event. Disabling the focused entry during a redraw raises a
// FocusOut of its own, which m_redrawing keeps from the controller. The event is passed on to the
// base class in every case, so the entry still handles it.
bool SubjectScreenView::eventFilter(QObject* watched, QEvent* e) {
    const std::string field = fieldOf(watched);
    // After "回主畫面" the controller is gone while the widgets still see their last events.
    if (!field.empty() && !m_redrawing && m_parts->screen != nullptr) {
        if (e->type() == QEvent::FocusIn) {
            m_screen.focusEntered(field);
            redraw();
        } else if (e->type() == QEvent::FocusOut) {
            m_screen.leave(field);
            redraw();
        }
    }
    return ui::ScreenWindow::eventFilter(watched, e);
}

}  // namespace go::outlay
