/*
 * Builds the window over a ReplaceScreen it owns. Each edit of an entry is copied into the screen
 * at once, so confirming works on the screen's texts and does not read the widgets. Both buttons
 * end in leave(), the confirm button only when the screen asks to close.
 */
#include "address_tools/replace_screen_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/masked_entry.h"
#include "platform/ui/qt_text.h"

namespace go::address_tools {

// The base class is initialised first, while `screen` still holds the object; then m_screen takes
// it over. The body must use m_screen, since `screen` is null by then.
ReplaceScreenView::ReplaceScreenView(std::unique_ptr<ReplaceScreen> screen, QWidget* parent)
    : ui::ScreenWindow(screen->screenId(), ui::fromUtf8(screen->caption()), parent),
      m_screen(std::move(screen)) {
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto field = [&](int row, const char* label, const char* name) {
        auto* e = new ui::MaskedEntry(ui::EntryMask::text(ReplaceScreen::kTextWidth), this);
        e->setObjectName(name);
        e->setInputMethodOn(true);
        grid->addWidget(new QLabel(ui::fromUtf8(label), this), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    m_old = field(0, m_screen->oldLabel(), ReplaceScreen::kOldField);
    m_new = field(1, m_screen->newLabel(), ReplaceScreen::kNewField);
    top->addLayout(grid);
    connect(m_old, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen->editOld(m_old->storedValue()); });
    connect(m_new, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen->editNew(m_new->storedValue()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_confirm = new QPushButton(ui::fromUtf8(ReplaceScreen::kConfirm), this);
    m_confirm->setObjectName("confirm");
    auto* cancel = new QPushButton(ui::fromUtf8(ReplaceScreen::kCancel), this);
    cancel->setObjectName("cancel");
    for (QPushButton* b : {m_confirm, cancel}) {
        b->setMinimumSize(100, 36);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_screen->confirm();
        // The request stays unset when a text was blank or no change was made, and the window then
        // remains for another try.
        if (m_screen->closeRequested()) leave();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_screen->cancel();
        leave();
    });
}

}  // namespace go::address_tools
