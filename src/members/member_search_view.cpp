/*
 * Qt dialogs for the member search and the change query, and the printer that shows a preview. The
 * widgets keep no rules of their own: an edit, click or focus change calls the controller, and
 * after() then brings the widgets in line with the controller's state or closes the dialog.
 * Entries are kept in a map by field, which is how the controller's focus field is turned into a
 * widget. The dialogs share ownership of the parts they are opened with, so controller, tables and
 * printer last as long as the window.
 */
#include "members/member_search_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/report_writer/report_writer.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/ui/grid.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/table_source.h"

namespace go::members {

using Field = MemberSearchScreen::Field;

Status PreviewPrinter::print(const PrintRequest& request) {
    // The run owns the input that the preview reads, so it is held here until the preview returns.
    Result<std::unique_ptr<LayoutRun>> run =
        prepareRun(FileSystem::real(), m_dir, request, m_clock);
    if (!run) return run.status();
    Result<report::PrintResult> shown =
        report::printWithPreview((*run)->input, QString::fromStdString(request.layout), m_parent);
    return shown ? Status::ok() : shown.status();
}

MemberSearchDialog::MemberSearchDialog(std::shared_ptr<SearchParts> parts, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8(MemberSearchScreen::kCaption), parent),
      m_parts(std::move(parts)) {
    removeCloseButton();
    MemberSearchScreen& s = controller();
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // An empty mask gives a free text entry limited to the field's byte width. The explicit masks
    // below have as many characters as width() gives bytes, for example four for the numbers and
    // ten for the identity number, so setText() cuts nothing off.
    auto makeEntry = [&](Field f, const std::string& mask) {
        auto* e = new ui::MaskedEntry(
            mask.empty() ? ui::EntryMask::text(s.width(f)) : ui::EntryMask(mask), this);
        m_entries[f] = e;
        // The field and the entry are captured by value because this handler runs long after
        // makeEntry() has returned.
        connect(e, &ui::MaskedEntry::valueEdited, this,
                [this, f, e] { controller().setText(f, e->storedValue()); });
        // The filter lets the dialog see focus and key events of the entry, which eventFilter()
        // turns into leave(), enter() and enterKey().
        e->installEventFilter(this);
        return e;
    };
    int row = 0;
    auto addRow = [&](const char* caption, QWidget* w) {
        // The label uses the row as it stands and the widget beside it then moves the count on, so
        // the two calls must keep this order.
        grid->addWidget(new QLabel(ui::fromUtf8(caption), this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    auto* range = new QWidget(this);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(makeEntry(Field::fromNumber, "9999"));
    rangeLayout->addWidget(new QLabel(ui::fromUtf8("到"), this));
    rangeLayout->addWidget(makeEntry(Field::toNumber, "9999"));
    rangeLayout->addStretch();
    addRow("會籍編號", range);
    addRow("姓    名", makeEntry(Field::name, ""));
    addRow("通訊地址", makeEntry(Field::addr, ""));
    addRow("身 分 證", makeEntry(Field::id, "!999999999"));
    addRow("畢業學校", makeEntry(Field::grad, ""));
    addRow("商號名稱", makeEntry(Field::bname, ""));
    addRow("業　　別", makeEntry(Field::bsep, ""));
    addRow("執業地址", makeEntry(Field::baddr, ""));
    addRow("職　　稱", makeEntry(Field::oname1, ""));
    addRow("證書字號", makeEntry(Field::bidno, "999999999999"));

    auto* flags = new QHBoxLayout;
    auto* representatives = new QCheckBox(ui::fromUtf8("會員代表"), this);
    m_male = new QCheckBox(ui::fromUtf8("男"), this);
    m_female = new QCheckBox(ui::fromUtf8("女"), this);
    // Both are ticked before the signals are connected, so the controller is not told. The
    // criteria have to start with both on as well, or the boxes would show something else than the
    // search uses.
    m_male->setChecked(true);
    m_female->setChecked(true);
    connect(representatives, &QCheckBox::toggled, this,
            [this](bool on) { controller().setRepresentatives(on); });
    connect(m_male, &QCheckBox::toggled, this, [this](bool on) { controller().setMale(on); });
    connect(m_female, &QCheckBox::toggled, this, [this](bool on) { controller().setFemale(on); });
    flags->addWidget(representatives);
    flags->addWidget(new QLabel(ui::fromUtf8("性別"), this));
    flags->addWidget(m_male);
    flags->addWidget(m_female);
    flags->addStretch();
    top->addLayout(flags);

    auto* mode = new QHBoxLayout;
    auto* current = new QRadioButton(ui::fromUtf8("查詢一般資料"), this);
    auto* withdrawn = new QRadioButton(ui::fromUtf8("查詢退會資料"), this);
    current->setChecked(true);
    // All radio buttons here have the dialog as parent, and Qt would treat them as one exclusive
    // set. The two groups keep the choice of mode apart from the choice of fee status.
    auto* modes = new QButtonGroup(this);
    modes->addButton(current);
    modes->addButton(withdrawn);
    // One connection is enough: choosing the other button switches this one off, which arrives
    // here as false. after() then shows or hides the month field.
    connect(withdrawn, &QRadioButton::toggled, this, [this](bool on) {
        controller().chooseWithdrawn(on);
        after();
    });
    mode->addWidget(current);
    mode->addWidget(withdrawn);
    m_monthCaption = new QLabel(ui::fromUtf8("(退會年月)"), this);
    mode->addWidget(m_monthCaption);
    // The month entry is always created and in the map; after() decides whether it is visible.
    mode->addWidget(makeEntry(Field::month, s.monthMask()));
    mode->addStretch();
    top->addLayout(mode);

    auto* statuses = new QButtonGroup(this);
    const std::vector<std::string> captions = s.statusCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(ui::fromUtf8(captions[i]), this);
        statuses->addButton(b);
        // Checked before connecting, so setting up the initial choice does not call the
        // controller.
        b->setChecked(static_cast<FeeStatus>(i) == FeeStatus::All);
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change fires twice, once for the button going off and once for the one going on;
            // only the latter carries the new status.
            if (on) controller().chooseStatus(static_cast<FeeStatus>(i));
        });
        top->addWidget(b);
    }

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(ui::fromUtf8("確定"), this);
    auto* cancel = new QPushButton(ui::fromUtf8("取消"), this);
    // Without this, Qt would let Enter in an entry press a button of the dialog, and Enter in the
    // category field would start the search when it should only close the list.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        controller().confirm();
        after();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        controller().cancel();
        after();
    });
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // The category pick list beside 業別: shown while that field has the focus; Down takes the
    // keyboard into it, Enter or a click picks, Esc goes back to the field.
    m_categoryList = ui::PickList::ofNames(this, m_categories, s.categories());
    m_categoryList->setObjectName("categories");
    connect(m_categoryList, &ui::PickList::picked, this, [this](int row) {
        controller().pickCategory(row);
        // The entry is filled from the controller and not from the list, so it shows the name as
        // setText() stored it, cut to 20 bytes if longer.
        m_entries[Field::bsep]->setStoredValue(controller().text(Field::bsep));
        after();
    });
    connect(m_categoryList, &ui::PickList::dismissed, this,
            [this] { m_entries[Field::bsep]->setFocus(); });
    // Gives the first state: month field and category list hidden. The dialog is not visible yet,
    // so the focus step in after() does nothing here.
    after();
}

