/*
 * Draws a record screen from its RecordCycle and turns widget events back into calls on it. Typing
 * reaches edit(), a lost focus leave() and a click press(); clicks and lost focus are followed by
 * a full redraw(), typing is not. Values, enabled states and the focus target are read from the
 * controller each time. While redraw() changes the widgets, m_redrawing is set, and the handlers
 * for typing, leaving and window activation ignore what happens then.
 */
#include "forms/record_screen_view.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "forms/entry_keys_view.h"
#include "platform/ui/qt_text.h"

namespace go::forms {
namespace {

template <class Widget>
Widget* findBound(const std::map<std::string, Widget*>& widgets, const std::string& field) {
    auto it = widgets.find(field);
    return it == widgets.end() ? nullptr : it->second;
}

// Shows a field's value and whether it can be edited.
template <class Widget>
void draw(Widget* widget, const RecordCycle& cycle, const std::string& field) {
    widget->setStoredValue(cycle.shown(field));
    widget->setReadOnly(!cycle.fieldEnabled(field));
    widget->setEnabled(cycle.fieldEnabled(field));
}

}  // namespace

RecordScreenView::RecordScreenView(QString id, QString caption, RecordCycle& cycle, QWidget* parent)
    : ui::ScreenWindow(std::move(id), std::move(caption), parent), m_cycle(cycle) {
    // Both lambdas look at the controller when they are called, and the cancel goes through run(),
    // so it redraws and moves the focus as a click does.
    bindEscapeToCancel(
        this, [this] { return m_cycle.mode() == Mode::Edit; }, [this] { run(Button::Cancel); });
}

QWidget* RecordScreenView::buttonBar() {
    // Two rows, so the bar fits a narrow display: moving and the screen's search, print and
    // return above; editing below, followed by the screen's own buttons.
    auto* bar = new QWidget(this);
    auto* rows = new QGridLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* moving = new QHBoxLayout;
    auto* editing = new QHBoxLayout;
    rows->addLayout(moving, 0, 0);
    rows->addLayout(editing, 1, 0);
    for (Button b : allButtons()) {
        // The return button comes ready made and is not connected to run() below.
        QPushButton* button = b == Button::Return ? makeReturnButton() : new QPushButton(bar);
        button->setParent(bar);
        button->setText(ui::fromUtf8(buttonText(b)));
        button->setAutoDefault(false);
        m_buttons[b] = button;
        if (b != Button::Return)
            connect(button, &QPushButton::clicked, this, [this, b] { run(b); });
    }
    for (Button b : {Button::First, Button::Prev, Button::Next, Button::Bottom})
        moving->addWidget(m_buttons[b]);
    m_place = new QLabel(bar);
    m_place->setObjectName(QStringLiteral("place"));
    // Wide enough for the longest text, so the bar does not move as the numbers change.
    m_place->setMinimumWidth(
        m_place->fontMetrics().horizontalAdvance(QStringLiteral("第 99999 筆 / 共 99999 筆")));
    moving->addSpacing(8);
    moving->addWidget(m_place);
    moving->addStretch();
    for (Button b : {Button::Search, Button::Print, Button::Return})
        moving->addWidget(m_buttons[b]);
    for (Button b : {Button::Append, Button::Modify, Button::Delete, Button::Save, Button::Cancel})
        editing->addWidget(m_buttons[b]);
    // Buttons added later by addBarButton() come after this stretch, so they stand at the right
    // end of the editing row.
    editing->addStretch();
    m_extraButtons = editing;
    return bar;
}

void RecordScreenView::addBarButton(QPushButton* button) {
    button->setAutoDefault(false);
    // A button that comes and goes keeps its place, so the others never move.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    // The row exists only once buttonBar() has run; a button added earlier gets its policy but no
    // place in the bar.
    if (m_extraButtons != nullptr) m_extraButtons->addWidget(button);
}

template <class Widget>
void RecordScreenView::connectEdits(const std::string& field, Widget* widget) {
    widget->installEventFilter(this);
    connect(widget, &Widget::valueEdited, this, [this, field, widget] {
        if (!m_redrawing) m_cycle.edit(field, widget->storedValue());
    });
}

void RecordScreenView::bindField(const std::string& field, ui::MaskedEntry* entry) {
    m_fields[field] = entry;
    connectEdits(field, entry);
}

void RecordScreenView::bindMemo(const std::string& field, ui::MemoEntry* memo) {
    m_memos[field] = memo;
    connectEdits(field, memo);
}

ui::MaskedEntry* RecordScreenView::entry(const std::string& field) const {
    return findBound(m_fields, field);
}

ui::MemoEntry* RecordScreenView::memo(const std::string& field) const {
    return findBound(m_memos, field);
}

QWidget* RecordScreenView::fieldWidget(const std::string& field) const {
    if (ui::MaskedEntry* e = entry(field)) return e;
    return memo(field);
}

std::string RecordScreenView::boundField(const QObject* widget) const {
    for (const auto& [field, entry] : m_fields)
        if (entry == widget) return field;
    for (const auto& [field, memo] : m_memos)
        if (memo == widget) return field;
    return {};
}

QPushButton* RecordScreenView::button(Button b) const {
    auto it = m_buttons.find(b);
    return it == m_buttons.end() ? nullptr : it->second;
}

// The redraw has to come before the focus: after "修改" the fields are enabled only by redraw(), and
// Qt gives no focus to a disabled widget.
void RecordScreenView::run(Button b) {
    m_cycle.press(b);  // search and print are the screen's own
    redraw();
    applyFocus();
}

void RecordScreenView::fitDateEntry(const std::string& field) {
    // The date entry's mask follows the form the controller is in: "99/99/99" while dates are
    // typed with two year digits, "999/99/99" otherwise.
    ui::MaskedEntry* old = m_fields[field];
    const size_t want = widthOf(m_cycle.dateForm());
    // Only widths are compared, 8 for "99/99/99" against 9 for "999/99/99". A threeDigitDateMask
    // of another width than widthOf() gives for that form would never match, and the entry would
    // be rebuilt at each redraw.
    if (old->mask().width() == want) return;
    auto* fresh = new ui::MaskedEntry(
        ui::EntryMask(want == 8 ? "99/99/99" : m_cycle.spec().threeDigitDateMask),
        old->parentWidget());
    fresh->setObjectName(old->objectName());
    fresh->setMinimumWidth(old->minimumWidth());
    // replaceWidget() hands back the old layout item, which the caller then owns, hence the
    // delete.
    if (QLayout* layout = old->parentWidget() ? old->parentWidget()->layout() : nullptr)
        delete layout->replaceWidget(old, fresh);
    // The filter goes first, so hiding an entry that has the focus reports no leave. It is deleted
    // later because this can run inside the old entry's own FocusOut.
    old->removeEventFilter(this);
    old->hide();
    old->deleteLater();
    m_fields.erase(field);
    bindField(field, fresh);
}

void RecordScreenView::redraw() {
    m_redrawing = true;
    // Refitting replaces pointers in m_fields, so it comes before the loops that draw through
    // them.
    for (const auto& field : m_cycle.spec().dateFields)
        if (m_fields.count(field)) fitDateEntry(field);
    for (auto& [b, button] : m_buttons) {
        button->setVisible(m_cycle.visible(b));
        button->setEnabled(m_cycle.enabled(b));
    }
    if (m_place != nullptr) m_place->setText(ui::fromUtf8(m_cycle.placeText()));
    for (auto& [field, entry] : m_fields) draw(entry, m_cycle, field);
    for (auto& [field, memo] : m_memos) draw(memo, m_cycle, field);
    redrawExtra();
    m_redrawing = false;
}

void RecordScreenView::showController() {
    redraw();
    applyFocus();
}

QWidget* RecordScreenView::focusTarget(const std::string& target) const {
    if (target == "append") return button(Button::Append);
    if (target == "save") return button(Button::Save);
    return fieldWidget(target);
}

void RecordScreenView::applyFocus() {
    const std::string& f = m_cycle.focus();
    // The screen's own targets are asked first; a target unknown to focusTarget() as well leaves
    // the focus where it is.
    if (applyOwnFocus(f)) return;
    if (QWidget* w = focusTarget(f)) w->setFocus();
}

// The first draw waits for the show, because in the constructor no field is bound and a derived
// screen's redrawExtra() could not be reached.
void RecordScreenView::showEvent(QShowEvent* e) {
    ui::ScreenWindow::showEvent(e);
    redraw();
    applyFocus();
}

bool RecordScreenView::event(QEvent* e) {
    // Becoming the active window again (after a search or browse screen) redisplays the row.
    if (e->type() == QEvent::WindowActivate && !m_redrawing) {
        m_cycle.activated();
        redraw();
    }
    return ui::ScreenWindow::event(e);
}

bool RecordScreenView::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !m_redrawing) {
        const std::string field = boundField(watched);
        if (!field.empty()) {
            // Qt has already moved focusWidget() on when FocusOut arrives, so it tells where the
            // focus is heading.
            const Leaving toward = QApplication::focusWidget() == button(Button::Cancel)
                                       ? Leaving::ToCancel
                                       : Leaving::Onward;
            const bool ok = m_cycle.leave(field, toward);
            redraw();
            if (!ok) applyFocus();
        }
    }
    // The field is looked up again because redraw() may have replaced this entry. A memo gives
    // nullptr here, so its Enter key is not taken.
    if (entry(boundField(watched)) != nullptr && enterMovesOn(watched, e)) return true;
    return ui::ScreenWindow::eventFilter(watched, e);
}

}  // namespace go::forms
