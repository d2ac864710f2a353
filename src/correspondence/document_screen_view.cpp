/*
 * Builds the entry screen of a register, passes what the user does to the DocumentScreen
 * controller and redraws from it. Entries and memos are bound to the base view by field name,
 * while eventFilter catches the focus and key events that need more than plain typing. Both
 * registers share this code but differ in their number, agency and category rows. A search runs in
 * a modal dialog, is settled in the controller and may end in a separate browse window.
 */
#include "correspondence/document_screen_view.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "correspondence/document_browse_view.h"
#include "correspondence/document_search_view.h"
#include "platform/ui/clipboard_menu.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_window.h"

namespace go::correspondence {
namespace {

QLabel* label(QWidget* parent, std::string_view utf8) {
    return new QLabel(ui::fromUtf8(utf8), parent);
}

}  // namespace

// The base class is built first and still reads parts, which is moved into m_parts only
// afterwards. m_screen is then bound through m_parts, so m_parts must stay declared before it.
DocumentScreenView::DocumentScreenView(std::shared_ptr<DocumentScreenParts> parts, QWidget* parent)
    : forms::RecordScreenView(
          QString::fromUtf8(parts->screen->reg() == Register::Incoming ? "docu_in" : "docu_out"),
          ui::fromUtf8(parts->screen->caption()), *parts->screen, parent),
      m_parts(std::move(parts)),
      m_screen(*m_parts->screen),
      m_kinds({{"文別", 8, ui::CellAlign::Left}}, {}) {
    auto* top = new QVBoxLayout(this);
    top->addWidget(buildFields());
    top->addWidget(buildAttachments());
    top->addStretch();
    top->addWidget(buttonBar());

    connect(button(forms::Button::Search), &QPushButton::clicked, this, [this] { runSearch(); });
    // Qt runs slots in the order they were connected, so for the search button the focus is
    // applied only after runSearch has returned.
    for (forms::Button b : forms::allButtons()) {
        if (QPushButton* p = button(b))
            connect(p, &QPushButton::clicked, this, [this] { applyFocus(); });
    }

    m_kindList = new ui::PickList(this);
    std::vector<std::vector<std::string>> kinds;
    for (const std::string& k : documentKinds()) kinds.push_back({k});
    m_kinds.setRows(std::move(kinds));
    m_kindList->setSource(&m_kinds);
    connect(m_kindList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pickKind(row);
        after();
    });
    m_phraseList = new forms::PhraseListView(this);
    m_phraseList->setPhrases(m_screen.phraseList().phrases());
    connect(m_phraseList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pickPhrase(row);
        m_phraseList->hide();
        after();
    });
    connect(m_phraseList, &forms::PhraseListView::left, this, [this] {
        m_screen.phraseListLeft();
        redraw();
    });
    // redrawExtra uses both lists without a null test, so the first redraw has to wait until they
    // exist.
    redraw();
}

// Makes the entry for one field from its definition and binds it under the field's name. The name
// must be one that findDocumentField knows for this register, since the mask and the other
// settings are read straight from the result.
ui::MaskedEntry* DocumentScreenView::addEntry(QWidget* parent, const std::string& field) {
    const DocumentField* f = findDocumentField(m_screen.reg(), field);
    auto* e = new ui::MaskedEntry(ui::EntryMask(f->mask), parent);
    e->setObjectName(QString::fromStdString(field));
    e->setInputMethodOn(f->chinese);
    if (f->width <= 9) e->setFixedWidth(e->sizeHint().width());
    // The numbers are reached by mouse only.
    if (field == "no" || field == "no_idx")
        e->setFocusPolicy(Qt::ClickFocus);
    else
        e->setMinimumWidth(std::min(e->sizeHint().width(), 520));
    if (f->clipboard) ui::attachClipboardMenu(e);
    bindField(field, e);
    e->installEventFilter(this);
    return e;
}

