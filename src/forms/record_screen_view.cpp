#include "forms/record_screen_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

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
    : ui::ScreenWindow(std::move(id), std::move(caption), parent), m_cycle(cycle) {}

QWidget* RecordScreenView::buttonBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (Button b : allButtons()) {
        QPushButton* button = b == Button::Return
                                  ? makeReturnButton()
                                  : new QPushButton(ui::fromUtf8(captionOf(b)), bar);
        button->setParent(bar);
        button->setAutoDefault(false);
        row->addWidget(button);
        m_buttons[b] = button;
        if (b != Button::Return)
            connect(button, &QPushButton::clicked, this, [this, b] { run(b); });
    }
    return bar;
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
    if (old->mask().width() == want) return;
    auto* fresh = new ui::MaskedEntry(
        ui::EntryMask(want == 8 ? "99/99/99" : m_cycle.spec().threeDigitDateMask),
        old->parentWidget());
    fresh->setObjectName(old->objectName());
    fresh->setMinimumWidth(old->minimumWidth());
    if (QLayout* layout = old->parentWidget() ? old->parentWidget()->layout() : nullptr)
        delete layout->replaceWidget(old, fresh);
    old->removeEventFilter(this);
    old->hide();
    old->deleteLater();
    m_fields.erase(field);
    bindField(field, fresh);
}

void RecordScreenView::redraw() {
    m_redrawing = true;
    for (const auto& field : m_cycle.spec().dateFields)
        if (m_fields.count(field)) fitDateEntry(field);
    for (auto& [b, button] : m_buttons) {
        button->setVisible(m_cycle.visible(b));
        button->setEnabled(m_cycle.enabled(b));
    }
    for (auto& [field, entry] : m_fields) draw(entry, m_cycle, field);
    for (auto& [field, memo] : m_memos) draw(memo, m_cycle, field);
    redrawExtra();
    m_redrawing = false;
}

void RecordScreenView::applyFocus() {
    const std::string& f = m_cycle.focus();
    if (f == "append") {
        if (auto* b = button(Button::Append)) b->setFocus();
    } else if (QWidget* w = fieldWidget(f)) {
        w->setFocus();
    }
}

void RecordScreenView::showEvent(QShowEvent* e) {
    ui::ScreenWindow::showEvent(e);
    redraw();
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
            const bool ok = m_cycle.leave(field);
            redraw();
            if (!ok) applyFocus();
        }
    }
    return ui::ScreenWindow::eventFilter(watched, e);
}

}  // namespace go::forms
