/*
 * Builds the income window and keeps it in step with the IncomeScreen controller held in the
 * shared parts. The constructor lays out the panels, wires the entries and buttons, and finishes
 * with a first redraw. Typed values, focus changes and hot keys go to the controller, and the
 * widgets are then painted again from its state, so what the controller decides replaces what was
 * typed. The member pick list follows the same state through drawPick. A search runs as an object
 * of its own, and actOn turns its outcome into a move of this screen or a separate browse window.
 */
#include "income/income_screen_view.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/number_text.h"
#include "income/income_fields.h"
#include "income/income_search_view.h"
#include "members/fee_year_panel_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/clipboard_menu.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_text.h"

namespace go::income {
namespace {

using forms::Button;

QLabel* label(QWidget* parent, std::string_view utf8) {
    return new QLabel(ui::fromUtf8(utf8), parent);
}

}  // namespace

// The walk starts at the widget itself, so a sub-window passed in finds its own area. The nearest
// enclosing sub-window decides; without one the result is nullptr and callers fall back to a plain
// window.
QMdiArea* areaOf(QWidget* w) {
    for (QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->mdiArea();
    return nullptr;
}

// The first two columns trade places with the list's order while the address stays third. In name
// order `number` is 1, so index 0 gets the payer caption and index 1 the membership number. cell()
// must follow the same arrangement, or the headers stand over the wrong data.
ui::ColumnInfo PickSource::column(int index) const {
    const bool byNumber = m_screen.pickList().order() == PickOrder::Number;
    const int number = byNumber ? 0 : 1;
    if (index == number) return {"會籍編號", 6, ui::CellAlign::Left};
    if (index == 2) return {"地址", 34, ui::CellAlign::Left};
    return {m_screen.payerCaption(), 12, ui::CellAlign::Left};
}

int PickSource::rowCount() const {
    return static_cast<int>(m_screen.pickList().size());
}

std::string PickSource::cell(int row, int column) const {
    const MemberPickList& list = m_screen.pickList();
    const PickEntry& e = list.at(static_cast<size_t>(row));
    if (column == 2) return e.addr;
    const bool byNumber = list.order() == PickOrder::Number;
    // Column 0 holds the sort key and column 1 the other value. In number order column 0 compares
    // true == true and gives the number; in name order it compares true == false and gives the
    // name, while column 1 compares false == false and gives the number.
    return (column == 0) == byNumber ? e.indx : e.name;
}

// The base class is initialised first, so it reads the screen from `parts` before the pointer is
// moved. After that only m_parts may be used, which is why m_screen is taken from it. m_screen and
// m_pickSource hold references into the parts, so they depend on m_parts being declared before
// them.
IncomeScreenView::IncomeScreenView(std::shared_ptr<IncomeScreenParts> parts, QWidget* parent)
    : forms::RecordScreenView("income_m", ui::fromUtf8("收入帳維護作業"), *parts->screen, parent),
      m_parts(std::move(parts)),
      m_screen(*m_parts->screen),
      m_pickSource(m_screen) {
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildReceipt());
    left->addWidget(buildAmounts());
    left->addWidget(buildInsurance());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildFees());
    right->addWidget(buildLegend());
    right->addStretch();
    columns->addLayout(left, 3);
    columns->addLayout(right, 1);
    top->addLayout(columns);
    top->addWidget(buttonBar());

    connect(button(Button::Search), &QPushButton::clicked, this, &IncomeScreenView::search);
    // The button itself takes the focus when it is clicked, so each click ends by giving it back
    // to the field the controller wants. Buttons this screen lacks come back as nullptr and are
    // skipped.
    for (Button b : forms::allButtons()) {
        if (QPushButton* p = button(b))
            connect(p, &QPushButton::clicked, this, [this] { applyFocus(); });
    }
    m_pickList = new ui::PickList(this);
    m_pickList->setObjectName("pick");
    m_pickList->setSource(&m_pickSource);
    // A row of -1 would turn into a huge index when cast to size_t, so it is raised to 0, the
    // first entry.
    connect(m_pickList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pick(static_cast<size_t>(std::max(row, 0)));
        after();
    });
    // This comes last because redrawExtra uses the panels, the fee list, the year entry and the
    // pick list without checking them for null.
    redraw();
}

// The field must exist in the income field table, since the lookup result is used unchecked. The
// label is remembered by field name so that redrawExtra can show and hide it together with its
// entry; its parent widget owns it.
QLabel* IncomeScreenView::caption(const std::string& field, QWidget* parent) {
    QLabel* l = label(parent, findIncomeField(field)->caption);
    m_captions[field] = l;
    return l;
}

