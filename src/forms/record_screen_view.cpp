#include "forms/record_screen_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

#include "platform/ui/qt_text.h"

namespace go::forms {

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

void RecordScreenView::bindField(const std::string& field, ui::MaskedEntry* entry) {
    m_fields[field] = entry;
    entry->installEventFilter(this);
    connect(entry, &ui::MaskedEntry::valueEdited, this, [this, field, entry] {
        if (!m_redrawing) m_cycle.edit(field, entry->storedValue());
    });
}

ui::MaskedEntry* RecordScreenView::entry(const std::string& field) const {
    auto it = m_fields.find(field);
    return it == m_fields.end() ? nullptr : it->second;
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
    for (auto& [field, entry] : m_fields) {
        entry->setStoredValue(m_cycle.shown(field));
        entry->setReadOnly(!m_cycle.fieldEnabled(field));
        entry->setEnabled(m_cycle.fieldEnabled(field));
    }
    redrawExtra();
    m_redrawing = false;
}

void RecordScreenView::applyFocus() {
    const std::string& f = m_cycle.focus();
    if (f == "append") {
        if (auto* b = button(Button::Append)) b->setFocus();
    } else if (auto* e = entry(f)) {
        e->setFocus();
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
        for (auto& [field, entry] : m_fields) {
            if (entry != watched) continue;
            const bool ok = m_cycle.leave(field);
            redraw();
            if (!ok) applyFocus();
            break;
        }
    }
    return ui::ScreenWindow::eventFilter(watched, e);
}

}  // namespace go::forms