bool MemberSearchDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && watched == m_entries[Field::toNumber]) {
        // This may run the search and finish the dialog, which after() then carries out.
        controller().leave(Field::toNumber);
        after();
    }
    if (e->type() == QEvent::FocusIn) {
        // The map is keyed by field, so the widget that got the focus is looked up by walking it;
        // watched objects that are not entries match nothing.
        for (const auto& [field, entry] : m_entries)
            if (entry == watched) enterField(field);
    }
    if (e->type() == QEvent::KeyPress && watched == m_entries[Field::bsep]) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down && m_categoryList->isVisible()) {
            m_categoryList->setFocus(Qt::TabFocusReason);
            // A list without a current row starts at the first, so that Enter has something to
            // pick.
            if (m_categoryList->currentRow() < 0) m_categoryList->setCurrentRow(0);
            // The key is used up here and does not reach the entry. Enter, below, is not held back
            // and goes on to the entry after the list has closed.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            controller().enterKey(Field::bsep);
            after();
        }
    }
    return ui::ModalDialog::eventFilter(watched, e);
}

void MemberSearchDialog::enterField(Field f) {
    controller().enter(f);
    after();
}

void MemberSearchDialog::after() {
    MemberSearchScreen& s = controller();
    // Once the controller is closed nothing else is refreshed. Cancel ends here too, so the
    // dialog's result is accepted in either case and does not tell the two apart.
    if (s.closed()) {
        accept();
        return;
    }
    // Visibility comes before the focus step, which skips hidden entries: choosing withdrawn
    // members sends the focus to the month, and that entry must be showing by then.
    m_monthCaption->setVisible(s.monthVisible());
    m_entries[Field::month]->setVisible(s.monthVisible());
    // The focus moves before the pick list hides: a list hidden while it has the focus would
    // hand it to the first field.
    if (ui::MaskedEntry* f = m_entries[s.focus()]; f->isVisible() && !f->hasFocus()) f->setFocus();
    if (s.categoryListShown()) {
        // after() runs on many events, so a list already on screen is left as it is.
        if (!m_categoryList->isVisible()) m_categoryList->showBeside(m_entries[Field::bsep]);
    } else {
        m_categoryList->hide();
    }
}