// Creates the entry for one field of the income table, taking mask, input method and layout from
// the field's description. An unknown name is not allowed here, as the description is used
// unchecked. The object name is the field name.
ui::MaskedEntry* IncomeScreenView::addEntry(const std::string& field, QWidget* parent) {
    const IncomeField* f = findIncomeField(field);
    auto* e = new ui::MaskedEntry(ui::EntryMask(f->mask), parent);
    e->setObjectName(QString::fromStdString(field));
    e->setInputMethodOn(f->chinese);
    if (f->chinese) ui::attachClipboardMenu(e);
    // Bound first, so the controller has the typed value before the redraws below run.
    bindField(field, e);
    // Fields with digits are the amounts: they are right-aligned, capped at the width of eleven
    // nines, and each edit compares all amounts with the controller again. The two fields that can
    // open the pick list redraw that list instead.
    if (f->digits > 0) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(11, '9')));
        connect(e, &ui::MaskedEntry::valueEdited, this, [this] { amountsEdited(); });
    } else if (field == "indx" || field == "company") {
        connect(e, &ui::MaskedEntry::valueEdited, this, [this] { drawPick(); });
    }
    return e;
}

QWidget* IncomeScreenView::buildReceipt() {
    auto* g = new QWidget(this);
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption("date", g), 0, 0);
    grid->addWidget(addEntry("date", g), 0, 1, Qt::AlignLeft);
    grid->addWidget(caption("ino", g), 0, 2);
    grid->addWidget(addEntry("ino", g), 0, 3, Qt::AlignLeft);
    grid->addWidget(caption("indx", g), 1, 0);
    grid->addWidget(addEntry("indx", g), 1, 1, Qt::AlignLeft);
    // This caption is kept apart as well because its text comes from the controller and can
    // change, whereas the other captions keep the text of the field table.
    m_payerCaption = caption("company", g);
    grid->addWidget(m_payerCaption, 2, 0);
    grid->addWidget(addEntry("company", g), 2, 1, 1, 3);
    grid->addWidget(caption("note", g), 3, 0);
    grid->addWidget(addEntry("note", g), 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    return g;
}

QWidget* IncomeScreenView::buildAmounts() {
    auto* g = new QGroupBox(ui::fromUtf8("收入金額"), this);
    auto* grid = new QGridLayout(g);
    // Each pair is one grid row: side 0 fills columns 0 and 1, side 1 fills columns 2 and 3. The
    // nullptr leaves the left half of the last row empty, so the total stands under the right-hand
    // amounts.
    const char* layout[][2] = {
        {"in1", "in12"}, {"in2", "in13"}, {"in3", "in7"}, {"in4", "in11"}, {nullptr, "total"}};
    int row = 0;
    for (const auto& pair : layout) {
        for (int side = 0; side < 2; ++side) {
            if (pair[side] == nullptr) continue;
            grid->addWidget(caption(pair[side], g), row, side * 2);
            grid->addWidget(addEntry(pair[side], g), row, side * 2 + 1);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return g;
}

// The three premiums share one group box, so redrawExtra can hide or disable them in a single
// step. The counter advances twice per field, placing caption and entry side by side: columns 0
// and 1, 2 and 3, 4 and 5.
QWidget* IncomeScreenView::buildInsurance() {
    auto* g = new QGroupBox(ui::fromUtf8("保險費"), this);
    auto* grid = new QGridLayout(g);
    int column = 0;
    for (const char* f : {"in8", "in9", "in10"}) {
        grid->addWidget(caption(f, g), 0, column++);
        grid->addWidget(addEntry(f, g), 0, column++);
    }
    m_insurance = g;
    return g;
}

QWidget* IncomeScreenView::buildFees() {
    auto* g = new QGroupBox(ui::fromUtf8("年度繳費狀況"), this);
    auto* column = new QVBoxLayout(g);
    m_fees = new QListWidget(g);
    m_fees->setObjectName("fees");
    m_fees->setMaximumHeight(150);
    // The list and the year entry are watched by this view so that eventFilter can offer their
    // events to feePanelEvent before the widgets act on them.
    m_fees->installEventFilter(this);
    column->addWidget(m_fees);
    auto* row = new QHBoxLayout;
    row->addWidget(label(g, "年度"));
    m_year = new ui::MaskedEntry(ui::EntryMask("999"), g);
    m_year->setObjectName("year");
    m_year->setMaximumWidth(m_year->sizeHint().width());
    m_year->installEventFilter(this);
    row->addWidget(m_year);
    row->addStretch();
    column->addLayout(row);
    column->addWidget(label(g, "(Del 刪除所選年度)"));
    // The year is not a field of the income table, so it bypasses addEntry and reports its edits
    // here; fieldOf does not know it, and focusTarget and eventFilter treat it separately.
    connect(m_year, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen.editYear(m_year->storedValue()); });
    m_feePanel = g;
    return g;
}

QWidget* IncomeScreenView::buildLegend() {
    auto* g = new QGroupBox(ui::fromUtf8("[ 快速鍵 ]"), this);
    auto* grid = new QGridLayout(g);
    // Key and amount are offset by two: k = 0 is labelled F2, shows money(0) and is named
    // "money1"; k = 3 is F5 and "money4". The amounts are read once, while the window is built.
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(label(g, "[ F" + std::to_string(k + 2) + " ]"), k, 0);
        QLabel* amount = label(g, data::withThousandsSeparators(m_screen.money(k)));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setObjectName(QString("money%1").arg(k + 1));
        grid->addWidget(amount, k, 1);
    }
    m_legend = g;
    return g;
}

