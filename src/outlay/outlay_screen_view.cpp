/*
 * Draws the outlay entry screen in Qt and passes its events to the OutlayScreen. The constructor
 * builds the entries from kFields and binds them to the record-screen base; eventFilter() then
 * turns focus and key events in them into controller calls, each followed by a redraw. search()
 * runs the modal search dialog, and its result moves the entry screen directly or through a browse
 * view that reports its record number when it finishes.
 */
#include "outlay/outlay_screen_view.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "outlay/outlay_browse_view.h"
#include "outlay/outlay_search_view.h"
#include "platform/ui/qt_text.h"

namespace go::outlay {
namespace {

struct EntryField {
    const char* field;
    const char* caption;
    const char* mask;  // empty: free text of `width` bytes
    size_t width;
    bool chinese;
};

// Row order here is the order on the form. The field names must be those of outlaySpec(), as they
// also serve to bind the entries and to find the field of a widget in fieldOf().
const EntryField kFields[] = {
    {"date", "支出日期", "999/99/99", 9, false}, {"subject", "會計科目", "", 60, true},
    {"detail", "摘　　要", "", 40, true},        {"out", "支出金額", "999999999", 9, false},
    {"note", "備        註", "", 40, true},
};

// Return and the keypad's Enter count as one key; a key without a meaning here gives nullopt and
// takes the ordinary path in eventFilter().
std::optional<OutlayKey> keyOf(int key) {
    switch (key) {
        case Qt::Key_F2:
            return OutlayKey::F2;
        case Qt::Key_F3:
            return OutlayKey::F3;
        case Qt::Key_F4:
            return OutlayKey::F4;
        case Qt::Key_F5:
            return OutlayKey::F5;
        case Qt::Key_F6:
            return OutlayKey::F6;
        case Qt::Key_F7:
            return OutlayKey::F7;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return OutlayKey::Enter;
        case Qt::Key_Up:
            return OutlayKey::Up;
        case Qt::Key_Down:
            return OutlayKey::Down;
        case Qt::Key_Tab:
            return OutlayKey::Tab;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The base reads *parts->screen before m_parts takes the pointer over, and m_screen is then bound
// through m_parts, because parts is empty after the move. m_parts has to stay declared ahead of
// m_screen for this.
OutlayScreenView::OutlayScreenView(std::shared_ptr<OutlayScreenParts> parts, OutlayRun& run,
                                   ui::Dialogs& dialogs, const data::Clock& clock, QWidget* parent)
    : forms::RecordScreenView("outlay_m", ui::fromUtf8("支出帳維護作業"), *parts->screen, parent),
      m_parts(std::move(parts)),
      m_screen(*m_parts->screen),
      m_run(run),
      m_dialogs(dialogs),
      m_clock(clock) {
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* form = new QGroupBox(this);
    auto* grid = new QGridLayout(form);
    int row = 0;
    for (const EntryField& f : kFields) {
        grid->addWidget(new QLabel(ui::fromUtf8(f.caption), form), row, 0);
        // An empty mask means free text limited to the field's width, as for the 60 bytes of the
        // subject; otherwise the mask sets the form.
        auto* e = new ui::MaskedEntry(
            *f.mask ? ui::EntryMask(f.mask) : ui::EntryMask::text(f.width), form);
        e->setObjectName(f.field);
        e->setInputMethodOn(f.chinese);
        if (std::string_view(f.field) == "out") e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(e->sizeHint().width());
        bindField(f.field, e);
        grid->addWidget(e, row, 1, Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    columns->addWidget(form, 1);

    auto* legend = new QGroupBox(ui::fromUtf8("摘要快速鍵"), this);
    auto* keys = new QGridLayout(legend);
    for (size_t i = 0; i < m_screen.hotKeys().size(); ++i) {
        const int r = static_cast<int>(i);
        // Index 0 is F2, so the label number is the index plus 2 and the sixth text is F7,
        // matching the count in OutlayScreen::key().
        keys->addWidget(new QLabel(QStringLiteral("[ F%1 ]").arg(r + 2), legend), r, 0);
        auto* text = new QLabel(ui::fromBig5(m_screen.hotKeys()[i]), legend);
        text->setObjectName(QStringLiteral("hotkey%1").arg(r + 2));
        keys->addWidget(text, r, 1);
    }
    keys->setRowStretch(static_cast<int>(m_screen.hotKeys().size()), 1);
    columns->addWidget(legend);
    top->addLayout(columns);
    // Room below the fields for the subject pick list, above the buttons.
    top->addSpacing(150);
    top->addStretch();
    top->addWidget(buttonBar());

    connect(entry("subject"), &ui::MaskedEntry::valueEdited, this, [this] {
        m_screen.subjectTyped();
        redraw();
    });
    // Qt calls slots in the order they were connected, so the redraw connected below for each
    // button runs after search() has returned.
    connect(button(forms::Button::Search), &QPushButton::clicked, this, [this] { search(); });
    // Every button of the cycle may hide the pick list.
    for (forms::Button b : forms::allButtons())
        if (QPushButton* p = button(b))
            connect(p, &QPushButton::clicked, this, [this] { redraw(); });

    m_pick = new SubjectPickListView(this);
    // The controller fills the subject, hides the list and asks for focus on the summary; after()
    // then brings the view in line with it.
    connect(m_pick, &ui::PickList::picked, this, [this](int r) {
        m_screen.pickSubject(r);
        after();
    });
    redraw();
}

// Gives an empty name for a widget that is not one of the five entries, which eventFilter() takes
// as not its concern.
std::string OutlayScreenView::fieldOf(QObject* watched) const {
    for (const EntryField& f : kFields)
        if (fieldWidget(f.field) == watched) return f.field;
    return {};
}

void OutlayScreenView::redrawExtra() {
    // The subject entry is passed along with the list's state so that the list can be drawn in
    // relation to it.
    m_pick->draw(m_screen.pickList(), entry("subject"));
}

bool OutlayScreenView::eventFilter(QObject* watched, QEvent* e) {
    const std::string field = fieldOf(watched);
    if (!field.empty()) {
        if (e->type() == QEvent::FocusIn) {
            m_screen.focusEntered(field);
            redraw();
        } else if (e->type() == QEvent::KeyPress) {
            const std::optional<OutlayKey> k = keyOf(static_cast<QKeyEvent*>(e)->key());
            // The comparison rests on the enum's order: F2 to F7 come before Enter. A hot key is
            // consumed here, so the entry does not see it as well.
            if (k && field == "detail" && *k < OutlayKey::Enter) {
                m_screen.key(field, *k);
                after();
                return true;
            }
            if (k && field == "subject" && *k >= OutlayKey::Enter) {
                // Completion comes before the focus moves, while the subject is still the current
                // field.
                m_screen.key(field, *k);
                redraw();
                // Then the key's usual effect: on to the next field, or back for Up.
                if (*k == OutlayKey::Up) focusPreviousChild();
                if (*k == OutlayKey::Enter || *k == OutlayKey::Down) focusNextChild();
                // Enter, Up and Down have moved the focus already and stop here. Tab goes on to
                // the base class, so that its normal handling moves the focus once and not twice.
                if (*k != OutlayKey::Tab) return true;
            }
        }
    }
    return forms::RecordScreenView::eventFilter(watched, e);
}

void OutlayScreenView::search(const std::function<void(QWidget*)>& showing) {
    // The method is public and can be called without the button, so the button's state is checked
    // here too.
    if (!m_screen.enabled(forms::Button::Search)) return;
    OutlaySearch search(*m_parts->outlay, subjectsFromTable(m_parts->ws, m_parts->dir), m_run,
                        m_dialogs, m_clock);
    OutlaySearchView dialog(search, this);
    if (showing) {
        // exec() does not return until the dialog closes, so the callback is queued beforehand and
        // runs inside the dialog's event loop. The captured references hold because this call is
        // still on the stack then.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, &showing] { showing(&dialog); }, Qt::QueuedConnection);
    }
    dialog.exec();
    // A cancelled search matches neither outcome and leaves the entry screen on its row.
    if (search.outcome() == SearchOutcome::OneRow) {
        m_screen.moveFromOutside(search.foundRecno());
    } else if (search.outcome() == SearchOutcome::Browse) {
        if (std::optional<xbase::Cursor> set = search.takeResults()) openBrowse(std::move(*set));
    }
    redraw();
}

void OutlayScreenView::openBrowse(xbase::Cursor results) {
    // One browse view at a time: an earlier one is handed to Qt for deletion once control returns
    // to the event loop, and m_browse then names the new one.
    if (m_browse != nullptr) m_browse->deleteLater();
    m_browse = new OutlayBrowseView(std::move(results), this);
    connect(m_browse, &OutlayBrowseView::finished, this, [this](uint32_t recno) {
        // Cleared first, so that browse() no longer gives the finished view while the entry screen
        // moves and redraws. A record number of 0 moves nothing.
        m_browse = nullptr;
        if (recno != 0) m_screen.moveFromOutside(recno);
        redraw();
    });
    m_browse->show();
}

}  // namespace go::outlay
