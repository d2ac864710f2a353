/*
 * Binds three masked fields, a pick list and two buttons to an OutlaySearch, which must outlive
 * the window. Typed text goes to the search through valueEdited, while focus changes and the
 * completion keys arrive through an event filter on the fields. Handlers that can change the
 * search's state then copy it back with redraw(), or call after() when the search may have ended
 * or moved the focus. While redraw() writes the widgets, m_redrawing keeps those writes from being
 * taken for typing.
 */
#include "outlay/outlay_search_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_text.h"

namespace go::outlay {

OutlaySearchView::OutlaySearchView(OutlaySearch& search, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8("查詢作業"), parent), m_search(search) {
    removeCloseButton();
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const bool twoDigits = search.form() == forms::DateForm::TwoDigitYear;
    // The mask has to agree with the search's date form: eight characters with a two-digit year,
    // nine with three.
    m_date = new ui::MaskedEntry(ui::EntryMask(twoDigits ? "99/99/99" : "999/99/99"), this);
    m_subject = new ui::MaskedEntry(ui::EntryMask::text(60), this);
    m_detail = new ui::MaskedEntry(ui::EntryMask::text(60), this);
    m_subject->setInputMethodOn(true);
    m_detail->setInputMethodOn(true);
    int row = 0;
    for (auto [caption, e, name] :
         {std::tuple{"支出日期", m_date, "date"}, std::tuple{"會計科目", m_subject, "subject"},
          std::tuple{"摘　　要", m_detail, "detail"}}) {
        // The object name is also the key by which the search knows the field.
        e->setObjectName(name);
        e->setMinimumWidth(e->sizeHint().width());
        e->installEventFilter(this);
        grid->addWidget(new QLabel(ui::fromUtf8(caption), this), row, 0);
        grid->addWidget(e, row, 1, Qt::AlignLeft);
        const std::string field = name;
        connect(e, &ui::MaskedEntry::valueEdited, this, [this, e, field] {
            if (m_redrawing) return;
            m_search.edit(field, e->storedValue());
            // Only the subject is redrawn while typing, because the pick list's highlight follows
            // its text. The date is checked when it's left.
            if (field == "subject") {
                m_search.subjectTyped();
                redraw();
            }
        });
        ++row;
    }
    top->addLayout(grid);
    const ui::ConfirmButtons buttons = ui::makeConfirmButtons(this);
    m_confirm = buttons.confirm;
    m_cancel = buttons.cancel;
    top->addLayout(buttons.row);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_search.confirm();
        after();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_search.cancel();
        after();
    });
    m_pick = new SubjectPickListView(this);
    connect(m_pick, &ui::PickList::picked, this, [this](int r) {
        m_search.pickSubject(r);
        after();
    });
    redraw();
}

ui::MaskedEntry* OutlaySearchView::entry(const std::string& field) const {
    if (field == "date") return m_date;
    return field == "subject" ? m_subject : field == "detail" ? m_detail : nullptr;
}

// Gives an empty name for an object that isn't one of the three fields, and eventFilter() then
// passes its event straight on.
std::string OutlaySearchView::fieldOf(QObject* watched) const {
    for (const char* f : {"date", "subject", "detail"})
        if (entry(f) == watched) return f;
    return {};
}

void OutlaySearchView::redraw() {
    m_redrawing = true;
    for (const char* f : {"date", "subject", "detail"}) {
        ui::MaskedEntry* e = entry(f);
        // Only a field whose text differs is written, so the one being typed in is left alone as
        // long as both sides agree.
        if (e->storedValue() != m_search.value(f)) e->setStoredValue(m_search.value(f));
    }
    m_pick->draw(m_search.pickList(), m_subject);
    m_redrawing = false;
}

// Every outcome closes the window with accept(), a cancelled search included, so the caller must
// look at outcome() and not at the dialog's result.
void OutlaySearchView::after() {
    if (m_search.outcome() != SearchOutcome::Open) {
        accept();
        return;
    }
    redraw();
    // Moving the focus comes back through eventFilter() as a FocusIn, which tells the search and
    // shows or hides the pick list.
    if (ui::MaskedEntry* e = entry(m_search.focus())) e->setFocus();
}

bool OutlaySearchView::eventFilter(QObject* watched, QEvent* e) {
    const std::string field = fieldOf(watched);
    if (!field.empty() && !m_redrawing) {
        if (e->type() == QEvent::FocusIn) {
            m_search.focusEntered(field);
            redraw();
        } else if (e->type() == QEvent::FocusOut && field == "date") {
            if (!m_search.leave(field)) {
                // The search has already replaced the refused text, so it's shown before the focus
                // is pulled back.
                redraw();
                m_date->setFocus();
            } else {
                redraw();
            }
        } else if (e->type() == QEvent::KeyPress && field == "subject") {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
                key == Qt::Key_Down || key == Qt::Key_Tab) {
                // Completion must come before the focus moves: entering the next field hides the
                // list and redraws from the search's value.
                m_search.completeSubject();
                redraw();
                if (key == Qt::Key_Up) focusPreviousChild();
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
                    focusNextChild();
                // Tab goes on to Qt, which moves the focus itself. The other keys have moved it
                // already and are swallowed, so they don't act a second time.
                if (key != Qt::Key_Tab) return true;
            }
        }
    }
    return ui::ModalDialog::eventFilter(watched, e);
}

}  // namespace go::outlay