// Reverse lookup from a widget to its field name. Widgets outside the field table, such as the
// year entry, the fee list or a button, give an empty string, which callers take as "no field".
std::string IncomeScreenView::fieldOf(QObject* watched) const {
    for (const IncomeField& f : incomeFields())
        if (fieldWidget(f.name) == watched) return f.name;
    return {};
}

QWidget* IncomeScreenView::focusTarget(const std::string& target) const {
    return target == "year" ? m_year : forms::RecordScreenView::focusTarget(target);
}

void IncomeScreenView::amountsEdited() {
    // The controller may have refused the value or changed the subtotal; the field being typed
    // in keeps its caret unless its value was put back.
    for (const IncomeField& f : incomeFields()) {
        // Text fields have no digits and are left alone; only amounts are compared.
        if (f.digits == 0) continue;
        ui::MaskedEntry* e = entry(f.name);
        const std::string want = m_screen.shown(f.name);
        // Both sides are trimmed, so a difference in padding alone does not rewrite the entry and
        // move its caret.
        if (e != nullptr && text::trim(e->storedValue()) != text::trim(want))
            e->setStoredValue(want);
    }
    // The focus moves only when the controller names a field other than the one holding it; an
    // empty name means it has no wish.
    if (m_screen.focus() != "" && m_screen.focus() != fieldOf(focusWidget())) applyFocus();
}

// Shows, moves or hides the pick list according to the controller. Hiding also forgets the field,
// so the next showing starts with a refresh.
void IncomeScreenView::drawPick() {
    const bool show = m_screen.pickShown() && m_screen.mode() == forms::Mode::Edit;
    if (!show) {
        m_pickList->hide();
        m_pickField.clear();
        return;
    }
    // The controller's focus wins when it is one of the two pick fields; otherwise the widget that
    // has the keyboard focus decides, and that may yield an empty name.
    const std::string field = m_screen.focus() == "indx" || m_screen.focus() == "company"
                                  ? m_screen.focus()
                                  : fieldOf(focusWidget());
    // The rows are reloaded and the list placed again only when it was hidden or belongs to
    // another field. Further typing in the same field just moves the highlight below.
    if (!m_pickList->isVisible() || field != m_pickField) {
        m_pickList->refresh();
        m_pickField = field;
        m_pickList->showBeside(entry(field.empty() ? "company" : field), 10);
    }
    if (auto row = m_screen.highlighted()) {
        m_pickList->setCurrentRow(static_cast<int>(*row));
        m_pickList->scrollTo(m_pickList->model()->index(static_cast<int>(*row), 0));
    }
}

// Paints what this screen adds to the common record screen: visibility of fields and captions, the
// panels, the fee years and the pick list.
void IncomeScreenView::redrawExtra() {
    for (const IncomeField& f : incomeFields()) {
        const bool shown = m_screen.fieldShown(f.name);
        if (QWidget* w = fieldWidget(f.name)) w->setVisible(shown);
        if (auto it = m_captions.find(f.name); it != m_captions.end())
            it->second->setVisible(shown);
    }
    m_payerCaption->setText(ui::fromUtf8(m_screen.payerCaption()));
    m_insurance->setVisible(m_screen.insurancePanelShown());
    m_insurance->setEnabled(m_screen.insurancePanelEnabled());
    m_feePanel->setVisible(m_screen.memberLink());

    const auto& years = m_screen.feeYears();
    // The row must be read before clear(), which drops the selection.
    const int selected = m_fees->currentRow();
    m_fees->clear();
    for (const members::FeeYear& y : years) m_fees->addItem(ui::fromBig5(text::trim(y.year)));
    // The old position is kept as far as the new list allows: with row 4 selected and four years
    // left it becomes 3, and no selection (-1) becomes 0. An empty list is skipped because clamp
    // needs an upper bound that is not below the lower one.
    if (!years.empty()) m_fees->setCurrentRow(std::clamp(selected, 0, m_fees->count() - 1));
    m_year->setStoredValue(m_screen.yearText());
    m_year->setEnabled(m_screen.yearEnabled());
    drawPick();
}

