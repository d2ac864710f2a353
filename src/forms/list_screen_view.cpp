/*
 * Lays out a list screen in Qt and keeps its widgets in step with a ListCycle, which holds the
 * real state. A button press or a newly chosen row goes to the cycle first, then redraw() copies
 * rows, values and enabled states back into the widgets. While redraw() runs, m_redrawing is set,
 * so the signals its own updates raise are not taken for user input.
 */
#include "forms/list_screen_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/entry_keys_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::forms {

using forms::Button;

ListScreenView::ListScreenView(QString id, QString caption, forms::ListCycle& cycle,
                               std::vector<ListField> fields, std::vector<Button> buttons,
                               std::shared_ptr<void> keepAlive, QWidget* parent)
    : ui::ScreenWindow(std::move(id), std::move(caption), parent),
      m_cycle(cycle),
      m_keepAlive(std::move(keepAlive)) {
    auto* top = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setMinimumSize(360, 320);
    top->addWidget(m_list, 1);

    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    int row = 0;
    for (ListField& f : fields) {
        form->addWidget(new QLabel(ui::fromUtf8(f.caption), this), row, 0);
        auto* e = new ui::MaskedEntry(f.mask, this);
        e->installEventFilter(this);
        e->setObjectName(QString::fromStdString(f.field));
        e->setInputMethodOn(f.chinese);
        form->addWidget(e, row, 1);
        m_entries[f.field] = e;
        const std::string name = f.field;
        // The lambda keeps its own copy of the field name, as `f` ends with the loop. Typing
        // passes the value on without a redraw, so the entry is not overwritten while the user is
        // in it; the list text catches up at the next redraw().
        connect(e, &ui::MaskedEntry::valueEdited, this, [this, name, e] {
            if (!m_redrawing) m_cycle.edit(name, e->storedValue());
        });
        ++row;
    }
    right->addLayout(form);
    right->addStretch();
    auto* grid = new QGridLayout;
    int i = 0;
    for (Button b : buttons) {
        QPushButton* p = b == Button::Return ? makeReturnButton() : new QPushButton(this);
        p->setText(ui::fromUtf8(forms::buttonText(b)));
        p->setAutoDefault(false);
        grid->addWidget(p, i / 2, i % 2);
        m_buttons[b] = p;
        // The Return button comes from makeReturnButton() and is kept out of run(), so pressing it
        // does not go through the cycle here.
        if (b != Button::Return) connect(p, &QPushButton::clicked, this, [this, b] { run(b); });
        ++i;
    }
    right->addLayout(grid);
    top->addLayout(right);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int r) {
        // Qt reports row -1 when the list has no current item, which is no choice by the user.
        if (m_redrawing || r < 0) return;
        m_cycle.choose(r);
        redraw();
    });
    bindEscapeToCancel(
        this, [this] { return m_cycle.mode() == Mode::Edit; }, [this] { run(Button::Cancel); });
    redraw();
}

bool ListScreenView::eventFilter(QObject* watched, QEvent* e) {
    if (enterMovesOn(watched, e)) return true;
    return ui::ScreenWindow::eventFilter(watched, e);
}

void ListScreenView::run(Button b) {
    m_cycle.press(b);
    redraw();
    applyFocus();
}

// Falls back to the Append button when the cycle's focus names no entry field. Runs after
// redraw(), because a disabled widget can't take the focus.
void ListScreenView::applyFocus() {
    if (auto it = m_entries.find(m_cycle.focus()); it != m_entries.end())
        it->second->setFocus();
    else if (auto b = m_buttons.find(Button::Append); b != m_buttons.end())
        b->second->setFocus();
}

void ListScreenView::redraw() {
    m_redrawing = true;
    const auto& entries = m_cycle.entries();
    // Items are rebuilt only when the number of rows changed; otherwise their texts are replaced
    // in place, which keeps the items. Either way item r stands for entries()[r], which is what
    // lets a clicked row number go straight to choose().
    if (m_list->count() != static_cast<int>(entries.size())) {
        m_list->clear();
        for (const auto& e : entries) m_list->addItem(ui::fromBig5(text::rtrim(e.text)));
    } else {
        for (size_t r = 0; r < entries.size(); ++r)
            m_list->item(static_cast<int>(r))->setText(ui::fromBig5(text::rtrim(entries[r].text)));
    }
    // This can raise currentRowChanged; without the m_redrawing guard it would call choose() and
    // start another redraw from inside this one.
    m_list->setCurrentRow(m_cycle.currentIndex());
    m_list->setEnabled(m_cycle.listEnabled());
    for (auto& [field, e] : m_entries) {
        e->setStoredValue(m_cycle.shown(field));
        e->setEnabled(m_cycle.fieldEnabled(field));
    }
    for (auto& [b, p] : m_buttons) {
        p->setVisible(m_cycle.visible(b));
        p->setEnabled(m_cycle.enabled(b));
    }
    m_redrawing = false;
}

}  // namespace go::forms
