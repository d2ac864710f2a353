/*
 * Connects the income search and its browse result to Qt widgets, leaving the rules to
 * IncomeSearch and IncomeBrowse. In the dialog, typing goes to edit(), losing focus to leave() and
 * the buttons to ok() or cancel(); after() then either closes the dialog or copies the search's
 * texts and focus back into the entries. m_drawing is set during such copying so that the entries'
 * own signals are not taken for typing. In the browse screen the grid reads through BrowseSource,
 * row changes go back through highlight(), and finish() hands a record number to the callback
 * before leaving.
 */
#include "income/income_search_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "income/income_fields.h"
#include "platform/ui/qt_text.h"

namespace go::income {
namespace {

QLabel* label(QWidget* parent, std::string_view utf8) {
    return new QLabel(ui::fromUtf8(utf8), parent);
}

}  // namespace

IncomeSearchDialog::IncomeSearchDialog(IncomeSearch& search, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8("查詢作業"), parent), m_search(search) {
    removeCloseButton();
    setObjectName("insear");
    const std::string dateMask =
        search.dateForm() == forms::DateForm::TwoDigitYear ? "99/99/99" : "999/99/99";
    // Makes the entry for one search field and files it in m_entries under the field name, which
    // is also the key for the search's text(), edit() and leave().
    auto make = [&](const std::string& field, const std::string& mask, bool chinese) {
        auto* e = new ui::MaskedEntry(ui::EntryMask(mask), this);
        e->setObjectName(QString::fromStdString(field));
        e->setInputMethodOn(chinese);
        // Filled before valueEdited is connected, so the starting text is not reported to the
        // search as an edit.
        e->setStoredValue(search.text(field));
        e->installEventFilter(this);
        // field and e are captured by value because make's parameters are gone by the time the
        // signal fires.
        connect(e, &ui::MaskedEntry::valueEdited, this, [this, field, e] {
            if (!m_drawing) m_search.edit(field, e->storedValue());
        });
        if (!chinese) e->setMaximumWidth(e->sizeHint().width());
        m_entries[field] = e;
        return e;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(this, search.payerCaption()), 0, 0);
    grid->addWidget(make("company", std::string(60, 'X'), true), 0, 1, 1, 3);
    QLabel* indxCaption = label(this, "會員編號");
    grid->addWidget(indxCaption, 1, 0);
    grid->addWidget(make("indx", "!!!!", false), 1, 1);
    // Caption and entry are hidden together. The hidden entry stays in m_entries, so after() keeps
    // refreshing it.
    indxCaption->setVisible(search.indxShown());
    m_entries["indx"]->setVisible(search.indxShown());
    grid->addWidget(label(this, "收款日期"), 2, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(make("from", dateMask, false));
    range->addWidget(label(this, "到"));
    range->addWidget(make("to", dateMask, false));
    range->addStretch();
    grid->addLayout(range, 2, 1, 1, 3);
    grid->addWidget(label(this, "收據號碼"), 3, 0);
    grid->addWidget(make("ino", "9999999999", false), 3, 1);
    m_entries["company"]->setMinimumWidth(320);

    auto* ok = new QPushButton(ui::fromUtf8("確定"), this);
    auto* cancel = new QPushButton(ui::fromUtf8("取消"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an entry would
    // then press one of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &IncomeSearchDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_search.cancel();
        after();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
}

ui::MaskedEntry* IncomeSearchDialog::entry(const std::string& field) const {
    auto it = m_entries.find(field);
    return it == m_entries.end() ? nullptr : it->second;
}

void IncomeSearchDialog::confirm() {
    m_search.ok();
    after();
}

// Follows ok(), cancel() and a refused leave(). A closed search ends the dialog with accept()
// whichever button was used, so the dialog's result code does not tell OK from cancel.
void IncomeSearchDialog::after() {
    if (m_search.closed()) {
        accept();
        return;
    }
    m_drawing = true;
    for (auto& [field, e] : m_entries)
        if (e->storedValue() != m_search.text(field)) e->setStoredValue(m_search.text(field));
    m_drawing = false;
    // Stays out of the way when focus() names no entry, as entry() then gives null.
    if (ui::MaskedEntry* e = entry(m_search.focus())) e->setFocus();
}

// Reports an entry's loss of focus to the search. A refusal or a closed search goes through
// after(), which redraws the entries and moves the focus; otherwise just the left entry is
// redrawn, since leave() may have changed its text. The event is passed on to the base class in
// either case.
bool IncomeSearchDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !m_drawing && !m_search.closed()) {
        for (auto& [field, entry] : m_entries) {
            if (entry != watched) continue;
            const std::string f = field;  // the map may be redrawn below
            const bool ok = m_search.leave(f);
            if (!ok || m_search.closed()) {
                after();
            } else {
                m_drawing = true;
                entry->setStoredValue(m_search.text(f));
                m_drawing = false;
            }
            break;
        }
    }
    return ui::ModalDialog::eventFilter(watched, e);
}

// The index must lie within columns(), as it is not checked here. Fields with digits > 0 are
// right-aligned as amounts; a field unknown to findIncomeField is treated as text and
// left-aligned.
ui::ColumnInfo BrowseSource::column(int index) const {
    const BrowseColumn& c = m_browse.columns()[static_cast<size_t>(index)];
    const IncomeField* f = findIncomeField(c.field);
    const bool amount = f != nullptr && f->digits > 0;
    size_t width = c.field == "company" ? 24 : c.field == "note" ? 20 : amount ? 10 : 10;
    return {c.header, width, amount ? ui::CellAlign::Right : ui::CellAlign::Left};
}

// m_source keeps a reference to the member m_browse, not to the parameter, so m_browse must stay
// declared before it. The base class reads the variant from the parameter before that is moved
// from.
IncomeBrowseView::IncomeBrowseView(IncomeBrowse browse, std::function<void(uint32_t)> finish,
                                   std::shared_ptr<void> keepAlive, QWidget* parent)
    : ui::ScreenWindow(browse.variant() == BrowseVariant::Full ? "ibrow1" : "ibrow2",
                       ui::fromUtf8("收入帳資料瀏覽"), parent),
      m_browse(std::move(browse)),
      m_source(m_browse),
      m_finish(std::move(finish)),
      m_keepAlive(std::move(keepAlive)) {
    auto* top = new QVBoxLayout(this);
    m_grid = new ui::Grid(this);
    m_grid->setSource(&m_source);
    m_grid->setCurrentRow(0);
    // Connected after row 0 is selected, so that first selection does not call highlight(). A grid
    // without a current row may report -1, which is clamped to 0 before the cast to size_t.
    connect(m_grid, &ui::Grid::currentRowChanged, this,
            [this](int row) { m_browse.highlight(static_cast<size_t>(std::max(row, 0))); });
    top->addWidget(m_grid);
    auto* end = new QPushButton(ui::fromUtf8("結束瀏覽"), this);
    end->setObjectName("endBrowse");
    connect(end, &QPushButton::clicked, this, &IncomeBrowseView::finish);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(end);
    row->addStretch();
    top->addLayout(row);
    // The work area keeps a screen at its size hint; the grid wants room for its columns.
    setMinimumSize(m_browse.variant() == BrowseVariant::Full ? QSize(960, 440) : QSize(960, 600));
}

void IncomeBrowseView::finish() {
    // The callback runs before leave(), while the screen and what m_keepAlive holds still exist.
    // An empty callback is skipped, since calling it would throw.
    if (m_finish) m_finish(m_browse.finish());
    leave();
}

}  // namespace go::income
