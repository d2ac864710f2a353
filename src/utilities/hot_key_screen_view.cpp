/*
 * Shows the hot-key amounts and texts as two groups of masked entries and passes typing and focus
 * changes on to the HotKeyScreen. addField ties an entry to its field name: valueEdited hands the
 * text to edit, and the event filter calls leave when the entry loses focus. The constructor reads
 * the values once, so the screen must have been opened before the view is built.
 */
#include "utilities/hot_key_screen_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::utilities {

HotKeyScreenView::HotKeyScreenView(HotKeyScreen& screen, ui::Dialogs& dialogs,
                                   std::shared_ptr<void> keepAlive, QWidget* parent)
    : ui::ScreenWindow("func_key", ui::fromUtf8("快速鍵設定作業"), parent),
      m_screen(screen),
      m_dialogs(dialogs),
      m_keepAlive(std::move(keepAlive)) {
    auto* top = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;

    auto* income = new QGroupBox(ui::fromUtf8("收入帳快速鍵"), this);
    auto* ig = new QGridLayout(income);
    int row = 0;
    for (const auto& f : HotKeyScreen::amountFields()) {
        ig->addWidget(new QLabel(ui::fromUtf8(HotKeyScreen::keyLabel(f)), income), row, 0);
        auto* e = addField(f, ui::EntryMask(HotKeyScreen::maskOf(f)), false);
        e->setParent(income);
        ig->addWidget(e, row, 1);
        ig->addWidget(new QLabel(ui::fromUtf8("元"), income), row, 2);
        ++row;
    }
    ig->setRowStretch(row, 1);
    groups->addWidget(income);

    auto* outlay = new QGroupBox(ui::fromUtf8("支出帳快速鍵"), this);
    auto* og = new QGridLayout(outlay);
    row = 0;
    for (const auto& f : HotKeyScreen::textFields()) {
        og->addWidget(new QLabel(ui::fromUtf8(HotKeyScreen::keyLabel(f)), outlay), row, 0);
        auto* e = addField(f, ui::EntryMask(HotKeyScreen::maskOf(f)), true);
        e->setParent(outlay);
        og->addWidget(e, row, 1);
        ++row;
    }
    groups->addWidget(outlay);
    top->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeReturnButton());
    top->addLayout(buttons);

    // With no row in the catalogue, shown gives an empty text and the entries are disabled.
    // Amounts pass through trim before they meet the five-place mask; texts go in as stored.
    for (auto& [field, e] : m_entries) {
        std::string v = m_screen.shown(field);
        if (field.rfind("money", 0) == 0) v = text::trim(v);
        e->setStoredValue(v);
        e->setEnabled(m_screen.hasRow());
    }
}

ui::MaskedEntry* HotKeyScreenView::addField(const std::string& field, ui::EntryMask mask,
                                            bool chinese) {
    auto* e = new ui::MaskedEntry(std::move(mask), this);
    e->setInputMethodOn(chinese);
    e->setObjectName(QString::fromStdString(field));
    // The view itself watches the entry, which is how eventFilter sees its FocusOut.
    e->installEventFilter(this);
    connect(e, &ui::MaskedEntry::valueEdited, this,
            [this, field, e] { m_screen.edit(field, e->storedValue()); });
    m_entries[field] = e;
    return e;
}

bool HotKeyScreenView::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        for (auto& [field, entry] : m_entries) {
            if (entry != watched) continue;
            // Focus may leave an entry that was not edited; leave then returns ok without writing.
            forms::succeeded(m_screen.leave(field), m_dialogs);
            break;
        }
    }
    // The event still goes to the base class, which decides whether it reaches the entry.
    return ui::ScreenWindow::eventFilter(watched, e);
}

}  // namespace go::utilities
