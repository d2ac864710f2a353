/*
 * Draws a DocumentSearch as a modal dialog and feeds the user's input back to it. Edits go to the
 * search as they happen, while leaving a field, picking a category and the two buttons run an
 * action there and then call after, which closes the dialog or redraws it and moves the focus. The
 * search holds the state; the widgets are rewritten from it. The category row exists for the
 * incoming register only.
 */
#include "correspondence/document_search_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/qt_text.h"

namespace go::correspondence {

DocumentSearchView::DocumentSearchView(DocumentSearch& search, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8("查詢作業"), parent), m_search(search) {
    removeCloseButton();
    const bool in = search.reg() == Register::Incoming;
    // The mask has to fit the form in which the search checks dates; a three-digit year needs one
    // more place.
    const std::string date =
        search.dateForm() == forms::DateForm::TwoDigitYear ? "99/99/99" : "999/99/99";
    auto* grid = new QGridLayout(this);
    auto add = [&](const std::string& name, const std::string& mask, bool chinese) {
        auto* e = new ui::MaskedEntry(ui::EntryMask(mask), this);
        e->setObjectName(QString::fromStdString(name));
        e->setInputMethodOn(chinese);
        e->installEventFilter(this);
        if (name != "name") e->setFixedWidth(e->sizeHint().width());
        // The search has the text from the moment it is typed, so a later redraw, which writes the
        // search's values back into the entries, loses nothing.
        connect(e, &ui::MaskedEntry::valueEdited, this,
                [this, name, e] { m_search.edit(name, e->storedValue()); });
        m_fields[name] = e;
        return e;
    };
    int row = 0;
    grid->addWidget(new QLabel(ui::fromUtf8(in ? "收文字號" : "發文字號"), this), row, 0);
    grid->addWidget(add("no", "9999", false), row++, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(ui::fromUtf8(in ? "發文機關" : "收文機關"), this), row, 0);
    grid->addWidget(add("name", std::string(60, 'X'), true), row++, 1, 1, 3);
    grid->addWidget(new QLabel(ui::fromUtf8(in ? "收文日期" : "發文日期"), this), row, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(add("date1", date, false));
    dates->addWidget(new QLabel(ui::fromUtf8("到"), this));
    dates->addWidget(add("date2", date, false));
    dates->addStretch();
    grid->addLayout(dates, row++, 1, 1, 3);
    if (in) {
        grid->addWidget(new QLabel(ui::fromUtf8("類　　別"), this), row, 0);
        auto* options = new QHBoxLayout;
        const char* const captions[] = {"上級衛生主管機關", "上級公會", "其　它"};
        for (int d = 1; d <= 3; ++d) {
            auto* o = new QRadioButton(ui::fromUtf8(captions[d - 1]), this);
            // Which button is checked is left to redraw, which follows the category held by the
            // search.
            o->setAutoExclusive(false);
            connect(o, &QRadioButton::clicked, this, [this, d] {
                m_search.pickCategory(d);
                after();
            });
            m_options.push_back(o);
            options->addWidget(o);
        }
        m_digit = new QLabel(this);
        options->addWidget(m_digit);
        options->addStretch();
        grid->addLayout(options, row++, 1, 1, 3);
    }
    auto* buttons = new QHBoxLayout;
    m_confirm = new QPushButton(ui::fromUtf8("確定"), this);
    m_cancel = new QPushButton(ui::fromUtf8("取消"), this);
    for (QPushButton* b : {m_confirm, m_cancel}) {
        // Stops QDialog from choosing one of these as the button that Enter presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, row, 0, 1, 4);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_search.confirm();
        after();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_search.cancel();
        after();
    });
    redraw();
}

void DocumentSearchView::redraw() {
    // While this is set, eventFilter does not take a loss of focus for the user leaving a field.
    m_redrawing = true;
    for (auto& [name, e] : m_fields) e->setStoredValue(m_search.value(name));
    for (size_t i = 0; i < m_options.size(); ++i)
        m_options[i]->setChecked(static_cast<int>(i) + 1 == m_search.category());
    if (m_digit != nullptr) m_digit->setText(QString::number(m_search.category()));
    m_redrawing = false;
}

// Ends or refreshes the dialog once the search has acted. The focus moves only when the search
// names one of the entries; for another name it stays where it is.
void DocumentSearchView::after() {
    if (m_search.closed()) {
        accept();
        return;
    }
    redraw();
    auto it = m_fields.find(m_search.focus());
    if (it != m_fields.end()) it->second->setFocus();
}

void DocumentSearchView::leaveField(const std::string& name) {
    // The call comes through the event queue, so the search may have ended before it arrives.
    if (m_search.closed()) return;
    const bool ok = m_search.leave(name);
    if (!ok) m_fields.at(name)->setFocus();
    after();
}

bool DocumentSearchView::eventFilter(QObject* watched, QEvent* e) {
    // Only notes that a field was left; the event itself still goes on to the base class below.
    if (e->type() == QEvent::FocusOut && !m_redrawing && !m_search.closed()) {
        for (auto& [name, entry] : m_fields) {
            if (entry != watched) continue;
            // The queued call runs after this loop is over, so it needs its own copy of the name.
            const std::string field = name;
            // Leaving runs after the focus has moved, so a refused field can take it back.
            QMetaObject::invokeMethod(
                this, [this, field] { leaveField(field); }, Qt::QueuedConnection);
            break;
        }
    }
    return ui::ModalDialog::eventFilter(watched, e);
}

}  // namespace go::correspondence