// Simpler than the search dialog: no event filter is installed, so the controller hears of edits
// and of the two buttons, but not of focus changes.
ChangeQueryDialog::ChangeQueryDialog(std::shared_ptr<ChangeQueryParts> parts, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8(MemberSearchScreen::kCaption), parent),
      m_parts(std::move(parts)) {
    removeCloseButton();
    using F = ChangeQueryScreen::Field;
    auto* top = new QGridLayout(this);
    auto makeEntry = [&](F f, const char* mask) {
        // A mask whose first character is the terminator is empty; that entry takes free text of
        // up to 12 bytes.
        auto* e = new ui::MaskedEntry(*mask ? ui::EntryMask(mask) : ui::EntryMask::text(12), this);
        m_entries[f] = e;
        connect(e, &ui::MaskedEntry::valueEdited, this,
                [this, f, e] { controller().setText(f, e->storedValue()); });
        return e;
    };
    top->addWidget(new QLabel(ui::fromUtf8("會籍查詢："), this), 0, 0);
    top->addWidget(makeEntry(F::number, "9999"), 0, 1);
    top->addWidget(new QLabel(ui::fromUtf8("姓名查詢："), this), 1, 0);
    top->addWidget(makeEntry(F::name, ""), 1, 1);
    auto* month = new QHBoxLayout;
    month->addWidget(makeEntry(F::year, "999"));
    month->addWidget(new QLabel(ui::fromUtf8("年"), this));
    month->addWidget(makeEntry(F::month, "99"));
    month->addWidget(new QLabel(ui::fromUtf8("月"), this));
    top->addWidget(new QLabel(ui::fromUtf8("月份查詢："), this), 2, 0);
    top->addLayout(month, 2, 1);
    auto* ok = new QPushButton(ui::fromUtf8("確定"), this);
    auto* cancel = new QPushButton(ui::fromUtf8("取消"), this);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // confirm() only changes the controller's state; after() reads it and opens the result window
    // or closes the dialog.
    connect(ok, &QPushButton::clicked, this, [this] {
        controller().confirm();
        after();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        controller().cancel();
        after();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons, 3, 0, 1, 2);
}

void ChangeQueryDialog::showWindow() {
    ChangeQueryScreen& s = controller();
    ui::ModalDialog window(ui::fromUtf8("異動資料"), this);
    std::vector<std::vector<std::string>> rows;
    // The seven values stand in the order of the seven columns below, so a column added to one has
    // to be added to the other.
    for (const ChangeLogRow& r : s.windowRows())
        rows.push_back({r.indx, r.name, r.bname, r.baddr, r.bsep, r.otel, r.cdate});
    ui::VectorTableSource source({{"會籍", 4},
                                  {"姓名", 12},
                                  {"商號名稱", 30},
                                  {"執業地址", 50},
                                  {"業別", 20},
                                  {"執業電話", 20},
                                  {"異動日期", 9}},
                                 std::move(rows));
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ui::Grid(&window);
    grid->setSource(&source);
    grid->setCurrentRow(0);
    connect(grid, &ui::Grid::currentRowChanged, &window,
            [&s](int row) { s.selectWindowRow(static_cast<size_t>(std::max(row, 0))); });
    layout->addWidget(grid);
    window.resize(900, 400);
    // exec() blocks until the window is closed, by whatever means, and closeWindow() then tells
    // the controller. The grid reads from the local source all this time, so both have to stay in
    // this scope.
    window.exec();
    s.closeWindow();
}

void ChangeQueryDialog::after() {
    ChangeQueryScreen& s = controller();
    // The result window comes first, so that closed() is read after closeWindow() has run. If the
    // query goes on, the focus returns to the field the controller names.
    if (s.windowOpen()) showWindow();
    if (s.closed()) {
        accept();
        return;
    }
    m_entries[s.focus()]->setFocus();
}

}  // namespace go::members
