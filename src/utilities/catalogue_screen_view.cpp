/*
 * Shows the catalogue screen and passes what the user does to its controller. The controller holds
 * the state: each handler calls it and then redraw() copies everything back into the widgets.
 * Because filling the widgets fires the same signals as the user does, m_redrawing is set during a
 * redraw and the handlers ignore signals while it is on. The entries are keyed by field name, the
 * same names the controller uses for values, enabling and focus.
 */
#include "utilities/catalogue_screen_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/entry_keys_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"
#include "utilities/hot_key_screen.h"

namespace go::utilities {

CatalogueScreenView::CatalogueScreenView(CatalogueScreen& screen, std::shared_ptr<void> keepAlive,
                                         QWidget* parent)
    : ui::ScreenWindow("citem", ui::fromUtf8("公會名稱建立作業"), parent),
      m_screen(screen),
      m_keepAlive(std::move(keepAlive)) {
    auto* top = new QHBoxLayout(this);

    auto* lists = new QVBoxLayout;
    m_kinds = new QTableWidget(0, 2, this);
    m_kinds->setHorizontalHeaderLabels({ui::fromUtf8("編號"), ui::fromUtf8("總會名稱")});
    m_kinds->verticalHeader()->hide();
    m_kinds->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_kinds->setSelectionMode(QAbstractItemView::SingleSelection);
    m_kinds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kinds->horizontalHeader()->setStretchLastSection(true);
    m_kinds->setMinimumWidth(320);
    m_kinds->setMaximumHeight(150);
    m_associations = new QListWidget(this);
    m_associations->setMinimumHeight(180);
    lists->addWidget(m_kinds);
    lists->addWidget(m_associations);
    top->addLayout(lists);

    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    m_kindNo = new QLabel(this);
    m_kindName = new QLabel(this);
    m_kindNo->setFrameShape(QFrame::StyledPanel);
    m_kindName->setFrameShape(QFrame::StyledPanel);
    form->addWidget(new QLabel(ui::fromUtf8("編　　號"), this), 0, 0);
    form->addWidget(m_kindNo, 0, 1);
    form->addWidget(new QLabel(ui::fromUtf8("總會名稱"), this), 1, 0);
    form->addWidget(m_kindName, 1, 1, 1, 2);
    form->addWidget(new QLabel(ui::fromUtf8("分會名稱"), this), 2, 0);
    auto* name = new ui::MaskedEntry(ui::EntryMask::text(40), this);
    name->setInputMethodOn(true);
    form->addWidget(name, 2, 1, 1, 2);
    m_entries["item_name"] = name;
    // Rows 0 to 2 hold the kind's number, the kind's name and the association's name, so the
    // amounts start at row 3 and take one row each.
    int row = 3;
    for (const auto& f : HotKeyScreen::amountFields()) {
        form->addWidget(new QLabel(ui::fromUtf8(HotKeyScreen::keyLabel(f)), this), row, 0);
        auto* e = new ui::MaskedEntry(ui::EntryMask(HotKeyScreen::maskOf(f)), this);
        e->setMaximumWidth(e->sizeHint().width());
        form->addWidget(e, row, 1, Qt::AlignLeft);
        form->addWidget(new QLabel(ui::fromUtf8("元"), this), row, 2);
        m_entries[f] = e;
        ++row;
    }
    right->addLayout(form);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    for (forms::Button b : {forms::Button::Append, forms::Button::Modify, forms::Button::Save,
                            forms::Button::Cancel, forms::Button::Delete, forms::Button::Return}) {
        // The return button comes from the window base class and is not connected to run(), so it
        // does not pass through the controller's press(). It is still kept in m_buttons, so
        // redraw() sets its enabled state with the others.
        QPushButton* p = b == forms::Button::Return ? makeReturnButton() : new QPushButton(this);
        p->setText(ui::fromUtf8(forms::buttonText(b)));
        // Keeps Enter from pressing a button that happens to have the focus by the dialog rules
        // for default buttons.
        p->setAutoDefault(false);
        buttons->addWidget(p);
        m_buttons[b] = p;
        if (b != forms::Button::Return)
            connect(p, &QPushButton::clicked, this, [this, b] { run(b); });
    }
    right->addLayout(buttons);
    top->addLayout(right);

    for (auto& [field, e] : m_entries) {
        e->installEventFilter(this);
        const std::string f = field;
        // Each keystroke that changes the value goes to the controller at once, so it already
        // holds the current text when Save is pressed.
        connect(e, &ui::MaskedEntry::valueEdited, this, [this, f, e] {
            if (!m_redrawing) m_screen.edit(f, e->storedValue());
        });
    }
    // Row -1 means that no cell is current, as happens when the list is emptied, and is no choice
    // of the user. After a real choice the redraw also refills the association list, since the new
    // kind has other associations.
    connect(m_kinds, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        if (m_redrawing || r < 0) return;
        m_screen.chooseKind(r);
        redraw();
    });
    connect(m_associations, &QListWidget::currentRowChanged, this, [this](int r) {
        if (m_redrawing || r < 0) return;
        m_screen.choose(r);
        redraw();
    });
    // Escape acts as the Cancel button, but only during an edit; while browsing the condition is
    // false and the key is not taken for that.
    forms::bindEscapeToCancel(
        this, [this] { return m_screen.mode() == forms::Mode::Edit; },
        [this] { run(forms::Button::Cancel); });
    // The widgets are empty until now; this first redraw fills them, so the controller should be
    // opened before the view is built.
    redraw();
}