// The search keeps references to the store and the dialogs, so it must not outlive the parts.
IncomeSearch IncomeScreenView::newSearch() const {
    return IncomeSearch(*m_parts->store, *m_parts->dialogs, *m_parts->clock, m_screen.kind());
}

// The dialog works on `s`, which is declared first and so outlives it. The result of exec() is not
// needed, because the outcome is read from the search itself.
void IncomeScreenView::search() {
    IncomeSearch s = newSearch();
    IncomeSearchDialog dialog(s, this);
    dialog.exec();
    (void)actOn(s);
}

// Call this once per search: a browse result is moved out of it. A search that was cancelled, or
// given up after finding nothing, has neither outcome and returns nullptr.
ui::ScreenWindow* IncomeScreenView::actOn(IncomeSearch& s) {
    if (auto rec = s.moveTo()) {
        (void)m_screen.moveFromOutside(*rec);
        redraw();
        return nullptr;
    }
    if (!s.browse()) return nullptr;
    // The browse window can stay open after this view is closed, so its callback holds both
    // weakly: the controller moves if the parts still live, and the view redraws only if it still
    // exists.
    std::weak_ptr<IncomeScreenParts> parts = m_parts;
    QPointer<IncomeScreenView> view(this);
    auto* browse = new IncomeBrowseView(
        std::move(*s.browse()),
        [parts, view](uint32_t rec) {
            if (auto p = parts.lock()) (void)p->screen->moveFromOutside(rec);
            if (view) view->redraw();
        },
        m_parts);
    if (QMdiArea* area = areaOf(this)) {
        QMdiSubWindow* sub = ui::openScreen(area, browse);
        if (browse->screenId() == "ibrow2") sub->showMaximized();
    } else {
        // Outside a work area no sub-window owns the browse screen and it was given no parent, so
        // it has to delete itself on closing.
        browse->setAttribute(Qt::WA_DeleteOnClose);
        browse->show();
    }
    return browse;
}

// Handles events in a fixed order: the controller learns that the year gained the focus, the fee
// panel gets its say, then the income fields, and what is left goes to the base class. Returning
// true stops the event before the widget sees it.
bool IncomeScreenView::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_year && e->type() == QEvent::FocusIn) {
        m_screen.focusEntered("year");
        drawPick();
    }
    switch (members::feePanelEvent(
        m_screen, watched, e, m_year, m_fees, [this] { redraw(); }, [this] { applyFocus(); })) {
        case members::FeePanelEvent::Taken:
            return true;
        case members::FeePanelEvent::PassOn:
            return forms::RecordScreenView::eventFilter(watched, e);
        case members::FeePanelEvent::NotThePanel:
            break;
    }
    // Reached only for events that are not the fee panel's.
    const std::string field = fieldOf(watched);
    if (!field.empty()) {
        if (e->type() == QEvent::FocusIn) {
            m_screen.focusEntered(field);
            drawPick();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            std::optional<IncomeKey> key;
            switch (k->key()) {
                case Qt::Key_F2:
                    key = IncomeKey::F2;
                    break;
                case Qt::Key_F3:
                    key = IncomeKey::F3;
                    break;
                case Qt::Key_F4:
                    key = IncomeKey::F4;
                    break;
                case Qt::Key_F5:
                    key = IncomeKey::F5;
                    break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    key = IncomeKey::Enter;
                    break;
                case Qt::Key_Tab:
                    key = IncomeKey::Tab;
                    break;
                case Qt::Key_Up:
                    key = IncomeKey::Up;
                    break;
                case Qt::Key_Down:
                    key = IncomeKey::Down;
                    break;
                default:
                    break;
            }
            // A key the controller uses is consumed here, so Tab or Enter does not also act on the
            // widget. A key it declines still redraws the pick list, then continues to the base
            // filter like any unmapped key.
            if (key && m_screen.key(field, *key)) {
                after();
                return true;
            }
            if (key) drawPick();
        }
    }
    return forms::RecordScreenView::eventFilter(watched, e);
}

}  // namespace go::income