// Fills the grid downwards with a running row number, because the registers differ in rows.
// Incoming has the categories in row 1, the agency as a single line in row 2 and the kind in row
// 3; outgoing has no categories, so its agency memo takes row 1 and the kind row 2.
QWidget* DocumentScreenView::buildFields() {
    const bool in = m_screen.reg() == Register::Incoming;
    auto* g = new QWidget(this);
    auto* grid = new QGridLayout(g);
    int row = 0;
    grid->addWidget(label(g, in ? "收文日期" : "發文日期"), row, 0);
    grid->addWidget(addEntry(g, "date"), row, 1, Qt::AlignLeft);
    auto* number = new QHBoxLayout;
    number->addWidget(label(g, in ? "收文字號　第" : "發文字號　第"));
    number->addWidget(addEntry(g, "no"));
    if (!in) {
        number->addWidget(label(g, "－"));
        number->addWidget(addEntry(g, "no_idx"));
    }
    number->addWidget(label(g, "號"));
    number->addStretch();
    grid->addLayout(number, row, 2);
    ++row;
    if (in) {
        grid->addWidget(buildCategories(), row, 0, 1, 3);
        ++row;
    }
    // Captures row by reference, so each call also moves the following fields down.
    auto memoField = [&](const char* field, const char* caption, int height) {
        grid->addWidget(label(g, caption), row, 0, Qt::AlignTop);
        auto* m = new ui::MemoEntry(g);
        m->setObjectName(field);
        m->setFixedHeight(height);
        bindMemo(field, m);
        m->installEventFilter(this);
        grid->addWidget(m, row, 1, 1, 2);
        ++row;
    };
    if (in) {
        grid->addWidget(label(g, "發文機關"), row, 0);
        grid->addWidget(addEntry(g, "name"), row, 1, 1, 2, Qt::AlignLeft);
        ++row;
    } else {
        memoField("name", "收文機關", 48);
    }
    grid->addWidget(label(g, "文　　別"), row, 0);
    grid->addWidget(addEntry(g, "kind"), row, 1, Qt::AlignLeft);
    ++row;
    memoField("content", "事　　由", 64);
    for (const auto& [field, caption] :
         {std::pair{"person", "承  辦  人"}, {"note", "備　　考"}, {"append", "附　　件"}}) {
        grid->addWidget(label(g, caption), row, 0);
        grid->addWidget(addEntry(g, field), row, 1, 1, 2, Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    return g;
}

// Called for the incoming register only; for the outgoing one m_categories stays null and
// m_options empty, which redrawExtra allows for.
QWidget* DocumentScreenView::buildCategories() {
    m_categories = new QGroupBox(ui::fromUtf8("類　　別"), this);
    auto* box = new QHBoxLayout(m_categories);
    const CategoryGroup& group = m_screen.categories();
    for (size_t i = 0; i < group.options.size(); ++i) {
        auto* o = new QRadioButton(ui::fromUtf8(group.options[i].caption), m_categories);
        // In an exclusive group Qt ignores an attempt to uncheck the chosen button, so redrawExtra
        // could not show a state with no option chosen.
        o->setAutoExclusive(false);
        const int option = static_cast<int>(i) + 1;
        connect(o, &QRadioButton::clicked, this, [this, option] {
            m_screen.pickOption(option);
            after();
        });
        m_options.push_back(o);
        box->addWidget(o);
    }
    box->addWidget(addEntry(m_categories, "dept"));
    box->addStretch();
    return m_categories;
}

// Gives each attachment a grid row with its two buttons and its name. The buttons are stored in
// the order of k, which attachButton and openButton count on: number 3 is at index 2.
QWidget* DocumentScreenView::buildAttachments() {
    auto* g = new QGroupBox(ui::fromUtf8("附件檔案"), this);
    auto* grid = new QGridLayout(g);
    for (int k = 1; k <= 4; ++k) {
        auto* attach = new QPushButton(ui::fromUtf8("插入附件 " + std::to_string(k)), g);
        auto* open = new QPushButton(ui::fromUtf8("開啟附件 " + std::to_string(k)), g);
        for (QPushButton* b : {attach, open}) b->setAutoDefault(false);
        connect(attach, &QPushButton::clicked, this, [this, k] {
            m_screen.attach(k);
            after();
        });
        connect(open, &QPushButton::clicked, this, [this, k] {
            m_screen.openAttachment(k);
            after();
        });
        m_attach.push_back(attach);
        m_open.push_back(open);
        grid->addWidget(attach, k - 1, 0);
        grid->addWidget(open, k - 1, 1);
        grid->addWidget(addEntry(g, attachmentField(k)), k - 1, 2);
    }
    grid->setColumnStretch(2, 1);
    return g;
}

// Compares widgets, not object names; an empty result means the object is no field of this
// register, and eventFilter then hands the event straight to the base class.
std::string DocumentScreenView::fieldOf(QObject* watched) const {
    for (const DocumentField& f : documentFields(m_screen.reg()))
        if (fieldWidget(f.name) == watched) return f.name;
    return {};
}

// Handles the target "phrases", which is a list and not a field, by showing it at the field it was
// opened for. True means the target is dealt with, even when that field has no widget.
bool DocumentScreenView::applyOwnFocus(const std::string& target) {
    if (target != "phrases") return false;
    if (QWidget* w = fieldWidget(m_screen.phraseList().field())) m_phraseList->showFor(w);
    return true;
}

void DocumentScreenView::redrawExtra() {
    const CategoryGroup& group = m_screen.categories();
    if (m_categories != nullptr) m_categories->setVisible(group.shown);
    const int chosen = m_screen.chosenOption();
    // chosen counts from 1, so option 2 checks index 1; a number outside the range leaves all
    // buttons unchecked.
    for (size_t i = 0; i < m_options.size(); ++i) {
        m_options[i]->setVisible(group.options[i].shown);
        m_options[i]->setEnabled(m_screen.optionsEnabled());
        m_options[i]->setChecked(static_cast<int>(i) + 1 == chosen);
    }
    for (QPushButton* b : m_attach) b->setEnabled(m_screen.attachEnabled());
    for (QPushButton* b : m_open) b->setEnabled(m_screen.openEnabled());
    if (m_screen.kindListVisible() && m_screen.mode() == forms::Mode::Edit) {
        // An open list is left as it is, since a redraw can come while the user is in it.
        if (!m_kindList->isVisible()) m_kindList->showBeside(entry("kind"), 4);
    } else {
        m_kindList->hide();
    }
    // Only hides: showing the phrase list is left to applyOwnFocus.
    if (!m_screen.phraseList().visible()) m_phraseList->hide();
}

// Sees events before the widget does. Returning true keeps a key from the widget, as for the
// category digit and F5; a focus change and Enter in the kind field are reported to the controller
// and then still go on to the base class.
bool DocumentScreenView::eventFilter(QObject* watched, QEvent* e) {
    const std::string field = fieldOf(watched);
    if (!field.empty()) {
        if (e->type() == QEvent::FocusIn) {
            m_screen.focusEntered(field);
            redraw();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A key that carries text is not typed into this entry but given to the controller,
            // and the redraw shows the outcome. Keys without text, such as the arrows, go on.
            if (field == "dept" && !k->text().isEmpty()) {
                m_screen.typeCategoryDigit(ui::toBig5(k->text()));
                redraw();
                return true;
            }
            if (k->key() == Qt::Key_F5) {
                size_t caret = 0;
                if (ui::MemoEntry* m = memo(field))
                    caret = m->storedCaret();
                else if (ui::MaskedEntry* en = entry(field))
                    caret = static_cast<size_t>(en->cursorPosition());
                m_screen.phraseKey(field, caret);
                after();
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && field == "kind") {
                m_screen.kindEnter();
                redraw();
            }
        }
    }
    return forms::RecordScreenView::eventFilter(watched, e);
}

// Takes one search from opening to result. The controller may offer no dialog, in which case only
// the settling and redrawing remain.
void DocumentScreenView::runSearch(const std::function<void(QWidget& dialog)>& drive) {
    m_screen.search();
    if (DocumentSearch* s = m_screen.searchDialog()) {
        DocumentSearchView dialog(*s, this);
        if (drive)
            drive(dialog);
        else
            dialog.exec();
        // The dialog can end while the search is still open, for instance when drive returns
        // early; it is then closed as cancelled.
        if (!s->closed()) s->cancel();
    }
    // The dialog, which refers to the search, was destroyed at the end of the block above, so
    // settling may change or drop the search.
    m_screen.settleSearch();
    redraw();
    if (m_screen.browse()) showBrowse();
}

void DocumentScreenView::showBrowse() {
    auto* view = new DocumentBrowseView(m_parts, m_screen.sharedBrowse());
    m_browseView = view;
    connect(view, &ui::ScreenWindow::left, this, [this] { redraw(); });
    QMdiArea* area = nullptr;
    for (QWidget* w = parentWidget(); w != nullptr && area == nullptr; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area != nullptr) {
        // The browse fills the work area.
        if (QMdiSubWindow* sub = ui::openScreen(area, view)) sub->setGeometry(area->rect());
    } else {
        // The view was made without a parent, so nothing else would delete it; on closing it frees
        // itself and m_browseView, a QPointer, turns null.
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->show();
    }
}

}  // namespace go::correspondence