bool CatalogueScreenView::eventFilter(QObject* watched, QEvent* e) {
    // Returning true ends the event here, so an Enter that has moved the focus on does not reach
    // the entry as well.
    if (forms::enterMovesOn(watched, e)) return true;
    return ui::ScreenWindow::eventFilter(watched, e);
}

void CatalogueScreenView::run(forms::Button b) {
    // The order matters: press() changes the state, redraw() enables the fields that belong to it,
    // and only then can the focus be set, since Qt does not give it to a disabled widget.
    m_screen.press(b);
    redraw();
    focusFromController();
}

void CatalogueScreenView::focusFromController() {
    const std::string& f = m_screen.focus();
    // When the controller names no entry of this view, the focus goes to the Append button.
    if (auto it = m_entries.find(f); it != m_entries.end())
        it->second->setFocus();
    else
        m_buttons[forms::Button::Append]->setFocus();
}

void CatalogueScreenView::redraw() {
    // Without this flag, setting the current cell or row below would call chooseKind() or
    // choose(), which would redraw again from inside this redraw.
    m_redrawing = true;
    const auto& kinds = m_screen.kindList();
    m_kinds->setRowCount(static_cast<int>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // redraws do not pile up items.
        m_kinds->setItem(static_cast<int>(i), 0,
                         new QTableWidgetItem(ui::fromBig5(kinds[i].itemNo)));
        m_kinds->setItem(static_cast<int>(i), 1,
                         new QTableWidgetItem(ui::fromBig5(text::trim(kinds[i].itemName))));
    }
    // With no kinds the index is -1, which leaves no cell current; the two labels below then keep
    // their text.
    m_kinds->setCurrentCell(m_screen.currentKind(), 0);
    m_kinds->setEnabled(m_screen.kindListEnabled());
    if (m_screen.currentKind() >= 0) {
        const data::KindRow& k = kinds[static_cast<size_t>(m_screen.currentKind())];
        m_kindNo->setText(ui::fromBig5(k.itemNo));
        m_kindName->setText(ui::fromBig5(text::trim(k.itemName)));
    }
    m_associations->clear();
    for (const auto& e : m_screen.entries())
        m_associations->addItem(ui::fromBig5(text::trim(e.text)));
    m_associations->setCurrentRow(m_screen.currentIndex());
    m_associations->setEnabled(m_screen.listEnabled());
    for (auto& [field, e] : m_entries) {
        std::string v = m_screen.shown(field);
        if (field != "item_name") v = text::trim(v);  // amounts edit from their first digit
        e->setStoredValue(v);
        e->setEnabled(m_screen.fieldEnabled(field));
    }
    for (auto& [b, p] : m_buttons) p->setEnabled(m_screen.enabled(b));
    // Cleared only after every widget is filled, since setting the entries may signal as well.
    m_redrawing = false;
}

}  // namespace go::utilities
